#pragma once

#include <QString>
#include <QStringList>

// What the user is told about the data files: where a second version went,
// what cannot be read or kept and how to mend it. The one place of these
// words; the files' policy is the data layer's.
namespace FileNotes {

// Another program changed the data file at path while this run had it open;
// its version went to keptIn before this run's version was written.
QString otherVersionKept(const QString &path, const QString &keptIn);

// The catalogue at path could not be read at start (failure: the error's
// message); heldBy names the programs that hold it open, held says whether
// one does. The box offers to try again.
QString catalogueUnreadable(const QString &path, const QString &failure, bool held,
                            const QStringList &heldBy);

// At start: the catalogue at path cannot be written (reason, a sentence);
// sidePlace is where the run's discs would go instead, empty when nowhere.
QString catalogueCannotBeSaved(const QString &path, const QString &reason,
                               const QString &sidePlace);

// At the end: the catalogue at path was not written since it could not be
// read at start.
QString unreadCatalogueKept(const QString &path);

// At the end, after why the catalogue at path was not written: the run's
// discs went to keptIn.
QString runsDiscsKept(const QString &keptIn);
// ... they could not be kept beside it nor at home, but every change of the
// run is in the journal; unread: the catalogue could not be read at start,
// so the journal is kept aside at the next start instead of applied.
QString runsDiscsInJournal(const QString &journal, bool unread);
// ... and nowhere else either: lost unless the user mends it now.
QString runsDiscsNowhere(const QString &path);

} // namespace FileNotes
