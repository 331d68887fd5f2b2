#pragma once

#include <QToolButton>

class AlphaImageList;

// A flat command button that never takes the keyboard focus, with a picture
// from an icon set and an optional caption beside it.
class SpeedButton : public QToolButton
{
    Q_OBJECT

public:
    // A button with a caption, at least the given size.
    SpeedButton(const QString &caption, const AlphaImageList *images, int imageIndex,
                QSize minimumSize, QWidget *parent = nullptr);
    // A small picture-only button; the hint is also its accessible name.
    SpeedButton(const AlphaImageList *images, int imageIndex, const QString &hint,
                QWidget *parent = nullptr);

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

private:
    const AlphaImageList *m_images;
    int m_imageIndex = -1;
};
