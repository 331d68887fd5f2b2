#include "ListMerge.h"

#include "RowMerge.h"

namespace ListMerge {

namespace {

std::vector<quint64> keysOf(const QStringList &entries)
{
    std::vector<quint64> keys;
    keys.reserve(size_t(entries.size()));
    for (const QString &entry : entries)
        keys.push_back(RowMerge::keyOf(entry));
    return keys;
}

} // namespace

Merged merge(const QStringList *base, const QStringList &mine, const QStringList &theirs)
{
    // An entry is only its text: a changed one is one removed and one added.
    RowMerge::Side mineSide{keysOf(mine), {}};
    RowMerge::Side theirSide{keysOf(theirs), {}};
    std::vector<quint64> baseKeys;
    if (base) {
        baseKeys = keysOf(*base);
        mineSide.origins = RowMerge::originsByKeys(baseKeys, mineSide.keys, {});
        theirSide.origins = RowMerge::originsByKeys(baseKeys, theirSide.keys, {});
    } else {
        baseKeys = RowMerge::commonBase(mineSide, theirSide);
    }
    const RowMerge::Result result =
        RowMerge::merge(qsizetype(baseKeys.size()), baseKeys, mineSide, theirSide);
    Merged merged;
    merged.added = result.added;
    merged.removed = result.removed;
    for (const RowMerge::Placed &placed : result.rows)
        merged.entries << (placed.source == RowMerge::Source::Mine ? mine : theirs).at(placed.row);
    return merged;
}

} // namespace ListMerge
