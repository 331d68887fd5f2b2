#include "FileStamp.h"

#include <QFileInfo>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

// The coarsest step in which a file system keeps modification times (FAT's).
constexpr qint64 kTimeStepMs = 2000;

} // namespace

struct ContentDigest::State
{
    XXH3_state_t xxh3;
};

ContentDigest::ContentDigest() : m_state(std::make_unique<State>())
{
    XXH3_128bits_reset(&m_state->xxh3);
}

ContentDigest::~ContentDigest() = default;

void ContentDigest::add(QByteArrayView bytes)
{
    XXH3_128bits_update(&m_state->xxh3, bytes.data(), size_t(bytes.size()));
}

QByteArray ContentDigest::result() const
{
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(&m_state->xxh3));
    return QByteArray(reinterpret_cast<const char *>(canonical.digest), sizeof canonical.digest);
}

QByteArray FileStamp::digestOf(QByteArrayView bytes)
{
    ContentDigest digest;
    digest.add(bytes);
    return digest.result();
}

FileStamp FileStamp::of(const QString &path, const QByteArray &bytes)
{
    return of(path, bytes.size(), digestOf(bytes));
}

FileStamp FileStamp::of(const QString &path, qint64 size, QByteArray digest)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    return {true, size, modified, QDateTime::currentDateTimeUtc(), std::move(digest)};
}

FileStamp FileStamp::ofRead(qint64 sizeBefore, const QDateTime &modifiedBefore, qint64 size,
                            QByteArray digest)
{
    // A size other than the one read: written meanwhile, so its time names
    // no content we know.
    const QDateTime modified = sizeBefore == size ? modifiedBefore : QDateTime();
    return {true, size, modified, QDateTime::currentDateTimeUtc(), std::move(digest)};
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
    // A write after we saw the file gets a later time only once a whole step
    // lay between the time it had and our seeing it (whether the file system
    // rounds times down or up).
    const bool timeTells = modified.isValid() && modified.msecsTo(seen) >= kTimeStepMs;
    return exists && timeTells && now.exists() && now.size() == size &&
           now.lastModified() == modified;
}
