#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What an in-place write of a data file keeps in the user's application data
// folder while it runs: the file's old bytes and the new ones, after a line
// that names the file and gives both contents' sizes and digests. A write cut
// off by a kill or a power cut is undone from it at the next read of the file,
// but only where the file still holds what that write can have left of the
// two; anything else is another program's version, and both are kept.
namespace RescueCopy {

// Where the copy for the data file at path is kept.
QString pathFor(const QString &path);

// Puts the copy on the disk, before the file is touched. Throws FileError.
void make(const QString &path, const QByteArray &oldBytes, const QByteArray &newBytes);

// Drops the copy of a write that finished or was undone.
void remove(const QString &path);

struct Recovered
{
    enum Outcome
    {
        Nothing,     // no cut write of this file
        Undone,      // the file has its old content back
        OtherVersion // the file was changed since: left as it is, the copy's contents kept
    };
    Outcome outcome = Nothing;
    QStringList keptIn; // OtherVersion: the side files of the old and the new content
    QString madeFor;    // the copy was made for the file at another path (a moved folder)
};

// Finishes what a cut in-place write of path left. A copy made for this path
// is looked at first; a folder moved since the write is found by its file's
// content: a copy whose own path holds no file any more, and whose write this
// file is a cut state of, is undone here. Throws FileError when the old
// content cannot be put back or kept; the copy then stays for the next run.
Recovered recover(const QString &path);

// Whether bytes are what an in-place write of next over old can have left on
// the disk after a kill or a power cut, short of the whole new content: each
// byte is the old or the new one (or, where the file grew, not yet written),
// and the length one the write passes through.
bool isCutState(QByteArrayView bytes, QByteArrayView old, QByteArrayView next);

} // namespace RescueCopy
