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
inline MainWindow *mainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<MainWindow *>(window))
            return main;
    return nullptr;
}

template <typename Dialog> Dialog *runDialog(const char *name)
{
    const MainWindow *main = mainWindow();
    return main ? control<Dialog>(main, name) : nullptr;
}

inline DiscDialog *discDialog()
{
    return runDialog<DiscDialog>("discDialog");
}

inline ListEditor *listEditor()
{
    return runDialog<ListEditor>("listEditor");
}

inline AboutBox *aboutBox()
{
    return runDialog<AboutBox>("aboutBox");
}

inline NotificationSettings *notificationSettings()
{
    return runDialog<NotificationSettings>("notificationSettings");
}
