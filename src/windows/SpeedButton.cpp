#include "SpeedButton.h"

#include "AlphaImageList.h"
#include "Skin.h"

SpeedButton::SpeedButton(const QString &caption, const AlphaImageList *images, int imageIndex,
                         QSize minimumSize, QWidget *parent)
    : QToolButton(parent), m_images(images)
{
    setFocusPolicy(Qt::NoFocus);
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMinimumSize(minimumSize);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setIconSize(QSize(16, 16));
    Skin::tag(this, "SPEEDBUTTON");
    setImageIndex(imageIndex);
}

SpeedButton::SpeedButton(const AlphaImageList *images, int imageIndex, const QString &hint,
                         QWidget *parent)
    : QToolButton(parent), m_images(images)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFixedSize(23, 22);
    setIconSize(QSize(16, 16));
    setToolTip(hint);
    setAccessibleName(hint);
    setProperty("iconOnly", true);
    Skin::tag(this, "SPEEDBUTTON");
    setImageIndex(imageIndex);
}

void SpeedButton::setImageIndex(int index)
{
    m_imageIndex = index;
    m_images->assign(this, index);
}
