/*
 * Binds keys to buttons through actions and writes the keys' names into tool tips and accessible
 * descriptions; nameKeys is the step that both addButtonKeys and nameLineEditButton end in.
 */
#include "ButtonKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

QString keyName(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::NativeText);
}

void nameKeys(QWidget *control, const QString &keys)
{
    // The hint is what the tool tip said before any keys were named.
    QString hint = control->property("hint").toString();
    // The first call stores the original tool tip as the hint, so later calls rebuild from it
    // instead of stacking keys: a tool tip "Открыть" named with "F3" becomes "Открыть (F3)", and
    // naming it again with "F4" gives "Открыть (F4)".
    if (hint.isNull()) {
        hint = control->toolTip();
        control->setProperty("hint", hint);
    }
    control->setToolTip(hint.isEmpty() ? u"Клавиши: %1"_s.arg(keys) : u"%1 (%2)"_s.arg(hint, keys));
    control->setAccessibleDescription(u"Клавиши: %1"_s.arg(keys));
}

QAction *addButtonKeys(QAbstractButton *button, const QList<QKeySequence> &keys, QWidget *scope,
                       Qt::ShortcutContext context, const QString &where,
                       const std::function<bool()> &allowed)
{
    auto *action = new QAction(scope);
    action->setShortcuts(keys);
    action->setShortcutContext(context);
    scope->addAction(action);
    QObject::connect(action, &QAction::triggered, button, [button, allowed] {
        // Both conditions are checked at each press, not when the keys are added.
        if (button->isEnabled() && (!allowed || allowed()))
            button->click();
    });
    // keys must not be empty, since only its first entry is named.
    const QString named = keyName(keys.first());
    nameKeys(button, where.isEmpty() ? named : named + u' ' + where);
    return action;
}

void nameLineEditButton(QLineEdit *edit, QAction *action, const QString &name, const QString &keys)
{
    action->setText(name);
    action->setToolTip(name);
    // Only the line edit's tool buttons whose default action is this action get named.
    for (QToolButton *button : edit->findChildren<QToolButton *>()) {
        if (button->defaultAction() != action)
            continue;
        button->setAccessibleName(name);
        nameKeys(button, keys);
    }
}

void closeByAltF4(QWidget *window)
{
#ifdef Q_OS_WIN
    Q_UNUSED(window)
#else
    auto *action = new QAction(window);
    action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    QObject::connect(action, &QAction::triggered, window, &QWidget::close);
#endif
}
