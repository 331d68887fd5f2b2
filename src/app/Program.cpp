#include "Program.h"

#include "ArchiveCopy.h"
#include "BringToFront.h"
#include "CatalogueBoxes.h"
#include "CatalogueLock.h"
#include "DataFiles.h"
#include "DiscEntry.h"
#include "MessageBoxes.h"
#include "Quit.h"
#include "ReferenceList.h"
#include "SaveLeftovers.h"

#include <QApplication>
#include <QDir>

using namespace Qt::StringLiterals;

Program::Program(const QString &dataFolder)
    : m_catalogue(dataFolder), m_mainWindow(m_catalogue, m_commandPictures, m_rowPictures),
      m_discDialog(m_catalogue, m_commandPictures, &m_mainWindow),
      m_listEditor(m_catalogue, m_commandPictures, &m_mainWindow),
      m_aboutBox(m_commandPictures, &m_mainWindow),
      m_notificationSettings(m_commandPictures, &m_mainWindow)
{
    setRunPhase(RunPhase::Starting);
    connectWindows();
    // The catalogue is read, and what start has to say is said, before any
    // window shows; then the list editor reads its first list.
    CatalogueBoxes::open(m_catalogue, &m_mainWindow);
    m_mainWindow.refreshView();
    m_listEditor.startWith(ListKind::People);
}

void Program::connectWindows()
{
    // The main window's commands that open a dialog.
    QObject::connect(&m_mainWindow, &MainWindow::addDiscRequested, &m_discDialog, [this] {
        m_discDialog.prepareForAdding();
        m_discDialog.exec();
    });
    QObject::connect(&m_mainWindow, &MainWindow::editDiscRequested, &m_discDialog,
                     [this](const DiscEntry &disc) {
                         m_discDialog.prepareForEditing(disc);
                         m_discDialog.exec();
                     });
    QObject::connect(&m_mainWindow, &MainWindow::listEditorRequested, &m_listEditor,
                     &ListEditor::openFromMenu);
    QObject::connect(&m_mainWindow, &MainWindow::notificationSettingsRequested,
                     &m_notificationSettings, &QDialog::exec);
    QObject::connect(&m_mainWindow, &MainWindow::aboutBoxRequested, &m_aboutBox, &QDialog::exec);

    // What the disc dialog confirms goes to the catalogue.
    QObject::connect(&m_discDialog, &DiscDialog::discAdded, &m_mainWindow,
                     &MainWindow::appendDisc);
    QObject::connect(&m_discDialog, &DiscDialog::discEdited, &m_mainWindow,
                     &MainWindow::replaceSelectedDisc);
    // How the disc dialog and the list editor reach each other.
    QObject::connect(&m_discDialog, &DiscDialog::listEditorRequested, &m_listEditor,
                     &ListEditor::openFromDiscDialog);
    QObject::connect(&m_listEditor, &ListEditor::listApplied, &m_discDialog,
                     &DiscDialog::setListEntries);
}

void Program::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    setRunPhase(RunPhase::Ending);
    showNotices(CatalogueBoxes::close(m_catalogue));
}

int Program::run()
{
    if (quitRequestedWhileStarting()) {
        finish();
        return 0;
    }
    setRunPhase(RunPhase::Running);
    m_mainWindow.show();
    const int status = QApplication::exec();
    finish();
    return status;
}

int runOn(const QString &dataFolder)
{
    // Started from inside an archive: whatever it wrote would go with the
    // archiver's temporary copy. Nothing is touched.
    const QString archiveCopy = archiveCopyFolder(dataFolder, QDir::tempPath());
    if (!archiveCopy.isEmpty()) {
        showMessage(nullptr,
                    u"Lendora запущена прямо из архива: программа распакована во временную папку "
                    u"«%1», которая будет удалена вместе со всем, что в ней сохранено.\n\n"
                    u"Распакуйте архив целиком в постоянную папку (например, в «Документы») и "
                    u"запустите Lendora оттуда. Это окно закроется, ничего не изменив."_s.arg(
                        QDir::toNativeSeparators(archiveCopy)));
        return 0;
    }
    CatalogueLock lock(dataFolder);
    if (!lock.take()) {
        bringToFront(lock.holder());
        showMessage(nullptr, u"Каталог из папки «%1» уже открыт в другом окне Lendora.\n\n"
                             u"Работайте с ним там: это окно закроется, ничего не изменив."_s.arg(
                                 QDir::toNativeSeparators(dataFolder)));
        return 0;
    }
    // No other copy saves here now: what killed saves left is garbage.
    if (lock.holdsFolder()) {
        QStringList files{DataFiles::kCatalogue.toString()};
        for (const ListKind kind : kListKinds)
            files << listFileName(kind);
        removeSaveLeftovers(dataFolder, files);
    }
    Program program(dataFolder);
    return program.run();
}
