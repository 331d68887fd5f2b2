#pragma once

#include "ControlNames.h"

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

// A window's control, found by its name (one of Names). A control that
// is missing or of another kind ends the test at once, naming it.
template <typename T> T *control(const QObject *window, ControlName name)
{
    const QList<T *> found = window->findChildren<T *>(name.text());
    for (T *candidate : found)
        if (TestSupport::belongsTo(candidate, window))
            return candidate;
    qFatal("%s has no control %s of the kind asked for", qPrintable(window->objectName()),
           name.latin1());
}

// A window's command as a user gives it: its button clicked, or its menu item
// chosen; a disabled one fails the test, as a user could not give it.
inline void clickCommand(const QObject *window, ControlName name)
{
    auto *button = control<QAbstractButton>(window, name);
    QVERIFY2(button->isEnabled(), name.latin1());
    button->click();
}

inline void chooseCommand(const QObject *window, ControlName name)
{
    auto *action = control<QAction>(window, name);
    QVERIFY2(action->isEnabled(), name.latin1());
    action->trigger();
}
