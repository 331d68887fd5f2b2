#pragma once

#include "Pictures.h"

#include <QIcon>
#include <QList>

class QAction;
class QAbstractButton;

// One picture in every size it is drawn in: path.png and, for 200 % screens,
// the same name with "@2x". Both are added whatever the screen is now, so a
// window moved to a screen of another scale picks the sharper one.
QIcon scalableIcon(const QString &path);

// Every picture of one kind (CommandPicture or RowPicture), 16 x 16 with
// alpha and 32 x 32 for 200 %, loaded once and handed out by name.
template <typename Picture> class PictureSet
{
public:
    PictureSet();
    // Buttons and models hold on to their set: it is not copied.
    PictureSet(const PictureSet &) = delete;
    PictureSet &operator=(const PictureSet &) = delete;

    int count() const { return int(m_icons.size()); }
    // An empty icon for a value outside the enum.
    QIcon icon(Picture picture) const;

    // Gives a button or menu item the picture and remembers which in its
    // "picture" property, where a test can read it.
    void assign(QAbstractButton *button, Picture picture) const;
    void assign(QAction *action, Picture picture) const;

private:
    QList<QIcon> m_icons;
};

using CommandPictures = PictureSet<CommandPicture>;
using RowPictures = PictureSet<RowPicture>;

extern template class PictureSet<CommandPicture>;
extern template class PictureSet<RowPicture>;
