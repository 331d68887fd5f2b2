#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;

// Data files are plain files. A named pipe would block a read until some
// program writes into it, a device such as /dev/zero never ends it, and a
// save would put a plain file in place of either: such a file is neither read
// nor written, and the user is told what it is.
//
// Throws FileError when something other than a regular file stands at path
// (links are followed, but for one that another user made: on Unix only this
// user's and root's); a missing path is no error.
void requireRegularFile(const QString &path);

// The regular file at path, open for reading. Throws FileError when
// something else stands at path, or it cannot be opened.
std::unique_ptr<QFile> openRegularFile(const QString &path);

// The whole content of the regular file at path. Throws FileError when it is
// something else, or cannot be opened or read.
QByteArray readRegularFile(const QString &path);
