#pragma once

#include <QStringView>

#include <functional>
#include <vector>

// A three-way merge of the rows of a file, each row known by a key (a digest
// of its bytes): the version both sides started from (the base), this
// computer's version (mine) and the other one (theirs). A row one side
// changed, removed or added is changed, removed or added; where both changed
// the same row differently, both versions stay, side by side.
namespace RowMerge {

// A row's key: a digest of its text.
quint64 keyOf(QStringView text);

// One side's rows: their keys and, for each, the base row it came from (-1:
// added on that side).
struct Side
{
    std::vector<quint64> keys;
    std::vector<int> origins;
};

// The base rows a side's rows came from, told by their keys: rows both keep
// in order, rows moved (the same key elsewhere), and in a stretch that
// changed, rows similar says are the same row edited, and the one row removed
// and the one added where a stretch has just those. similar empty: no row is
// edited, only removed and added.
std::vector<int> originsByKeys(const std::vector<quint64> &base, const std::vector<quint64> &side,
                               const std::function<bool(int baseRow, int sideRow)> &similar);

// For two sides with no base known: the rows both hold, in order, stand for
// it. Sets both sides' origins and returns the base's keys.
std::vector<quint64> commonBase(Side &mine, Side &theirs);

enum class Source
{
    Mine,
    Theirs
};

struct Placed
{
    Source source;
    int row;
    friend bool operator==(const Placed &, const Placed &) = default;
};

struct Conflict
{
    enum Kind
    {
        BothChanged,             // both versions are kept, mine first
        RemovedHereChangedThere, // their version is kept
        ChangedHereRemovedThere, // mine is kept
    };
    Kind kind;
    int mineRow = -1;   // -1: none
    int theirsRow = -1; // -1: none
};

struct Result
{
    std::vector<Placed> rows;
    // What came from theirs alone.
    int added = 0;
    int changed = 0;
    int removed = 0;
    std::vector<Conflict> conflicts;
    // Where each of mine's rows stands now (its disc, in whichever version); -1: gone.
    std::vector<int> placeOfMine;
};

// Order: theirs' order, with mine's moves, and mine's added rows after the
// row they follow in mine (at the end when they follow all of them). A row
// added on both sides with the same key is kept once.
Result merge(qsizetype baseRows, const std::vector<quint64> &baseKeys, const Side &mine,
             const Side &theirs);

} // namespace RowMerge
