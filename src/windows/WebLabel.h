#pragma once

#include <QLabel>

// A link to the maker's site, activated the moment the left button goes down
// on it, drawn underlined while the mouse is over it. It takes the focus by
// Tab and is activated by Enter or Space; a screen reader meets it as a link
// and can activate it. What activation opens is its window's business.
class WebLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WebLabel(QWidget *parent = nullptr);

Q_SIGNALS:
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHover(bool hover);
};
