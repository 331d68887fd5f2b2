#include "KeyboardMenu.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

void chooseFirstCommandOnceShown(QMenu *menu)
{
    // After the menu's own showing, which leaves no command chosen.
    QTimer::singleShot(0, menu, [menu] {
        if (!menu->isVisible() || menu->activeAction())
            return;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
                menu->setActiveAction(action);
                return;
            }
        }
    });
}
