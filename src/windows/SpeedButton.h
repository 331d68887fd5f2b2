#pragma once

#include "PictureSet.h"

#include <QToolButton>

// A flat command button that never takes the keyboard focus, with one of the
// command pictures and an optional caption beside it.
class SpeedButton : public QToolButton
{
    Q_OBJECT

public:
    // A button with a caption: its design size, wider or taller when the
    // caption needs it under the fonts and scale at hand.
    SpeedButton(const QString &caption, const CommandPictures &pictures, CommandPicture picture,
                QSize designSize, QWidget *parent = nullptr);
    // A small picture-only button; the hint is also its accessible name.
    SpeedButton(const CommandPictures &pictures, CommandPicture picture, const QString &hint,
                QWidget *parent = nullptr);

    CommandPicture picture() const { return m_picture; }
    void setPicture(CommandPicture picture);

    QSize sizeHint() const override;
    // Never less than the caption needs: a layout squeezes no letter away.
    QSize minimumSizeHint() const override;

private:
    const CommandPictures &m_pictures;
    QSize m_designSize;
    CommandPicture m_picture;
};
