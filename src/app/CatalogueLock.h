#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a second copy of the program off a catalogue that one copy already
// has open: each would write its own table at exit and the last one would
// throw away what was added in the other.
//
// Two locks: one in the data folder, which copies on other computers sharing
// the folder see too, and one in this user's runtime (or temporary) folder,
// named after the data folder's path, which copies on this computer see also
// where the data folder takes no new file. Where it takes none, a third one
// of that name in the user's application data folder keeps copies apart
// also where the runtime or temporary folder takes no lock either.
class CatalogueLock
{
public:
    explicit CatalogueLock(const QString &dataFolder);
    ~CatalogueLock();

    CatalogueLock(const CatalogueLock &) = delete;
    CatalogueLock &operator=(const CatalogueLock &) = delete;

    // False only when another running copy on this computer holds the
    // folder. A copy running on another computer (the folder shared or
    // synced) does not keep this one out: both merge what the other wrote;
    // sharedWith() names that computer. What a copy that
    // no longer runs left behind is taken over or, where it cannot be removed,
    // passed by; a place that takes no lock file is used without one.
    bool take();
    // Whether this run holds the lock in the data folder itself.
    bool holdsFolder() const;
    // When the copy whose lock this run took over had taken it: a copy that
    // did not end regularly (killed, a power cut) left it. Invalid when there
    // was none.
    QDateTime cutRunSince() const { return m_cutRunSince; }
    // The other computer whose running copy holds the folder; empty: none.
    const QString &sharedWith() const { return m_sharedWith; }
    // Makes the lock in the folder new, so copies on other computers see
    // that this one still runs (see kLockRefreshMs).
    void refresh();
    // The process id of the copy that holds the folder, 0 when unknown.
    qint64 holder() const;

    static QString fileName();
    // The lock outside the folder; empty when this user has no place for it.
    static QString outsidePath(const QString &dataFolder);
    // The lock in the application data folder, for a folder that takes no
    // lock file.
    static QString userFolderPath(const QString &dataFolder);

private:
    QLockFile m_inside;
    std::unique_ptr<QLockFile> m_outside;
    std::unique_ptr<QLockFile> m_inUserFolder;
    const QLockFile *m_heldElsewhere = nullptr;
    QDateTime m_cutRunSince;
    QString m_sharedWith;
};
