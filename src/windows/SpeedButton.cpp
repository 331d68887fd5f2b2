#include "SpeedButton.h"

#include "AlphaImageList.h"
#include "Skin.h"

SpeedButton::SpeedButton(const QString &caption, const AlphaImageList *images, int imageIndex,
                         QSize designSize, QWidget *parent)
    : QToolButton(parent), m_images(images), m_designSize(designSize)
{
    setFocusPolicy(Qt::NoFocus);
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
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

void SpeedButton::setImageIndex(int index)
{
    m_imageIndex = index;
    m_images->assign(this, index);
}
