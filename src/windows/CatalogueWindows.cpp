#include "CatalogueWindows.h"

#include "Catalogue.h"
#include "CatalogueBoxes.h"
#include "DeveloperSite.h"
#include "DiscEntry.h"
#include "ReferenceList.h"

CatalogueWindows::CatalogueWindows(Catalogue &catalogue, SystemServices &system)
    : m_catalogue(catalogue), m_system(system),
      m_mainWindow(catalogue, system, m_commandPictures, m_rowPictures),
      m_discDialog(catalogue, system, m_commandPictures, &m_mainWindow),
      m_listEditor(catalogue, system, m_commandPictures, &m_mainWindow),
      m_aboutBox(m_commandPictures, &m_mainWindow),
      m_notificationSettings(system, m_commandPictures, &m_mainWindow),
      m_otherVersionWatch(catalogue, system, m_mainWindow)
{
    connectWindows();
}

void CatalogueWindows::open()
{
    CatalogueBoxes::open(m_catalogue, m_system, &m_mainWindow);
    m_mainWindow.refreshView();
    m_listEditor.startWith(ListKind::People);
    if (!m_catalogue.isUnread())
        m_otherVersionWatch.start();
}

QList<Notice> CatalogueWindows::close()
{
    // However the run ends (Alt+F4, a termination signal, the session's
    // end), a title typed in place is kept.
    m_mainWindow.commitTypedText();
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
                     [this](const QPersistentModelIndex &row, const DiscEntry &disc) {
                         m_discDialog.prepareForEditing(row, disc);
                         m_discDialog.exec();
                     });
    QObject::connect(&m_mainWindow, &MainWindow::listEditorRequested, &m_listEditor,
                     &ListEditor::openFromMenu);
    QObject::connect(&m_mainWindow, &MainWindow::notificationSettingsRequested,
                     &m_notificationSettings, &QDialog::exec);
    QObject::connect(&m_mainWindow, &MainWindow::aboutBoxRequested, &m_aboutBox, &QDialog::exec);
    // The site from the "Сервис" menu, and what the About box's links name.
    QObject::connect(&m_mainWindow, &MainWindow::developerSiteRequested, &m_mainWindow,
                     [this] { openDeveloperSite(m_system); });
    QObject::connect(&m_aboutBox, &AboutBox::openRequested, &m_aboutBox, [this](const QUrl &url) {
        if (!url.isEmpty())
            m_system.openUrl(url);
    });

    // What the disc dialog confirms goes to the catalogue.
    QObject::connect(&m_discDialog, &DiscDialog::discAdded, &m_mainWindow, &MainWindow::appendDisc);
    QObject::connect(&m_discDialog, &DiscDialog::discEdited, &m_mainWindow,
                     &MainWindow::replaceDisc);
    // "Обновить" reads what another computer wrote.
    QObject::connect(&m_mainWindow, &MainWindow::otherVersionsLookedFor, &m_otherVersionWatch,
                     &OtherVersionWatch::look);
    // How the disc dialog and the list editor reach each other.
    QObject::connect(&m_discDialog, &DiscDialog::listEditorRequested, &m_listEditor,
                     &ListEditor::openFromDiscDialog);
    QObject::connect(&m_listEditor, &ListEditor::listApplied, &m_discDialog,
                     &DiscDialog::setListEntries);
}
