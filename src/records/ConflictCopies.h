#pragma once

#include <QString>
#include <QStringList>

// The copies sync tools make of a data file that two computers changed
// while apart: one version keeps the name, the other is renamed. For
// "Collection.dat":
//   Collection.sync-conflict-20260105-143012-ABCDEFG.dat        (Syncthing)
//   Collection (conflicted copy 2026-01-05 143012).dat          (Nextcloud, ownCloud)
//   Collection (conflicted copy anna 2026-01-05 143012).dat     (Nextcloud, with the user)
//   Collection_conflict-20260105-143012.dat                     (older ownCloud)
//   Collection (Anna's conflicted copy 2026-01-05).dat          (Dropbox)
//   Collection (Anna's conflicted copy 2026-01-05 (1)).dat      (Dropbox, a second one)
// Letters' case does not count, as on Windows' file systems.
namespace ConflictCopies {

// Whether fileName names a conflict copy of the data file named dataName.
bool isCopyOf(const QString &fileName, const QString &dataName);

// The conflict copies of the data file at dataPath, in its folder, oldest first.
QStringList of(const QString &dataPath);

// Where putAway() puts the copies of the data file at dataPath.
QString putAwayFolder(const QString &dataPath);
// Moves a copy that has been merged into the user's application data folder
// (kept, not deleted: a sync tool then removes it on the other computers
// too); returns where it went. Throws FileError, the copy where it was.
QString putAway(const QString &dataPath, const QString &copyPath);

} // namespace ConflictCopies
