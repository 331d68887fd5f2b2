#include "SideFileRecord.h"

#include "FileError.h"
#include "FileStamp.h"
#include "RegularFile.h"
#include "SafeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace SideFileRecord {

namespace {

QString recordOf(const QString &dataPath)
{
    return SafeFile::userPlaceFor(dataPath, u"side-files"_s);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath() + u'/';
}

// A side file beside its data file is noted by its name alone, so a folder
// reached by another path (a link, a drive letter) still finds it.
QString notedPath(const QString &dataPath, const QString &sidePath)
{
    const QString folder = folderOf(dataPath);
    return folderOf(sidePath) == folder ? QFileInfo(sidePath).fileName() : sidePath;
}

QString realPath(const QString &dataPath, const QString &noted)
{
    return QFileInfo(noted).isAbsolute() ? noted : folderOf(dataPath) + noted;
}

// One line a side file: its size, the hex of its digest and its path,
// percent-encoded, separated by blanks.
QList<Entry> read(const QString &dataPath)
{
    QByteArray bytes;
    try {
        if (!QFileInfo::exists(recordOf(dataPath)))
            return {};
        bytes = readRegularFile(recordOf(dataPath));
    } catch (const FileError &) {
        return {}; // no record that can be read: nothing is offered
    }
    QList<Entry> entries;
    for (const QByteArray &line : bytes.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 3)
            continue;
        bool number = false;
        Entry entry;
        entry.size = fields[0].toLongLong(&number);
        entry.digest = QByteArray::fromHex(fields[1]);
        entry.path = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[2]));
        // FileStamp's digest, 16 bytes; 20 for SHA-1, which noted them before.
        const bool digest = entry.digest.size() == 16 || entry.digest.size() == 20;
        if (number && digest && !entry.path.isEmpty())
            entries << entry;
    }
    return entries;
}

bool write(const QString &dataPath, const QList<Entry> &entries)
{
    QByteArray bytes;
    for (const Entry &entry : entries)
        bytes += QByteArray::number(entry.size) + ' ' + entry.digest.toHex() + ' ' +
                 QUrl::toPercentEncoding(entry.path, "/\\:") + '\n';
    const QString record = recordOf(dataPath);
    try {
        if (bytes.isEmpty()) {
            QFile::remove(record);
            return true;
        }
        QDir().mkpath(QFileInfo(record).absolutePath());
        SafeFile::write(record, bytes);
        return true;
    } catch (const FileError &) {
        return false;
    }
}

qsizetype indexOf(const QList<Entry> &entries, const QString &noted)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].path == noted)
            return i;
    }
    return -1;
}

} // namespace

bool note(const QString &dataPath, const QString &sidePath, const QByteArray &bytes)
{
    QList<Entry> entries = read(dataPath);
    const Entry entry{notedPath(dataPath, sidePath), bytes.size(), FileStamp::digestOf(bytes)};
    const qsizetype at = indexOf(entries, entry.path);
    if (at >= 0)
        entries[at] = entry;
    else
        entries << entry;
    return write(dataPath, entries);
}

bool any(const QString &dataPath)
{
    return QFileInfo::exists(recordOf(dataPath));
}

QList<Entry> noted(const QString &dataPath)
{
    return read(dataPath);
}

QList<Found> found(const QString &dataPath, const QList<Entry> &notedBefore)
{
    const QList<Entry> entries = read(dataPath);
    QList<Entry> kept;
    QList<Found> there;
    for (const Entry &entry : entries) {
        const QString path = realPath(dataPath, entry.path);
        if (!notedBefore.contains(entry)) {
            kept << entry; // made at this start: offered at the next
            continue;
        }
        const QFileInfo file(path);
        if (!file.isFile() || file.size() != entry.size)
            continue;
        QByteArray bytes;
        try {
            bytes = readRegularFile(path);
        } catch (const FileError &) {
            kept << entry; // unreadable for now: not offered, not forgotten
            continue;
        }
        // Noted by SHA-1 (20 bytes) before FileStamp's digest became XXH3.
        const QByteArray digest = entry.digest.size() == 20
                                      ? QCryptographicHash::hash(bytes, QCryptographicHash::Sha1)
                                      : FileStamp::digestOf(bytes);
        if (digest != entry.digest)
            continue;
        kept << entry;
        there << Found{path, bytes};
    }
    if (kept.size() != entries.size())
        write(dataPath, kept);
    return there;
}

void forget(const QString &dataPath, const QString &sidePath)
{
    QList<Entry> entries = read(dataPath);
    const qsizetype at = indexOf(entries, notedPath(dataPath, sidePath));
    if (at < 0)
        return;
    entries.removeAt(at);
    write(dataPath, entries);
}

} // namespace SideFileRecord
