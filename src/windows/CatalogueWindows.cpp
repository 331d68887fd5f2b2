#include "CatalogueWindows.h"

#include "Catalogue.h"
#include "CatalogueBoxes.h"
#include "DiscEntry.h"
#include "ReferenceList.h"

CatalogueWindows::CatalogueWindows(Catalogue &catalogue)
    : m_catalogue(catalogue), m_mainWindow(catalogue, m_commandPictures, m_rowPictures),
      m_discDialog(catalogue, m_commandPictures, &m_mainWindow),
      m_listEditor(catalogue, m_commandPictures, &m_mainWindow),
      m_aboutBox(m_commandPictures, &m_mainWindow),
      m_notificationSettings(m_commandPictures, &m_mainWindow),
      m_otherVersionWatch(catalogue, m_mainWindow)
{
    connectWindows();
}

void CatalogueWindows::open()
{
    CatalogueBoxes::open(m_catalogue, &m_mainWindow);
    m_mainWindow.refreshView();
    m_listEditor.startWith(ListKind::People);
    if (!m_catalogue.isUnread())
        m_otherVersionWatch.start();
}

QList<Notice> CatalogueWindows::close()
{
    return CatalogueBoxes::close(m_catalogue);
}

void CatalogueWindows::connectWindows()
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
    QObject::connect(&m_discDialog, &DiscDialog::discAdded, &m_mainWindow, &MainWindow::appendDisc);
    QObject::connect(&m_discDialog, &DiscDialog::discEdited, &m_mainWindow,
                     &MainWindow::replaceSelectedDisc);
    // "Обновить" reads what another computer wrote.
    QObject::connect(&m_mainWindow, &MainWindow::otherVersionsLookedFor, &m_otherVersionWatch,
                     &OtherVersionWatch::look);
    // How the disc dialog and the list editor reach each other.
    QObject::connect(&m_discDialog, &DiscDialog::listEditorRequested, &m_listEditor,
                     &ListEditor::openFromDiscDialog);
    QObject::connect(&m_listEditor, &ListEditor::listApplied, &m_discDialog,
                     &DiscDialog::setListEntries);
}
