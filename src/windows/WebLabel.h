#pragma once

#include <QLabel>

// A link that opens the maker's site the moment the left button goes down on
// it, drawn underlined while the mouse is over it. It takes the focus by Tab
// and opens the site by Enter or Space; a screen reader meets it as a link
// and can open it.
class WebLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WebLabel(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHover(bool hover);
};
