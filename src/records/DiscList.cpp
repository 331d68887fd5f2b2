#include "DiscList.h"

#include "CollectionFile.h"
#include "DataFiles.h"
#include "LiveRows.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QStringView fieldOf(const DiscEntry &entry, int column)
{
    switch (column) {
    case DiscList::NameColumn:
        return entry.name;
    case DiscList::TypeColumn:
        return entry.type;
    case DiscList::ContentColumn:
        return entry.content;
    case DiscList::PeopleColumn:
        return entry.people;
    default:
        return entry.date;
    }
}

QString shownText(QStringView value)
{
    if (value.size() <= DiscList::ShownChars)
        return value.toString();
    qsizetype cut = DiscList::ShownChars;
    if (value[cut - 1].isHighSurrogate())
        --cut; // never half a character
    return value.first(cut).toString() + u'…';
}

} // namespace

QStringView valueInLine(QStringView line, quint32 separatorsBefore, bool date)
{
    qsizetype begin = 0;
    for (quint32 i = 0; i < separatorsBefore; ++i)
        begin = line.indexOf(DataFiles::kSeparator, begin) + 1;
    const qsizetype end = date ? line.size() : line.indexOf(DataFiles::kSeparator, begin);
    return line.sliced(begin, end - begin);
}

DiscList::DiscList(QObject *parent) : QAbstractTableModel(parent) {}

DiscEntry DiscList::entry(int row) const
{
    return entryOf(m_rows[size_t(row)]);
}

DiscEntry DiscList::entryOf(const Row &row) const
{
    return {valueOf(row, NameColumn).toString(), valueOf(row, TypeColumn).toString(),
            valueOf(row, ContentColumn).toString(), valueOf(row, PeopleColumn).toString(),
            valueOf(row, DateColumn).toString()};
}

DiscList::Row DiscList::storeRow(const DiscEntry &entry)
{
    QString line;
    line.reserve(entry.name.size() + entry.type.size() + entry.content.size() +
                 entry.people.size() + entry.date.size() + ColumnCount - 1);
    ValueEnds ends{};
    for (int column = 0; column < ColumnCount; ++column) {
        if (column > 0)
            line += DataFiles::kSeparator;
        line += fieldOf(entry, column);
        if (column < DateColumn)
            ends[size_t(column)] = quint32(line.size());
    }
    m_ends.push_back(ends);
    Row row;
    row.text = m_text.store(line);
    row.length = quint32(line.size());
    row.shape = quint32(m_ends.size()) << kSeparatorBits | (ColumnCount - 1);
    return row;
}

void DiscList::append(const DiscEntry &entry)
{
    const int at = count();
    beginInsertRows({}, at, at);
    m_rows.push_back(storeRow(entry));
    endInsertRows();
    Q_EMIT changed({DiscChange::Append, at, entry});
}

void DiscList::replace(int row, const DiscEntry &entry)
{
    if (row < 0 || row >= count())
        return;
    m_rows[size_t(row)] = storeRow(entry);
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    Q_EMIT changed({DiscChange::Overwrite, row, entry});
}

void DiscList::setTitle(int row, QStringView title)
{
    if (row < 0 || row >= count())
        return;
    DiscEntry updated = entry(row);
    updated.name = title.toString();
    m_rows[size_t(row)] = storeRow(updated);
    Q_EMIT dataChanged(index(row, NameColumn), index(row, NameColumn));
    Q_EMIT changed({DiscChange::SetTitle, row, {updated.name, {}, {}, {}, {}}});
}

void DiscList::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    Q_EMIT changed({DiscChange::Delete, row, {}});
}

void DiscList::swapWithNext(int row)
{
    // Moving the lower row above the upper one is the same swap in one step.
    beginMoveRows({}, row + 1, row + 1, {}, row);
    std::swap(m_rows[size_t(row)], m_rows[size_t(row) + 1]);
    endMoveRows();
}

void DiscList::move(int row, int by)
{
    const int upper = by < 0 ? row - 1 : row; // of the two rows swapped
    if ((by != -1 && by != 1) || row < 0 || row >= count() || upper < 0 || upper >= count() - 1)
        return;
    swapWithNext(upper);
    Q_EMIT changed({by < 0 ? DiscChange::MoveUp : DiscChange::MoveDown, row, {}});
}

void DiscList::clear()
{
    beginResetModel();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_text.clear();
    m_ends.clear();
    m_ends.shrink_to_fit();
    endResetModel();
    Q_EMIT changed({DiscChange::Clear, -1, {}});
}

