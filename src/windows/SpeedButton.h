#pragma once

#include <QToolButton>

class AlphaImageList;

// A flat command button that never takes the keyboard focus, with a picture
// from an icon set and an optional caption beside it.
class SpeedButton : public QToolButton
{
    Q_OBJECT

public:
    // A button with a caption: its design size, wider or taller when the
    // caption needs it under the fonts and scale at hand.
    SpeedButton(const QString &caption, const AlphaImageList *images, int imageIndex,
                QSize designSize, QWidget *parent = nullptr);
    // A small picture-only button; the hint is also its accessible name.
    SpeedButton(const AlphaImageList *images, int imageIndex, const QString &hint,
                QWidget *parent = nullptr);

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

    QSize sizeHint() const override;
    // Never less than the caption needs: a layout squeezes no letter away.
    QSize minimumSizeHint() const override;

private:
    const AlphaImageList *m_images;
    QSize m_designSize;
    int m_imageIndex = -1;
};
