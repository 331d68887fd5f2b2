#include "WebLabel.h"

#include "DeveloperSite.h"
#include "Skin.h"

#include <QMouseEvent>

WebLabel::WebLabel(QWidget *parent) : QLabel(parent)
{
    setText(developerSiteUrl().toString());
    setCursor(Qt::PointingHandCursor);
    Skin::tag(this, "WEBLABEL");
    setAlignment(Qt::AlignCenter);
}

void WebLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        openDeveloperSite();
    QLabel::mousePressEvent(event);
}

void WebLabel::enterEvent(QEnterEvent *event)
{
    setHover(true);
    QLabel::enterEvent(event);
}

void WebLabel::leaveEvent(QEvent *event)
{
    setHover(false);
    QLabel::leaveEvent(event);
}

void WebLabel::setHover(bool hover)
{
    QFont f = font();
    f.setUnderline(hover);
    setFont(f);
}
