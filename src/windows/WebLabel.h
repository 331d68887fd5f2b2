#pragma once

#include <QLabel>
#include <QUrl>

// A link to its target (the maker's site, a file of the program), activated
// the moment the left button goes down on it, drawn underlined while the
// mouse is over it. It takes the focus by Tab and is activated by Enter or
// Space; a screen reader meets it as a link named name and can activate it.
// Its window asks the system to open the target.
class WebLabel : public QLabel
{
    Q_OBJECT

public:
    WebLabel(const QString &text, const QUrl &target, const QString &name, QWidget *parent);

    void activate() { Q_EMIT activated(m_target); }

Q_SIGNALS:
    void activated(const QUrl &target);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QUrl m_target;

    void setHover(bool hover);
};
