#include "AlphaImageList.h"

#include "LookResources.h"

#include <QAbstractButton>
#include <QAction>
#include <QPixmap>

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

template <typename Files>
AlphaImageList::AlphaImageList(const Files &files, QObject *parent) : QObject(parent)
{
    initLookResources();
    m_icons.reserve(qsizetype(files.size()));
    for (const auto &file : files)
        m_icons << scalableIcon(u":/look/icons/%1.png"_s.arg(file.name));
}

AlphaImageList *AlphaImageList::commandIcons(QObject *parent)
{
    return new AlphaImageList(kCommandPictureFiles, parent);
}

AlphaImageList *AlphaImageList::rowIcons(QObject *parent)
{
    return new AlphaImageList(kRowPictureFiles, parent);
}

QIcon AlphaImageList::icon(int index) const
{
    return index >= 0 && index < count() ? m_icons[index] : QIcon();
}

void AlphaImageList::assign(QAbstractButton *button, int index) const
{
    button->setIcon(icon(index));
    button->setProperty("imageIndex", index);
}

void AlphaImageList::assign(QAction *action, int index) const
{
    action->setIcon(icon(index));
    action->setProperty("imageIndex", index);
}
