#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QLineEdit;
class QWidget;

// Keys for controls that take no focus, and their names where a user and a
// screen reader look for them: the tool tip ("hint (keys)", or "Клавиши:
// keys" without a hint) and the accessible description ("Клавиши: keys").

// How the platform writes a key, as the menus show it.
QString keyName(const QKeySequence &keys);

// Names keys that something else carries out (a menu item's shortcut, the
// close box's Alt+F4, Enter in an edit box); where may say where they work.
void nameKeys(QWidget *control, const QString &keys);

// A keyboard path to a button: the keys press it where context says (in
// scope's window, or in scope alone), and a disabled button ignores them as
// it ignores clicks. The first key is named (followed by where, if given).
// Returns the keys' action, for what else the keys should do. When
// allowed is given, the keys press the button only if it says yes (a question
// before a chord a hand can hit by mistake destroys anything).
QAction *addButtonKeys(QAbstractButton *button, const QList<QKeySequence> &keys, QWidget *scope,
                       Qt::ShortcutContext context = Qt::WindowShortcut,
                       const QString &where = QString(),
                       const std::function<bool()> &allowed = {});

// The small button an action puts inside a line edit (a browse or calendar
// button): its accessible name and the keys that do the same in the box.
void nameLineEditButton(QLineEdit *edit, QAction *action, const QString &name, const QString &keys);

// Closes the window by Alt+F4 also where the window manager does not: Windows
// always does it itself, some X11 desktops do not.
void closeByAltF4(QWidget *window);
