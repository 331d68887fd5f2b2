#pragma once

#include "AboutBox.h"
#include "Controls.h"
#include "DiscDialog.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "NotificationSettings.h"

#include <QApplication>

// The windows of the run under test, found as a user finds them: the main
// window among the application's windows, each dialog among the main
// window's by the name it is shown under.

// Each is null when no run is on.
inline TForm1 *mainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<TForm1 *>(window))
            return main;
    return nullptr;
}

template <typename Dialog> Dialog *runDialog(const char *name)
{
    const TForm1 *main = mainWindow();
    return main ? control<Dialog>(main, name) : nullptr;
}

inline TDiskF *discDialog()
{
    return runDialog<TDiskF>("DiskF");
}

inline TPeopleF *listEditor()
{
    return runDialog<TPeopleF>("PeopleF");
}

inline TAboutF *aboutBox()
{
    return runDialog<TAboutF>("AboutF");
}

inline TNotifyF *notificationSettings()
{
    return runDialog<TNotifyF>("NotifyF");
}
