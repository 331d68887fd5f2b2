#pragma once

#include <QLabel>

// A link that opens the maker's site the moment the left button goes down on
// it, drawn underlined while the mouse is over it.
class WebLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WebLabel(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHover(bool hover);
};
