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

AlphaImageList::AlphaImageList(const QString &pattern, int count, QObject *parent) : QObject(parent)
{
    initLookResources();
    m_icons.reserve(count);
    for (int i = 0; i < count; ++i)
        m_icons << scalableIcon(pattern.arg(i, 2, 10, QLatin1Char('0')));
}

AlphaImageList *AlphaImageList::commandIcons(QObject *parent)
{
    return new AlphaImageList(u":/look/icons/command-%1.png"_s, kCommandCount, parent);
}

AlphaImageList *AlphaImageList::rowIcons(QObject *parent)
{
    return new AlphaImageList(u":/look/icons/row-%1.png"_s, kRowCount, parent);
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
