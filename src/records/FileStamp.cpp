#include "FileStamp.h"

#include <QCryptographicHash>
#include <QFileInfo>

QByteArray FileStamp::digestOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

FileStamp FileStamp::of(const QString &path, const QByteArray &bytes)
{
    return of(path, bytes.size(), digestOf(bytes));
}

FileStamp FileStamp::of(const QString &path, qint64 size, QByteArray digest)
{
    return {true, size, QFileInfo(path).lastModified(), std::move(digest)};
}

bool FileStamp::holds(const QByteArray &bytes) const
{
    return exists && size == bytes.size() && digest == digestOf(bytes);
}

bool FileStamp::holds(qint64 size, const QByteArray &digest) const
{
    return exists && this->size == size && this->digest == digest;
}

bool FileStamp::looksUnchanged(const QFileInfo &now) const
{
    return exists && now.exists() && now.size() == size && now.lastModified() == modified;
}
