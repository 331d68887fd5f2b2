#include "BaseCopies.h"

#include "FileError.h"
#include "FileStamp.h"
#include "RegularFile.h"
#include "SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace BaseCopies {

namespace {

// Enough for the version before the last of each computer's.
constexpr qsizetype kVersionsKept = 4;

// In the cache: never in the data folder, not even an installed program's,
// which is its application data folder, and which a user may sync.
QString folderOf(const QString &)
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/bases"_s;
}

// "<key>-Collection.dat-": what every version of the file's name begins with.
QString prefixOf(const QString &dataPath)
{
    return QFileInfo(SafeFile::userPlaceFor(dataPath, u"bases"_s)).fileName() + u'-';
}

QString pathOf(const QString &dataPath, const QByteArray &digest)
{
    return folderOf(dataPath) + u'/' + prefixOf(dataPath) + QString::fromLatin1(digest.toHex());
}

// Newest first.
QFileInfoList versions(const QString &dataPath)
{
    return QDir(folderOf(dataPath))
        .entryInfoList({prefixOf(dataPath) + u'*'}, QDir::Files | QDir::Hidden, QDir::Time);
}

void touch(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

} // namespace

void keep(const QString &dataPath, const QByteArray &bytes, const QByteArray &digest)
{
    if (digest.isEmpty())
        return;
    const QString path = pathOf(dataPath, digest);
    if (QFileInfo::exists(path)) {
        touch(path); // the newest again
        return;
    }
    try {
        if (!SafeFile::makeFolders(folderOf(dataPath)))
            return;
        SafeFile::write(path, bytes);
    } catch (const FileError &) {
        return;
    }
    const QFileInfoList kept = versions(dataPath);
    for (qsizetype i = kVersionsKept; i < kept.size(); ++i)
        QFile::remove(kept.at(i).filePath());
}

void keepFile(const QString &dataPath, const QByteArray &digest)
{
    if (digest.isEmpty())
        return;
    if (QFileInfo::exists(pathOf(dataPath, digest))) {
        touch(pathOf(dataPath, digest));
        return;
    }
    try {
        const QByteArray bytes = readRegularFile(dataPath);
        if (FileStamp::digestOf(bytes) == digest)
            keep(dataPath, bytes, digest);
    } catch (const FileError &) {
    }
}

std::optional<QString> version(const QString &dataPath, const QByteArray &digest)
{
    const QString path = pathOf(dataPath, digest);
    if (digest.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    return path;
}

std::optional<QString> newestOtherThan(const QString &dataPath, const QList<QByteArray> &digests)
{
    QStringList names;
    for (const QByteArray &digest : digests)
        names << prefixOf(dataPath) + QString::fromLatin1(digest.toHex());
    for (const QFileInfo &kept : versions(dataPath)) {
        if (!names.contains(kept.fileName()))
            return kept.filePath();
    }
    return std::nullopt;
}

} // namespace BaseCopies
