#pragma once

#include "DiscChange.h"
#include "DiscEntry.h"
#include "RowMerge.h"

#include <QList>

#include <optional>
#include <vector>

class DiscList;

// Puts together two versions of the catalogue that both changed since the
// version they started from (the base): another computer's, and this
// computer's, with the changes of this run. The file's rows have no ids: a
// disc is known by its line's bytes, and one edited by being in the same
// place with the same title, or as the one row in place of one.
namespace CatalogueMerge {

using ConflictKind = RowMerge::Conflict::Kind;

struct Conflict
{
    ConflictKind kind;
    QString title; // of this computer's version where it has one
    friend bool operator==(const Conflict &, const Conflict &) = default;
};

// What came from the other version.
struct Report
{
    int added = 0;
    int changed = 0;
    int removed = 0;
    QList<Conflict> conflicts;

    bool isEmpty() const
    {
        return added == 0 && changed == 0 && removed == 0 && conflicts.isEmpty();
    }
};

struct Merged
{
    // The merged rows: a row of mine (0 and above) or row k of theirs (-1 - k).
    std::vector<int> rows;
    // Where each of mine's rows stands now (its disc, in whichever version); -1: gone.
    std::vector<int> placeOfMine;
    Report report;
};

// Each row's key: a digest of its line as the file holds it.
std::vector<quint64> keysOf(const DiscList &list);

// mine is base with the run's changes made (as the journal has them); where
// they do not lead from base to mine, mine's rows are known by their keys.
Merged merge(const DiscList &base, const QList<DiscChange> &runsChanges, const DiscList &mine,
             const DiscList &theirs);
// mine's rows known by their keys. With no base, the rows both versions
// hold, in order, stand for it: nothing either holds is lost.
Merged merge(const DiscList *base, const DiscList &mine, const DiscList &theirs);

// Where mine's rows came from, by the run's changes: nothing when they do
// not lead from baseRows rows to mineRows.
std::optional<std::vector<int>> originsOfRun(int baseRows, const QList<DiscChange> &changes,
                                             int mineRows);

} // namespace CatalogueMerge
