#pragma once

#include <QStringList>

// Puts together two versions of a suggestion list that both changed since
// the version they started from, as the catalogue's are: an entry removed on
// one side stays removed, one added on either is there once, the order is
// the other version's with this one's moves and additions.
namespace ListMerge {

struct Merged
{
    QStringList entries;
    int added = 0;   // from theirs
    int removed = 0; // by theirs
};

// With no base, the entries both hold stand for it: nothing either holds is lost.
Merged merge(const QStringList *base, const QStringList &mine, const QStringList &theirs);

} // namespace ListMerge