void DiscList::replaceRows(QString text, std::vector<Row> rows, std::vector<ValueEnds> ends)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_text.clear();
    m_text.adopt(std::move(text)); // moved, so the rows' pointers stay good
    m_ends = std::move(ends);
    endResetModel();
}

void DiscList::takeMerged(const std::vector<int> &rows, const DiscList &other,
                          const std::vector<int> &placeOfMine)
{
    // A change of layout, not a reset: the view's current and selected row,
    // and the row an open dialog edits, follow their disc.
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<Row> merged;
    merged.reserve(rows.size() + rows.size() / 8 + 64); // room for a run's discs
    for (const int row : rows)
        merged.push_back(row >= 0 ? m_rows[size_t(row)] : storeRow(other.entry(-1 - row)));
    m_rows = std::move(merged);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        const size_t row = size_t(index.row());
        const int place = row < placeOfMine.size() ? placeOfMine[row] : -1;
        after << (place >= 0 ? this->index(place, index.column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}

qsizetype DiscList::valuesSize() const
{
    // A line's values are all of it but its separators taken.
    qsizetype size = 0;
    for (const Row &row : m_rows)
        size += qsizetype(row.length) - qsizetype(row.shape & ((1u << kSeparatorBits) - 1));
    return size;
}

int DiscList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int DiscList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DiscList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shownText(value(index.row(), index.column()));
    case Qt::EditRole:
        return value(index.row(), index.column()).toString();
    default:
        return {};
    }
}

bool DiscList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != NameColumn || role != Qt::EditRole)
        return false;
    setTitle(index.row(), value.toString());
    return true;
}

Qt::ItemFlags DiscList::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == NameColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

qsizetype DiscList::replay(const QList<DiscChange> &changes,
                           const std::function<void(qsizetype)> &progress)
{
    // Rows stay in their slots, the new ones after them; a removed row's
    // slot is only marked, and the rows are put together once at the end.
    const qsizetype appends = std::count_if(changes.begin(), changes.end(), [](const auto &change) {
        return change.kind == DiscChange::Append;
    });
    beginResetModel();
    m_rows.reserve(m_rows.size() + size_t(appends));
    LiveRows live(count(), count() + appends);
    const auto made = [&](const DiscChange &change) {
        const qsizetype rows = live.count();
        const bool rowThere = change.row >= 0 && change.row < rows;
        switch (change.kind) {
        case DiscChange::Append:
            m_rows.push_back(storeRow(change.entry));
            live.add();
            return true;
        case DiscChange::Clear:
            live.clear();
            m_text.clear(); // no row of before is looked at again
            m_ends.clear();
            return true;
        case DiscChange::SetTitle:
        case DiscChange::Overwrite:
        case DiscChange::Delete:
            break;
        case DiscChange::MoveUp:
            if (!rowThere || change.row == 0)
                return false;
            std::swap(m_rows[size_t(live.slotOf(change.row - 1))],
                      m_rows[size_t(live.slotOf(change.row))]);
            return true;
        case DiscChange::MoveDown:
            if (!rowThere || change.row == rows - 1)
                return false;
            std::swap(m_rows[size_t(live.slotOf(change.row))],
                      m_rows[size_t(live.slotOf(change.row + 1))]);
            return true;
        }
        if (!rowThere)
            return false;
        const qsizetype slot = live.slotOf(change.row);
        Row &row = m_rows[size_t(slot)];
        if (change.kind == DiscChange::Delete) {
            live.remove(slot);
        } else if (change.kind == DiscChange::Overwrite) {
            row = storeRow(change.entry);
        } else {
            DiscEntry titled = entryOf(row);
            titled.name = change.entry.name;
            row = storeRow(titled);
        }
        return true;
    };
    constexpr qsizetype kProgressStep = 4096;
    qsizetype applied = 0;
    while (applied < changes.size() && made(changes.at(applied))) {
        if (++applied % kProgressStep == 0 && progress)
            progress(applied);
    }
    std::vector<Row> rows;
    rows.reserve(size_t(live.count()) + size_t(live.count()) / 8 + 64); // room for a run's discs
    for (qsizetype slot = 0; slot < live.slots(); ++slot) {
        if (live.isLive(slot))
            rows.push_back(m_rows[size_t(slot)]);
    }
    m_rows = std::move(rows);
    endResetModel();
    return applied;
}
