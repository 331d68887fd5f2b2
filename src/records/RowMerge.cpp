#include "RowMerge.h"

#include "RowMatch.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace RowMerge {

quint64 keyOf(QStringView text)
{
    return XXH3_64bits(text.data(), size_t(text.size()) * sizeof(QChar));
}

std::vector<int> originsByKeys(const std::vector<quint64> &base, const std::vector<quint64> &side,
                               const std::function<bool(int, int)> &similar)
{
    const std::vector<int> partner = RowMatch::match(base, side);
    std::vector<int> origins(side.size(), -1);
    std::vector<bool> baseTaken(base.size(), false);
    for (size_t i = 0; i < base.size(); ++i) {
        if (partner[i] >= 0) {
            origins[size_t(partner[i])] = int(i);
            baseTaken[i] = true;
        }
    }
    // Moved: a row the match left out stands elsewhere with the same key.
    std::unordered_multimap<quint64, int> left;
    for (size_t i = 0; i < base.size(); ++i) {
        if (!baseTaken[i])
            left.emplace(base[i], int(i));
    }
    if (!left.empty()) {
        for (size_t j = 0; j < side.size(); ++j) {
            if (origins[j] >= 0)
                continue;
            const auto found = left.find(side[j]);
            if (found == left.end())
                continue;
            origins[j] = found->second;
            baseTaken[size_t(found->second)] = true;
            left.erase(found);
        }
    }
    if (!similar)
        return origins;
    // Edited: in each stretch between rows both keep, a removed row and an
    // added one that similar pairs.
    constexpr size_t kPairedAtMost = 256; // a larger stretch pairs row by row
    size_t i = 0;
    size_t j = 0;
    while (i < base.size() || j < side.size()) {
        std::vector<int> removed;
        std::vector<int> added;
        while (i < base.size() && partner[i] < 0) {
            if (!baseTaken[i])
                removed.push_back(int(i));
            ++i;
        }
        const size_t stretchEnd = i < base.size() ? size_t(partner[i]) : side.size();
        for (; j < stretchEnd; ++j) {
            if (origins[j] < 0)
                added.push_back(int(j));
        }
        const bool small = removed.size() <= kPairedAtMost && added.size() <= kPairedAtMost;
        size_t from = 0;
        for (size_t k = 0; k < added.size(); ++k) {
            const size_t last = small ? removed.size() : std::min(removed.size(), k + 1);
            for (size_t r = small ? from : k; r < last; ++r) {
                if (removed[r] >= 0 && similar(removed[r], added[k])) {
                    origins[size_t(added[k])] = removed[r];
                    removed[r] = -1;
                    if (r == from)
                        ++from;
                    break;
                }
            }
        }
        // One row in place of one: the same row, edited.
        const auto isLeft = [](int row) { return row >= 0; };
        if (std::count_if(removed.begin(), removed.end(), isLeft) == 1 &&
            std::count_if(added.begin(), added.end(),
                          [&origins](int row) { return origins[size_t(row)] < 0; }) == 1) {
            const int from = *std::find_if(removed.begin(), removed.end(), isLeft);
            for (const int row : added) {
                if (origins[size_t(row)] < 0)
                    origins[size_t(row)] = from;
            }
        }
        if (i < base.size()) {
            ++i; // the row both keep
            j = stretchEnd + 1;
        }
    }
    return origins;
}

std::vector<quint64> commonBase(Side &mine, Side &theirs)
{
    mine.origins.assign(mine.keys.size(), -1);
    theirs.origins.assign(theirs.keys.size(), -1);
    std::vector<quint64> baseKeys;
    const std::vector<int> partner = RowMatch::match(mine.keys, theirs.keys);
    for (size_t row = 0; row < partner.size(); ++row) {
        if (partner[row] < 0)
            continue;
        mine.origins[row] = int(baseKeys.size());
        theirs.origins[size_t(partner[row])] = int(baseKeys.size());
        baseKeys.push_back(mine.keys[row]);
    }
    return baseKeys;
}

namespace {

enum class State
{
    Removed,
    Same,
    Changed
};

} // namespace

