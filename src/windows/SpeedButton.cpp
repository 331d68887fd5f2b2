#include "SpeedButton.h"

#include "Skin.h"

SpeedButton::SpeedButton(const QString &caption, const CommandPictures &pictures,
                         CommandPicture picture, QSize designSize, QWidget *parent)
    : QToolButton(parent), m_pictures(pictures), m_designSize(designSize), m_picture(picture)
{
    setFocusPolicy(Qt::NoFocus);
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setIconSize(QSize(16, 16));
    Skin::tag(this, "SPEEDBUTTON");
    setPicture(picture);
}

SpeedButton::SpeedButton(const CommandPictures &pictures, CommandPicture picture,
                         const QString &hint, QWidget *parent)
    : QToolButton(parent), m_pictures(pictures), m_picture(picture)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFixedSize(23, 22);
    setIconSize(QSize(16, 16));
    setToolTip(hint);
    setAccessibleName(hint);
    setProperty("iconOnly", true);
    Skin::tag(this, "SPEEDBUTTON");
    setPicture(picture);
}

QSize SpeedButton::sizeHint() const
{
    // Qt's hint keeps a blank's width of slack at each side of the caption,
    // and a style sheet adds 3 pixels each way that it never paints in; the
    // design sizes do without both.
    QSize hint = QToolButton::sizeHint() - QSize(3, 3);
    if (!text().isEmpty())
        hint.rwidth() -= 2 * fontMetrics().horizontalAdvance(u' ');
    return hint.expandedTo(m_designSize);
}

QSize SpeedButton::minimumSizeHint() const
{
    return sizeHint();
}

void SpeedButton::setPicture(CommandPicture picture)
{
    m_picture = picture;
    m_pictures.assign(this, picture);
}
