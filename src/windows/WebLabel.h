#pragma once

#include <QLabel>
#include <QUrl>

// A link that opens its target (the maker's site, a file of the program) the
// moment the left button goes down on it, drawn underlined while the mouse is
// over it. It takes the focus by Tab and opens the target by Enter or Space;
// a screen reader meets it as a link named name and can open it.
class WebLabel : public QLabel
{
    Q_OBJECT

public:
    WebLabel(const QString &text, const QUrl &target, const QString &name, QWidget *parent);

    // Asks the system to open the target; the outcome is not ours to show.
    void open();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QUrl m_target;

    void setHover(bool hover);
};
