#pragma once

#include "AboutBox.h"
#include "AltLetters.h"
#include "DiscDialog.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "NotificationSettings.h"
#include "OtherVersionWatch.h"
#include "PictureSet.h"
#include "SystemServices.h"

class Catalogue;

// The five windows over one catalogue and the pictures they draw from, made
// and connected here: the main window asks for its dialogs by signals, and
// the dialogs hand back what they confirm. A run holds them; the window tests
// build them with no run around them. What the windows ask of the system
// (boxes, a file, the web site) goes through system.
class CatalogueWindows
{
public:
    CatalogueWindows(Catalogue &catalogue, SystemServices &system);

    CatalogueWindows(const CatalogueWindows &) = delete;
    CatalogueWindows &operator=(const CatalogueWindows &) = delete;

    // Opens the catalogue with the start's boxes over the main window, before
    // any window shows; then the main window shows the discs and the list
    // editor reads its first list.
    void open();
    // Closes the catalogue, every file written, and returns what the user must
    // be told. The windows stay, writing nothing more.
    QList<Notice> close();

    MainWindow &mainWindow() { return m_mainWindow; }
    DiscDialog &discDialog() { return m_discDialog; }
    ListEditor &listEditor() { return m_listEditor; }
    AboutBox &aboutBox() { return m_aboutBox; }
    NotificationSettings &notificationSettings() { return m_notificationSettings; }

private:
    void connectWindows();

    Catalogue &m_catalogue;
    SystemServices &m_system;
    // Made before any window.
    CommandPictures m_commandPictures;
    RowPictures m_rowPictures;
    // The dialogs' parent.
    MainWindow m_mainWindow;
    DiscDialog m_discDialog;
    ListEditor m_listEditor;
    AboutBox m_aboutBox;
    NotificationSettings m_notificationSettings;
    AltLetters m_altLetters{&m_mainWindow};
    OtherVersionWatch m_otherVersionWatch;
};
