#pragma once

#include "DiscChange.h"
#include "DiscEntry.h"
#include "TextArena.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringView>

#include <array>
#include <functional>
#include <vector>

namespace CollectionFile {
class LineSplitter;
} // namespace CollectionFile

// The ordered catalogue shown by the main window's table. The rows are never
// sorted; only a move changes their order. Every command names the row it acts
// on: which row is selected is the view's business.
//
// A catalogue may hold a million discs, so a row is a pointer into shared
// text storage plus the bounds of its five values, not five strings.
class DiscList : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        TypeColumn,
        ContentColumn,
        PeopleColumn,
        DateColumn,
        ColumnCount
    };
    // The most characters of a value a cell shows; a longer value is cut and
    // ends in an ellipsis. A view lays out the whole text of a cell to elide
    // it, which for a title of tens of megabytes takes minutes and gigabytes
    // at every paint, while no column is that wide. Editing gets it whole.
    static constexpr qsizetype ShownChars = 1024;

    explicit DiscList(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    DiscEntry entry(int row) const;
    QStringView value(int row, int column) const;

    // Each command below does nothing for a row that is not there.
    // Appends at the end.
    void append(const DiscEntry &entry);
    // Overwrites one row in place.
    void replace(int row, const DiscEntry &entry);
    // Sets one row's title; the order stays.
    void setTitle(int row, QStringView title);
    void remove(int row);
    // Swaps the row with its neighbour above (by -1) or below (by 1); nothing
    // moves past either end. A view's persistent indexes follow the row.
    void move(int row, int by);
    // Removes every row.
    void clear();

    // Makes the changes again, in order, as the commands made them, up to the
    // first whose row is not there; returns how many were made. Made in one
    // go, not command by command: each
    // change costs the logarithm of the rows, whatever it is (a delete of the
    // first row does not move the others). progress, when given, hears how
    // many are made now and then.
    qsizetype replay(const QList<DiscChange> &changes,
                     const std::function<void(qsizetype made)> &progress = {});

    // Puts the rows as a merge gives them: this list's own rows (0 and above)
    // and row k of other (-1 - k). Not a command: nothing is recorded. What
    // points at a row (a view's current and selected row, an open dialog's
    // disc) follows its disc to its place (placeOfMine: each row's place now,
    // -1: gone).
    void takeMerged(const std::vector<int> &rows, const DiscList &other,
                    const std::vector<int> &placeOfMine);

    // The number of characters in all values of all rows.
    qsizetype valuesSize() const;
    // The row as a line of the catalogue's file where it is stored as one,
    // with a separator between each of its values; otherwise empty.
    QStringView storedLine(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // After every change a command makes (not after replaceRows).
    void changed(const DiscChange &change);

private:
    // A row is a line of the catalogue's file in shared text: a row read
    // from the file is its line as it was, one a command made is its values
    // joined by separators. The values before the last separator taken lie
    // between separators, the date after it; the values the line has no
    // separator for are empty. A line read from the file is split when a
    // value is asked for (only the rows shown are), which makes reading a
    // large file cheap; a long line, and a row a command made (a value typed
    // may hold a separator), know where their values end.
    struct Row
    {
        const QChar *text = nullptr;
        quint32 length = 0;
        // The separators taken (at most four) in the low three bits; above
        // them, 0 for a line split when asked, else 1 + the index of the ends
        // of its first four values in m_ends.
        quint32 shape = 0;
    };
    static constexpr quint32 kSeparatorBits = 3;
    // The collection file's reader fills the list straight from the decoded
    // file: every row is replaced by rows whose values lie in text, which the
    // list takes over, so a large file's values are never copied one by one.
    friend class CollectionFile::LineSplitter;
    using ValueEnds = std::array<quint32, ColumnCount - 1>;
    void replaceRows(QString text, std::vector<Row> rows, std::vector<ValueEnds> ends);

    Row storeRow(const DiscEntry &entry);
    QStringView valueOf(const Row &row, int column) const;
    DiscEntry entryOf(const Row &row) const;
    void swapWithNext(int row);

    std::vector<Row> m_rows;
    TextArena m_text;
    std::vector<ValueEnds> m_ends; // of the rows commands made, and of long lines
};

inline QStringView DiscList::value(int row, int column) const
{
    return valueOf(m_rows[size_t(row)], column);
}

// The value column of a line read from the file, that many separators
// after its start.
QStringView valueInLine(QStringView line, quint32 separatorsBefore, bool date);

inline QStringView DiscList::valueOf(const Row &r, int column) const
{
    const quint32 taken = r.shape & ((1u << kSeparatorBits) - 1);
    const bool date = column == DateColumn;
    if (!date && quint32(column) >= taken)
        return {};
    const quint32 before = date ? taken : quint32(column); // separators before it
    const quint32 stored = r.shape >> kSeparatorBits;
    if (stored == 0)
        return valueInLine(QStringView(r.text, r.length), before, date);
    const auto &ends = m_ends[stored - 1];
    const quint32 begin = before > 0 ? ends[before - 1] + 1 : 0;
    const quint32 end = date ? r.length : ends[size_t(column)];
    return QStringView(r.text + begin, qsizetype(end - begin));
}

// Inline: saving a million rows takes a million lines.
inline QStringView DiscList::storedLine(int row) const
{
    const Row &r = m_rows[size_t(row)];
    if ((r.shape & ((1u << kSeparatorBits) - 1)) < ColumnCount - 1)
        return {};
    return QStringView(r.text, qsizetype(r.length));
}