Result merge(qsizetype baseRows, const std::vector<quint64> &baseKeys, const Side &mine,
             const Side &theirs)
{
    const size_t n = size_t(baseRows);
    std::vector<int> inMine(n, -1);
    std::vector<int> inTheirs(n, -1);
    for (size_t j = 0; j < mine.origins.size(); ++j) {
        if (mine.origins[j] >= 0)
            inMine[size_t(mine.origins[j])] = int(j);
    }
    for (size_t j = 0; j < theirs.origins.size(); ++j) {
        if (theirs.origins[j] >= 0)
            inTheirs[size_t(theirs.origins[j])] = int(j);
    }
    const auto stateOf = [&](const Side &side, int at, size_t b) {
        if (at < 0)
            return State::Removed;
        return side.keys[size_t(at)] == baseKeys[b] ? State::Same : State::Changed;
    };

    Result result;
    // The versions each base row leaves, in the place it is put.
    std::vector<std::pair<int, int>> kept(n, {-1, -1}); // mine's row, theirs' row
    for (size_t b = 0; b < n; ++b) {
        const int m = inMine[b];
        const int t = inTheirs[b];
        const State here = stateOf(mine, m, b);
        const State there = stateOf(theirs, t, b);
        if (here == State::Removed) {
            if (there == State::Changed) {
                kept[b].second = t;
                result.conflicts.push_back({Conflict::RemovedHereChangedThere, -1, t});
            }
            continue;
        }
        if (there == State::Removed) {
            if (here == State::Changed) {
                kept[b].first = m;
                result.conflicts.push_back({Conflict::ChangedHereRemovedThere, m, -1});
            } else {
                ++result.removed;
            }
            continue;
        }
        if (there == State::Same || here == State::Changed) {
            kept[b].first = m;
            if (here == State::Changed && there == State::Changed &&
                mine.keys[size_t(m)] != theirs.keys[size_t(t)]) {
                kept[b].second = t;
                result.conflicts.push_back({Conflict::BothChanged, m, t});
            }
        } else {
            kept[b].second = t;
            ++result.changed;
        }
    }

    // A row added on both sides alike is one disc: theirs is kept.
    std::vector<bool> mineDropped(mine.keys.size(), false);
    {
        std::unordered_multimap<quint64, int> mineAdded;
        for (size_t j = 0; j < mine.keys.size(); ++j) {
            if (mine.origins[j] < 0)
                mineAdded.emplace(mine.keys[j], int(j));
        }
        for (size_t j = 0; j < theirs.keys.size(); ++j) {
            if (theirs.origins[j] >= 0)
                continue;
            const auto found = mineAdded.find(theirs.keys[j]);
            if (found != mineAdded.end()) {
                mineDropped[size_t(found->second)] = true;
                mineAdded.erase(found);
            } else {
                ++result.added;
            }
        }
    }

    // Rows each side moved: out of the base order on that side.
    std::vector<bool> movedHere(n, false);
    std::vector<bool> movedThere(n, false);
    {
        const std::vector<bool> order = RowMatch::inOrder(mine.origins);
        for (size_t j = 0; j < mine.origins.size(); ++j) {
            if (mine.origins[j] >= 0 && !order[j])
                movedHere[size_t(mine.origins[j])] = true;
        }
        const std::vector<bool> theirOrder = RowMatch::inOrder(theirs.origins);
        for (size_t j = 0; j < theirs.origins.size(); ++j) {
            if (theirs.origins[j] >= 0 && !theirOrder[j])
                movedThere[size_t(theirs.origins[j])] = true;
        }
    }
    // Placed where mine has it: a row mine moved (and theirs did not), one
    // mine keeps that theirs removed, one mine added.
    const auto placedByMine = [&](size_t j) {
        const int b = mine.origins[j];
        if (b < 0)
            return !mineDropped[j];
        if (kept[size_t(b)].first < 0 && kept[size_t(b)].second < 0)
            return false;
        return inTheirs[size_t(b)] < 0 || (movedHere[size_t(b)] && !movedThere[size_t(b)]);
    };
    const auto anchors = [&](size_t j) {
        const int b = mine.origins[j];
        return b >= 0 && inTheirs[size_t(b)] >= 0 && !placedByMine(j);
    };
    // Each such row goes after the row of theirs that the nearest row before
    // it in mine stands at; at the start without one. A row added after all
    // of those goes at the end, after theirs' additions.
    constexpr int kAtStart = -1;
    constexpr int kAtEnd = INT_MAX;
    std::vector<std::pair<int, int>> fromMine; // (where, mine's row)
    {
        int lastAnchor = -1;
        for (size_t j = 0; j < mine.origins.size(); ++j) {
            if (anchors(j))
                lastAnchor = int(j);
        }
        int anchor = kAtStart;
        for (size_t j = 0; j < mine.origins.size(); ++j) {
            if (anchors(j))
                anchor = inTheirs[size_t(mine.origins[j])];
            else if (placedByMine(j))
                fromMine.push_back(
                    {mine.origins[j] < 0 && int(j) > lastAnchor ? kAtEnd : anchor, int(j)});
        }
        std::stable_sort(fromMine.begin(), fromMine.end(),
                         [](const auto &x, const auto &y) { return x.first < y.first; });
    }

    result.rows.reserve(std::max(mine.keys.size(), theirs.keys.size()) + result.conflicts.size());
    result.placeOfMine.assign(mine.keys.size(), -1);
    const auto putBase = [&](size_t b) {
        if (kept[b].first < 0 && kept[b].second < 0)
            return;
        if (inMine[b] >= 0)
            result.placeOfMine[size_t(inMine[b])] = int(result.rows.size());
        if (kept[b].first >= 0)
            result.rows.push_back({Source::Mine, kept[b].first});
        if (kept[b].second >= 0)
            result.rows.push_back({Source::Theirs, kept[b].second});
    };
    const auto putMine = [&](int j) {
        const int b = mine.origins[size_t(j)];
        if (b >= 0)
            return putBase(size_t(b));
        result.placeOfMine[size_t(j)] = int(result.rows.size());
        result.rows.push_back({Source::Mine, j});
    };
    auto next = fromMine.begin();
    const auto putFromMineUpTo = [&](int where) {
        for (; next != fromMine.end() && next->first <= where; ++next)
            putMine(next->second);
    };
    putFromMineUpTo(kAtStart);
    for (size_t t = 0; t < theirs.keys.size(); ++t) {
        const int b = theirs.origins[t];
        if (b < 0)
            result.rows.push_back({Source::Theirs, int(t)});
        else if (inMine[size_t(b)] < 0 || !placedByMine(size_t(inMine[size_t(b)])))
            putBase(size_t(b));
        putFromMineUpTo(int(t));
    }
    putFromMineUpTo(kAtEnd);
    return result;
}

} // namespace RowMerge
