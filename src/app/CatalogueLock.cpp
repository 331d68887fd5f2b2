#include "CatalogueLock.h"

using namespace Qt::StringLiterals;

CatalogueLock::CatalogueLock(const QString &dataFolder) : m_file(dataFolder + fileName())
{
    // Only a copy that no longer runs leaves a stale lock, however old the
    // lock of a running copy is.
    m_file.setStaleLockTime(0);
}

QString CatalogueLock::fileName()
{
    return u"Collection.dat.lock"_s;
}

bool CatalogueLock::take()
{
    return m_file.tryLock(0) || m_file.error() != QLockFile::LockFailedError;
}

qint64 CatalogueLock::holder() const
{
    qint64 pid = 0;
    QString host, application;
    return m_file.getLockInfo(&pid, &host, &application) ? pid : 0;
}
