#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QFileInfo;

// What a data file held when this run last read or wrote it: enough to tell,
// without keeping the bytes, whether another program has changed it since.
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray digest;

    // A file that was not there.
    static FileStamp missing() { return {}; }
    // A file at path that holds bytes, as it is now on the disk.
    static FileStamp of(const QString &path, const QByteArray &bytes);
    // The same for bytes whose digest is known already.
    static FileStamp of(const QString &path, qint64 size, QByteArray digest);
    // What names content: the same digest, the same bytes.
    static QByteArray digestOf(QByteArrayView bytes);

    // Whether bytes are the stamped content.
    bool holds(const QByteArray &bytes) const;
    bool holds(qint64 size, const QByteArray &digest) const;
    // Whether the file looks untouched since: same size and modification time.
    // Cheap, so checked first; a file that fails it may still hold the content.
    bool looksUnchanged(const QFileInfo &now) const;
};
