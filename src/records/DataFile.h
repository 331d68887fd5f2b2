#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Writing a data file that this run has read or written before, without ever
// silently overwriting what another program (a text editor, a sync tool, a
// second computer on a shared folder) put there meanwhile.
namespace DataFile {

struct Written
{
    bool touched = false;       // false: the file already held these bytes
    QString otherVersionKeptIn; // where another program's version went; empty: none
};

// Writes bytes to path unless the file already holds them. known is what this
// run last read from or wrote to the file (nothing: never seen, any file there
// is replaced); it is brought up to date.
//
// When the file changed on disk since known: if bytes are still what known
// holds, this run has nothing new and the other version stays as it is;
// otherwise the other version is first kept as a side file. Throws FileError,
// the file as it was, when the write or the keeping fails. digest, when
// given, is FileStamp::digestOf(bytes), so a large file is hashed only once.
Written write(const QString &path, const QByteArray &bytes, std::optional<FileStamp> &known,
              QByteArray digest = {});

} // namespace DataFile
