#pragma once

#include "FileProblem.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;
class QFileDevice;

// Writing a data file so that a full disk, a kill or a power cut never leaves
// it half-written: at every moment either the old or the new content is whole
// somewhere, and a write counts only once every byte has reached the disk.
namespace SafeFile {

// Replaces the file's content by bytes. Where the folder takes a new file the
// new content goes to a temporary file that then replaces the old one. Where
// it does not, but the file itself may be written, the file is rewritten in
// place, its old and new bytes kept meanwhile in the user's application data
// folder (see RescueCopy). Throws FileError, the old content whole, when the
// write cannot be done; the reason names a full disk as such.
void write(const QString &path, const QByteArray &bytes);

// The same, only by a new file that replaces the old one: throws FileError,
// touching nothing, also where the folder takes no new file.
void writeNewFile(const QString &path, const QByteArray &bytes);

// Why write(path, ...) would fail now; nothing when it would not. Touches
// nothing that stays.
std::optional<FileProblem> whyNotWritable(const QString &path);

// Writes bytes at the file's position and has the system put them on the
// disk itself; false when any byte did not get there.
bool writeAndSync(QFileDevice &file, QByteArrayView bytes);

// Writes bytes over the open file's own content, never cutting it shorter
// before the new bytes are on the disk: the part beyond the old end goes
// first, so a disk too full to hold it fails before an old byte is touched.
// Throws FileError naming path.
void overwrite(QFile &file, const QString &path, const QByteArray &bytes);

// A temporary file of this program beside the data file named fileName starts
// with this: no other program makes such a name, so what a killed save left
// can be told from a user's own file by its name alone.
QString temporaryPrefix(const QString &fileName);

// A place in the user's application data folder for a file that belongs to
// the data file at path (in folder, named after it): the same in every run.
// For what cannot be kept beside a data file whose folder takes no new file.
QString userPlaceFor(const QString &path, const QString &folder, const QString &suffix = {});

// Makes folder and every missing folder above it, each new one for this user
// alone and synced into its parent, so no power cut loses a folder that a
// synced file is in.
// False when it cannot be made.
bool makeFolders(const QString &folder);

// Has the system put the folder that holds path on the disk: a new name in
// it survives a power cut only then.
void syncFolderOf(const QString &path);

} // namespace SafeFile
