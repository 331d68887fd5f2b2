#include "FileStamp.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

} // namespace

FileStamp FileStamp::of(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    return {true, bytes.size(), info.lastModified(), digestOf(bytes)};
}

bool FileStamp::holds(const QByteArray &bytes) const
{
    return exists && size == bytes.size() && digest == digestOf(bytes);
}

bool FileStamp::looksUnchanged(const QFileInfo &now) const
{
    return exists && now.exists() && now.size() == size && now.lastModified() == modified;
}
