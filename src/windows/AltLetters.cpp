/*
 * Swallows Alt plus a printable key across the whole application, so such a press neither acts nor
 * types, while Ctrl+Alt combinations such as AltGr still reach widgets.
 */
#include "AltLetters.h"

#include <QCoreApplication>
#include <QKeyEvent>

AltLetters::AltLetters(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool AltLetters::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        // Returning true stops the press before any widget sees it.
        if (modifiers & Qt::AltModifier && !(modifiers & Qt::ControlModifier) &&
            !key->text().isEmpty() && key->text().front().isPrint())
            return true;
    }
    return QObject::eventFilter(watched, event);
}
