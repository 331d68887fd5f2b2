#include "ModalDialog.h"

#include "ButtonKeys.h"
#include "TextBoxAccessible.h"

#include <QKeyEvent>
#include <QScreen>

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        window->move(screen->availableGeometry().center() - window->frameGeometry().center() +
                     window->pos());
}

ModalDialog::ModalDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    TextBoxAccessible::install();
    setModal(true);
    closeByAltF4(this);
}

void ModalDialog::closeByButton()
{
    reject();
}

QSize ModalDialog::designSizeOrMore(QSize design)
{
    ensurePolished();
    return design.expandedTo(minimumSizeHint());
}

void ModalDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void ModalDialog::showEvent(QShowEvent *event)
{
    // The focus mark shows from the start, not only after the first Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
    centreOnScreen(this);
    QDialog::showEvent(event);
}
