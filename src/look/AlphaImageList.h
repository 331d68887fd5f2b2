#pragma once

#include "Pictures.h"

#include <QIcon>
#include <QList>
#include <QObject>

class QAction;
class QAbstractButton;

// One picture in every size it is drawn in: path.png and, for 200 % screens,
// the same name with "@2x". Both are added whatever the screen is now, so a
// window moved to a screen of another scale picks the sharper one.
QIcon scalableIcon(const QString &path);

// A fixed set of 16 x 16 pictures with alpha (32 x 32 for 200 %), addressed
// by the value of its enum (CommandPicture or RowPicture). The main window
// owns the two sets.
class AlphaImageList : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCommandCount = int(kCommandPictureFiles.size());
    static constexpr int kRowCount = int(kRowPictureFiles.size());

    // The command pictures of buttons and menu items.
    static AlphaImageList *commandIcons(QObject *parent);
    // The pictures of the disc table's rows.
    static AlphaImageList *rowIcons(QObject *parent);

    int count() const { return int(m_icons.size()); }
    // An empty icon for an index outside the set.
    QIcon icon(int index) const;

    // Gives a button or menu item the picture at index and remembers the
    // index in its "imageIndex" property, where a test can read it.
    void assign(QAbstractButton *button, int index) const;
    void assign(QAction *action, int index) const;

private:
    template <typename Files> AlphaImageList(const Files &files, QObject *parent);
    QList<QIcon> m_icons;
};
