#pragma once

#include "DiscEntry.h"
#include "SideFileRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

class DiscList;

// The side files this program made (see SideFileRecord), offered back at
// start: a rescued copy is never a dead end. What each holds that the data
// file lacks can be added to it as new rows, in the copy's order, nothing
// removed; a copy taken in completely then goes out of the way.
namespace RescuedCopies {

// Whether the data file at dataPath may have side files to offer: cheap, so
// a start without any pays nothing for them.
bool mayHave(const QString &dataPath);

// A catalogue's side file and its discs that the list lacks, in the file's
// order: each row that no equal row of the list matches (an equal row
// matches once).
struct Discs
{
    QString path;
    QList<DiscEntry> missing;
};
// Copies not noted as they are in notedBefore (see SideFileRecord::noted)
// are left for the next start.
QList<Discs> discsMissingFrom(const QString &cataloguePath, const DiscList &list,
                              const QList<SideFileRecord::Entry> &notedBefore);

// The same for a list's side files and the list's entries.
struct Entries
{
    QString path;
    QStringList missing;
};
QList<Entries> entriesMissingFrom(const QString &listPath, const QStringList &entries,
                                  const QList<SideFileRecord::Entry> &notedBefore);

// Where putAway() puts the side files of the data file at dataPath.
QString putAwayFolder(const QString &dataPath);

// Moves a side file of the data file at dataPath that has been taken in to
// the user's application data folder (kept, not deleted) and forgets it;
// returns where it went. Throws FileError, the file where it was, when it
// cannot be put there; it is forgotten all the same, so its question does
// not come back.
QString putAway(const QString &dataPath, const QString &sidePath);

// Moves a file kept for the data file at dataPath into folder of the user's
// application data folder, named as everything kept there is; returns where
// it went. Throws FileError, the file where it was.
QString moveInto(const QString &folder, const QString &dataPath, const QString &filePath);

} // namespace RescuedCopies
