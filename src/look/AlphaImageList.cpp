#include "AlphaImageList.h"

#include <QAbstractButton>
#include <QAction>

using namespace Qt::StringLiterals;

static void initLookResources()
{
    Q_INIT_RESOURCE(look);
}

AlphaImageList::AlphaImageList(const QString &pattern, int count, QObject *parent) : QObject(parent)
{
    initLookResources();
    m_icons.reserve(count);
    for (int i = 0; i < count; ++i)
        m_icons << QIcon(pattern.arg(i, 2, 10, QLatin1Char('0')));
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
