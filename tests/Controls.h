#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <QtTest>

namespace TestSupport {

// Whether object belongs to window itself, not to one of the dialogs the
// window is the parent of.
inline bool belongsTo(const QObject *object, const QObject *window)
{
    for (const QObject *up = object->parent(); up; up = up->parent()) {
        if (up == window)
            return true;
        if (qobject_cast<const QDialog *>(up))
            return false;
    }
    return false;
}

} // namespace TestSupport

// A window's control, found by the name the layout gives it. A control that
// is missing or of another kind ends the test at once, naming it.
template <typename T> T *control(const QObject *window, const char *name)
{
    const QList<T *> found = window->findChildren<T *>(QString::fromLatin1(name));
    for (T *candidate : found)
        if (TestSupport::belongsTo(candidate, window))
            return candidate;
    qFatal("%s has no control %s of the kind asked for", qPrintable(window->objectName()), name);
}

// Waits until a window's command button is enabled: the main window enables
// the commands that need a selected row at a timer's tick. (Before a modal
// window is expected: the wait runs the event loop.)
inline void waitForCommand(const QObject *window, const char *name)
{
    QTRY_VERIFY_WITH_TIMEOUT(control<QAbstractButton>(window, name)->isEnabled(), 10000);
}

// A window's command as a user gives it: its button clicked, or its menu item
// chosen, once enabled.
inline void clickCommand(const QObject *window, const char *name)
{
    waitForCommand(window, name);
    control<QAbstractButton>(window, name)->click();
}

inline void chooseCommand(const QObject *window, const char *name)
{
    auto *action = control<QAction>(window, name);
    QTRY_VERIFY_WITH_TIMEOUT(action->isEnabled(), 10000);
    action->trigger();
}
