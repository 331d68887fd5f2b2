#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// Writing a data file so that a full disk, a kill or a power cut never leaves
// it half-written: at every moment either the old or the new content is whole
// somewhere, and a write counts only once every byte has reached the disk.
namespace SafeFile {

// Replaces the file's content by bytes. Where the folder takes a new file the
// new content goes to a temporary file that then replaces the old one. Where
// it does not, but the file itself may be written, the file is rewritten in
// place, its old bytes kept meanwhile in the user's application data folder
// (see recoverUnfinished). Throws FileError, the old content whole, when the
// write cannot be done; the reason names a full disk as such.
void write(const QString &path, const QByteArray &bytes);

// Why write(path, ...) would fail now, in the system's words; empty when it
// would not. Touches nothing that stays.
QString whyNotWritable(const QString &path);

// Writes bytes at the file's position and has the system put them on the
// disk itself; false when any byte did not get there.
bool writeAndSync(QFileDevice &file, QByteArrayView bytes);

// A place in the user's application data folder for a file that belongs to
// the data file at path (in folder, named after it): the same in every run.
// For what cannot be kept beside a data file whose folder takes no new file.
QString userPlaceFor(const QString &path, const QString &folder, const QString &suffix = {});

// Has the system put the folder that holds path on the disk: a new name in
// it survives a power cut only then.
void syncFolderOf(const QString &path);

// Where the old bytes of path wait while it is rewritten in place.
QString inPlaceBackupPath(const QString &path);

// Finishes what an in-place write of path that was cut off (a kill, a power
// cut) left: a file that holds neither the old nor the whole new content gets
// its old content back. Returns whether it did. Throws FileError when the old
// content cannot be put back; it stays in its backup for the next run.
bool recoverUnfinished(const QString &path);

} // namespace SafeFile
