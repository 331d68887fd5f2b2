#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

// How far the font's letters reach beyond its ascent and descent: the dots of
// "Ё" and the breve of "Й" stand above the ascent in some faces (Wine's
// Tahoma among them), and a row as high as the font's height cuts them off.
int letterOverflow(const QFontMetrics &metrics);

// Rows high enough for every letter of the font, the text kept in the middle.
class WholeLettersDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
