#include "CatalogueLock.h"

#include "DataFiles.h"

#include "OwnFolder.h"
#include "StaleLock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

enum class Outcome
{
    Taken,
    Held,
    Unavailable // no lock file can be made there: the run goes on without it
};

Outcome takeLock(QLockFile &lock)
{
    // Whatever stands in the lock's place is looked at first: QLockFile would
    // read a pipe there forever and keeps a garbled or empty file for good.
    for (int attempt = 0; attempt < 3; ++attempt) {
        switch (clearStaleLock(lock.fileName())) {
        case LockPlace::Held:
            return Outcome::Held;
        case LockPlace::Stuck:
            return Outcome::Unavailable;
        case LockPlace::Free:
            break;
        }
        if (lock.tryLock(0))
            return Outcome::Taken;
        if (lock.error() != QLockFile::LockFailedError)
            return Outcome::Unavailable;
        // Another copy made its lock in between: look at that one.
    }
    return Outcome::Held;
}

// This user's place for the outside lock: the runtime folder where the
// session has one, the temporary folder otherwise.
QString outsideFolder()
{
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty())
            return runtime;
    }
#endif
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

// One name for one folder, however it was reached.
QString lockNameOf(const QString &dataFolder)
{
    const QFileInfo folder(dataFolder);
    QString key = folder.canonicalFilePath();
    if (key.isEmpty())
        key = QDir::cleanPath(folder.absoluteFilePath());
#ifdef Q_OS_WIN
    key = key.toLower(); // one folder, whatever the letters' case
#endif
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    return u"Lendora-"_s + QString::fromLatin1(hash.toHex().left(32)) + u".lock"_s;
}

} // namespace

CatalogueLock::CatalogueLock(const QString &dataFolder) : m_inside(dataFolder + fileName())
{
    // Only a copy that no longer runs leaves a stale lock, however old the
    // lock of a running copy is.
    m_inside.setStaleLockTime(0);
    const QString outside = outsidePath(dataFolder);
    if (!outside.isEmpty()) {
        m_outside = std::make_unique<QLockFile>(outside);
        m_outside->setStaleLockTime(0);
    }
    const QString inUserFolder = userFolderPath(dataFolder);
    if (!inUserFolder.isEmpty()) {
        m_inUserFolder = std::make_unique<QLockFile>(inUserFolder);
        m_inUserFolder->setStaleLockTime(0);
    }
}

CatalogueLock::~CatalogueLock() = default;

QString CatalogueLock::fileName()
{
    return DataFiles::kLock.toString();
}

QString CatalogueLock::outsidePath(const QString &dataFolder)
{
    const QString place = outsideFolder();
    if (place.isEmpty())
        return {};
    return place + u'/' + lockNameOf(dataFolder);
}

QString CatalogueLock::userFolderPath(const QString &dataFolder)
{
    const QString place = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (place.isEmpty())
        return {};
    return place + u"/locks/"_s + lockNameOf(dataFolder);
}

bool CatalogueLock::take()
{
    m_heldElsewhere = nullptr;
    m_sharedWith.clear();
    const QFileInfo before(m_inside.fileName());
    const QDateTime leftSince =
        before.isFile() && !before.isSymLink() ? before.lastModified() : QDateTime();
    const Outcome inside = takeLock(m_inside);
    if (inside == Outcome::Held) {
        // A live copy on another computer shares the folder: both merge.
        m_sharedWith = otherComputerHolding(m_inside.fileName());
        if (m_sharedWith.isEmpty()) {
            m_heldElsewhere = &m_inside;
            return false;
        }
    }
    if (m_outside && takeLock(*m_outside) == Outcome::Held) {
        m_inside.unlock();
        m_heldElsewhere = m_outside.get();
        return false;
    }
    // A folder that takes no lock file: the application data folder, which
    // this user can always write, keeps copies of this computer apart too.
    if (inside == Outcome::Unavailable && m_inUserFolder &&
        makeOwnFolders(QFileInfo(m_inUserFolder->fileName()).path()) &&
        takeLock(*m_inUserFolder) == Outcome::Held) {
        if (m_outside)
            m_outside->unlock();
        m_heldElsewhere = m_inUserFolder.get();
        return false;
    }
    if (m_inside.isLocked())
        m_cutRunSince = leftSince;
    return true;
}

bool CatalogueLock::holdsFolder() const
{
    return m_inside.isLocked();
}

void CatalogueLock::refresh()
{
    if (!m_inside.isLocked())
        return;
    QFile file(m_inside.fileName());
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

qint64 CatalogueLock::holder() const
{
    qint64 pid = 0;
    QString host, application;
    if (m_heldElsewhere && m_heldElsewhere->getLockInfo(&pid, &host, &application))
        return pid;
    return 0;
}
