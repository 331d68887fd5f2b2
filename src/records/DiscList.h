#pragma once

#include "DiscChange.h"
#include "DiscEntry.h"
#include "TextArena.h"

#include <QAbstractTableModel>
#include <QStringView>

#include <array>
#include <functional>
#include <vector>

class DiscList;
namespace CollectionFile {
struct LineBounds;
void readText(QString text, DiscList &list);
} // namespace CollectionFile

// The ordered catalogue shown by the main window's table, with its single
// selection. The rows are never sorted; only the two moves change their order.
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

    // -1 when no row is selected.
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int row);

    // Appends at the end; the selection stays.
    void append(const DiscEntry &entry);
    // Overwrites the selected row in place; needs a selected row.
    void overwriteSelected(const DiscEntry &entry);
    // Sets one row's title; the order and the selection stay.
    void setTitle(int row, QStringView title);
    // Removes the selected row; afterwards no row is selected.
    void deleteSelected();
    // Swap the selected row with its neighbour and keep it selected.
    void moveSelectedUp();
    void moveSelectedDown();
    // Removes every row; no row is selected.
    void clear();

    // The number of characters in all values of all rows.
    qsizetype valuesSize() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    void selectedIndexChanged(int row);
    // After every change a command makes (not after replaceRows).
    void changed(const DiscChange &change);

private:
    // The collection file's reader fills the list straight from the decoded
    // file: replaceRows replaces every row by rows whose values lie in text,
    // which the list takes over, so a large file's values are never copied
    // one by one. addRows gets the text and a function that adds one row by
    // where its values lie. No row is selected afterwards.
    friend void CollectionFile::readText(QString text, DiscList &list);
    using AddRow = std::function<void(const CollectionFile::LineBounds &)>;
    void replaceRows(QString text, qsizetype expectedRows,
                     const std::function<void(QStringView text, const AddRow &add)> &addRows);

    struct Row
    {
        const QChar *text = nullptr;
        std::array<quint32, ColumnCount> begin{};
        std::array<quint32, ColumnCount> end{};
    };

    Row storeRow(const DiscEntry &entry);
    void swapWithNext(int row);

    std::vector<Row> m_rows;
    TextArena m_text;
    int m_selected = -1;
};

// Inline: saving a million rows reads five million values.
inline QStringView DiscList::value(int row, int column) const
{
    const Row &r = m_rows[size_t(row)];
    return QStringView(r.text + r.begin[size_t(column)],
                       qsizetype(r.end[size_t(column)] - r.begin[size_t(column)]));
}
