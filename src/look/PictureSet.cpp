#include "PictureSet.h"

#include "LookResources.h"

#include <QAbstractButton>
#include <QAction>
#include <QPixmap>
#include <QVariant>

using namespace Qt::StringLiterals;

QIcon scalableIcon(const QString &path)
{
    // QIcon(path) would add the larger picture only when the screen is
    // already scaled at that moment. Both count as pictures of scale 1 that
    // differ in size: Qt then takes the larger one made smaller at 125 and
    // 150 %, where with the "@2x" scale it would enlarge the small one.
    QIcon icon;
    icon.addPixmap(QPixmap(path));
    QString larger = path;
    larger.insert(path.lastIndexOf(u'.'), u"@2x"_s);
    QPixmap pixmap(larger);
    if (!pixmap.isNull()) {
        pixmap.setDevicePixelRatio(1);
        icon.addPixmap(pixmap);
    }
    return icon;
}

template <typename Picture> PictureSet<Picture>::PictureSet()
{
    initLookResources();
    const auto &files = pictureFiles<Picture>();
    m_icons.reserve(qsizetype(files.size()));
    for (const PictureFile<Picture> &file : files)
        m_icons << scalableIcon(u":/look/icons/%1.png"_s.arg(file.name));
}

template <typename Picture> QIcon PictureSet<Picture>::icon(Picture picture) const
{
    const int index = int(picture);
    return index >= 0 && index < count() ? m_icons[index] : QIcon();
}

template <typename Picture>
void PictureSet<Picture>::assign(QAbstractButton *button, Picture picture) const
{
    button->setIcon(icon(picture));
    button->setProperty("picture", QVariant::fromValue(picture));
}

template <typename Picture> void PictureSet<Picture>::assign(QAction *action, Picture picture) const
{
    action->setIcon(icon(picture));
    action->setProperty("picture", QVariant::fromValue(picture));
}

template class PictureSet<CommandPicture>;
template class PictureSet<RowPicture>;
