#include "WholeLetters.h"

#include <QFontMetrics>

#include <algorithm>

using namespace Qt::StringLiterals;

int letterOverflow(const QFontMetrics &metrics)
{
    // Capitals with marks above, letters that reach below the line.
    const QRect ink = metrics.tightBoundingRect(u"ЁЙÅÉДЩЦрQgjy"_s);
    const int above = -ink.top() - metrics.ascent();
    const int below = ink.bottom() + 1 - metrics.descent();
    return std::max({0, above, below});
}

QSize WholeLettersDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Room at both sides, as the text stands in the middle of its row; one
    // pixel more for the rounding of a scaled screen.
    const int overflow = letterOverflow(option.fontMetrics);
    if (overflow > 0)
        size.rheight() += 2 * overflow + 1;
    return size;
}
