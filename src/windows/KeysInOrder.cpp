#include "KeysInOrder.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The command whose keys these are, from box: its own, its drop-down's, its
// window's.
QAction *commandFor(QWidget *box, const QKeySequence &keys)
{
    for (QWidget *holder = box; holder; holder = holder->parentWidget()) {
        for (QAction *action : holder->actions()) {
            const bool reaches =
                holder == box || action->shortcutContext() != Qt::WidgetShortcut;
            if (reaches && action->shortcuts().contains(keys))
                return action;
        }
        if (holder->isWindow())
            break;
    }
    return nullptr;
}

class KeysInOrder : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only chords with Ctrl: a reader takes some plain keys for itself
        // (Orca's Insert), and those must still act as shortcuts, before it.
        if (!(key->modifiers() & Qt::ControlModifier))
            return false;
        const QKeySequence keys(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier,
                                                Qt::Key(key->key())));
        QAction *command = commandFor(static_cast<QWidget *>(watched), keys);
        if (!command)
            return false;
        // Taken as a typed key, not as a shortcut...
        event->accept();
        // ...and carried out when it comes, after the keys typed before it.
        if (event->type() == QEvent::KeyPress && command->isEnabled())
            command->trigger();
        return true;
    }
};

} // namespace

void keepKeysInOrder(QWidget *window)
{
    auto *keeper = new KeysInOrder(window);
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        box->installEventFilter(keeper);
}
