#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

class QFileInfo;

// What names content that arrives in pieces: the same as FileStamp::digestOf
// all of them at once.
class ContentDigest
{
public:
    ContentDigest();
    ~ContentDigest();
    ContentDigest(const ContentDigest &) = delete;
    ContentDigest &operator=(const ContentDigest &) = delete;

    void add(QByteArrayView bytes);
    QByteArray result() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// What a data file held when this run last read or wrote it: enough to tell,
// without keeping the bytes, whether another program has changed it since.
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    QDateTime modified; // invalid when the file changed while it was read
    QDateTime seen;     // when this run read or wrote it
    QByteArray digest;

    // A file that was not there.
    static FileStamp missing() { return {}; }
    // A file at path that holds bytes, as it is now on the disk.
    static FileStamp of(const QString &path, const QByteArray &bytes);
    // The same for bytes whose digest is known already.
    static FileStamp of(const QString &path, qint64 size, QByteArray digest);
    // A file read just now: sizeBefore and modifiedBefore are what it had as
    // its reading began.
    static FileStamp ofRead(qint64 sizeBefore, const QDateTime &modifiedBefore, qint64 size,
                            QByteArray digest);
    // What names content: the same digest, the same bytes. 128 bits of
    // XXH3: a catalogue of tens of megabytes costs a few milliseconds.
    static QByteArray digestOf(QByteArrayView bytes);

    // Whether bytes are the stamped content.
    bool holds(const QByteArray &bytes) const;
    bool holds(qint64 size, const QByteArray &digest) const;
    // Whether the file is untouched since, by its size and modification time
    // alone. Cheap, so checked first. False also where the time cannot tell:
    // FAT and exFAT keep times to 2 seconds (other file systems to a clock
    // tick), so a same-size write soon after ours or after our read may leave
    // the time as it was. The content decides then.
    bool looksUnchanged(const QFileInfo &now) const;
};
