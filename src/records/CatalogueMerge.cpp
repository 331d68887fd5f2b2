#include "CatalogueMerge.h"

#include "DataFiles.h"
#include "DiscList.h"

namespace CatalogueMerge {

namespace {

// The same disc edited: the same title. (Most discs share their type,
// content and an empty borrower, so the other values tell nothing.)
bool similar(const DiscList &a, int rowA, const DiscList &b, int rowB)
{
    return a.value(rowA, DiscList::NameColumn) == b.value(rowB, DiscList::NameColumn);
}

RowMerge::Side sideOf(const DiscList &base, const std::vector<quint64> &baseKeys,
                      const DiscList &list)
{
    RowMerge::Side side;
    side.keys = keysOf(list);
    side.origins = RowMerge::originsByKeys(baseKeys, side.keys, [&](int baseRow, int row) {
        return similar(base, baseRow, list, row);
    });
    return side;
}

Merged reportOf(const RowMerge::Result &result, const DiscList &mine, const DiscList &theirs)
{
    Merged merged;
    merged.placeOfMine = result.placeOfMine;
    merged.rows.reserve(result.rows.size());
    for (const RowMerge::Placed &placed : result.rows)
        merged.rows.push_back(placed.source == RowMerge::Source::Mine ? placed.row
                                                                      : -1 - placed.row);
    merged.report.added = result.added;
    merged.report.changed = result.changed;
    merged.report.removed = result.removed;
    for (const RowMerge::Conflict &conflict : result.conflicts) {
        const QStringView title = conflict.mineRow >= 0
                                      ? mine.value(conflict.mineRow, DiscList::NameColumn)
                                      : theirs.value(conflict.theirsRow, DiscList::NameColumn);
        merged.report.conflicts.append({conflict.kind, title.toString()});
    }
    return merged;
}

} // namespace

std::vector<quint64> keysOf(const DiscList &list)
{
    std::vector<quint64> keys(size_t(list.count()));
    QString joined;
    for (int row = 0; row < list.count(); ++row) {
        QStringView line = list.storedLine(row);
        if (line.isNull()) {
            // A line with fewer values: the file will hold them joined so.
            joined.clear();
            for (int column = 0; column < DiscList::ColumnCount; ++column) {
                if (column > 0)
                    joined += DataFiles::kSeparator;
                joined += list.value(row, column);
            }
            line = joined;
        }
        keys[size_t(row)] = RowMerge::keyOf(line);
    }
    return keys;
}

std::optional<std::vector<int>> originsOfRun(int baseRows, const QList<DiscChange> &changes,
                                             int mineRows)
{
    std::vector<int> origins(static_cast<size_t>(baseRows));
    for (int row = 0; row < baseRows; ++row)
        origins[size_t(row)] = row;
    for (const DiscChange &change : changes) {
        const int rows = int(origins.size());
        const bool there = change.row >= 0 && change.row < rows;
        switch (change.kind) {
        case DiscChange::Append:
            origins.push_back(-1);
            break;
        case DiscChange::Clear:
            origins.clear();
            break;
        case DiscChange::Overwrite:
        case DiscChange::SetTitle: // the same disc, edited
            if (!there)
                return std::nullopt;
            break;
        case DiscChange::Delete:
            if (!there)
                return std::nullopt;
            origins.erase(origins.begin() + change.row);
            break;
        case DiscChange::MoveUp:
            if (!there || change.row == 0)
                return std::nullopt;
            std::swap(origins[size_t(change.row)], origins[size_t(change.row) - 1]);
            break;
        case DiscChange::MoveDown:
            if (!there || change.row == rows - 1)
                return std::nullopt;
            std::swap(origins[size_t(change.row)], origins[size_t(change.row) + 1]);
            break;
        }
    }
    if (int(origins.size()) != mineRows)
        return std::nullopt;
    return origins;
}

Merged merge(const DiscList &base, const QList<DiscChange> &runsChanges, const DiscList &mine,
             const DiscList &theirs)
{
    const std::optional<std::vector<int>> origins =
        originsOfRun(base.count(), runsChanges, mine.count());
    if (!origins)
        return merge(&base, mine, theirs);
    const std::vector<quint64> baseKeys = keysOf(base);
    const RowMerge::Side mineSide{keysOf(mine), *origins};
    const RowMerge::Side theirSide = sideOf(base, baseKeys, theirs);
    return reportOf(RowMerge::merge(base.count(), baseKeys, mineSide, theirSide), mine, theirs);
}

Merged merge(const DiscList *base, const DiscList &mine, const DiscList &theirs)
{
    if (base) {
        const std::vector<quint64> baseKeys = keysOf(*base);
        return reportOf(RowMerge::merge(base->count(), baseKeys, sideOf(*base, baseKeys, mine),
                                        sideOf(*base, baseKeys, theirs)),
                        mine, theirs);
    }
    // The rows both hold, in order, are the base.
    RowMerge::Side mineSide{keysOf(mine), {}};
    RowMerge::Side theirSide{keysOf(theirs), {}};
    const std::vector<quint64> baseKeys = RowMerge::commonBase(mineSide, theirSide);
    return reportOf(RowMerge::merge(qsizetype(baseKeys.size()), baseKeys, mineSide, theirSide),
                    mine, theirs);
}

} // namespace CatalogueMerge
