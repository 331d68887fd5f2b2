#pragma once

#include <QDialog>

// Moves a window to the middle of its screen.
void centreOnScreen(QWidget *window);

// The common frame of the program's dialogs: title bar with the close box
// only, centred on the screen at every showing, and neither Enter nor Esc
// closes it. Closing only hides it, so everything it holds stays.
class ModalDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ModalDialog(QWidget *parent);

protected:
    // What the dialog's own close button does: the same as its close box,
    // which hides it. Each dialog connects that button to it.
    void closeByButton();
    // The design size, or more where the captions need it (other fonts,
    // other scales): the contents' least size after the skin's polish.
    QSize designSizeOrMore(QSize design);
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
