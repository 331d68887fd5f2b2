#include "StaleLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A lock file holds a few short lines; anything longer is no lock.
constexpr qint64 kLongestLock = 4096;

// What QLockFile writes: process id, program name, computer name, computer id
// and boot id, one per line.
struct LockInfo
{
    qint64 pid = 0;
    QString program;
    QString computer;
    QByteArray computerId;
    QByteArray bootId;
};

std::optional<LockInfo> parseLock(const QByteArray &bytes)
{
    if (bytes.size() > kLongestLock)
        return std::nullopt;
    // Only lines whose break made it count: a lock cut short (a full disk, a
    // power cut while it was written) names only what it holds whole, and a
    // computer id cut in the middle names no other computer.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    auto line = [&lines](qsizetype i) { return i < lines.size() ? lines[i] : QByteArray(); };
    LockInfo info;
    bool ok = false;
    info.pid = line(0).toLongLong(&ok);
    if (!ok || info.pid <= 0)
        return std::nullopt;
    info.program = QString::fromUtf8(line(1));
    info.computer = QString::fromUtf8(line(2));
    info.computerId = line(3);
    info.bootId = line(4);
    return info;
}

// A lock another computer's copy keeps making new: it runs.
bool refreshedLately(const QDateTime &modified)
{
    return modified.isValid() &&
           modified.msecsTo(QDateTime::currentDateTimeUtc()) < 4 * qint64(kLockRefreshMs);
}

bool namesAnotherComputer(const std::optional<LockInfo> &info)
{
    if (!info)
        return false;
    bool other = !info->computer.isEmpty() && info->computer != thisComputer();
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!info->computerId.isEmpty() && !ours.isEmpty())
        other = info->computerId != ours;
    return other;
}

#ifdef Q_OS_UNIX

// Only where the file system has no flock(): whether the lock names another
// running copy of the program, as far as the system lets this user see.
bool namesRunningCopy(const std::optional<LockInfo> &info)
{
    if (!info || info->pid == QCoreApplication::applicationPid())
        return false;
    if (!info->bootId.isEmpty() && info->bootId != QSysInfo::bootUniqueId())
        return false;
    if (::kill(pid_t(info->pid), 0) != 0 && errno == ESRCH)
        return false;
    const QString exe = QFileInfo(u"/proc/%1/exe"_s.arg(info->pid)).symLinkTarget();
    if (exe.isEmpty())
        return true; // alive and not ours to look at: assume the worst
    QString name = QFileInfo(exe).fileName();
    name.remove(u" (deleted)"_s);
    return name == info->program;
}

LockPlace removeEntry(const QByteArray &native, bool folder)
{
    if ((folder ? ::rmdir(native.constData()) : ::unlink(native.constData())) == 0 ||
        errno == ENOENT)
        return LockPlace::Free;
    return LockPlace::Stuck;
}

#endif

} // namespace

LockPlace clearStaleLock(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat entry = {};
    if (::lstat(native.constData(), &entry) != 0)
        return errno == ENOENT ? LockPlace::Free : LockPlace::Stuck;
    // QLockFile makes plain files only; a link, a folder or a pipe is no lock.
    if (!S_ISREG(entry.st_mode))
        return removeEntry(native, S_ISDIR(entry.st_mode));

    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? LockPlace::Free : LockPlace::Stuck;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return LockPlace::Stuck;
    }
    const std::optional<LockInfo> info = parseLock(file.read(kLongestLock + 1));
    if (namesAnotherComputer(info) && refreshedLately(QFileInfo(path).lastModified()))
        return LockPlace::Held;
    // The copy that holds the lock keeps it flock()ed; the lock stays taken
    // here while the leftover is removed, so no copy removes a new one.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return LockPlace::Held;
        if (namesRunningCopy(info)) // a file system without flock()
            return LockPlace::Held;
    }
    struct stat opened = {};
    struct stat now = {};
    if (::fstat(fd, &opened) != 0 || ::lstat(native.constData(), &now) != 0 ||
        opened.st_ino != now.st_ino || opened.st_dev != now.st_dev)
        return LockPlace::Free; // replaced meanwhile: look again
    return removeEntry(native, false);
#else
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return LockPlace::Free;
    if (entry.isSymLink() || !entry.isFile()) {
        if (QFile::remove(path) || QDir().rmdir(path) || !QFileInfo::exists(path))
            return LockPlace::Free;
        return LockPlace::Stuck;
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) &&
        namesAnotherComputer(parseLock(file.read(kLongestLock + 1))) &&
        refreshedLately(entry.lastModified()))
        return LockPlace::Held;
    file.close();
    // The copy that holds the lock keeps it open without delete sharing, so
    // only a leftover can be deleted, whatever process id it names.
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    if (DeleteFileW(native.c_str()))
        return LockPlace::Free;
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
        return LockPlace::Free;
    case ERROR_SHARING_VIOLATION:
        return LockPlace::Held;
    default: // a read-only leftover, or one this user may not delete
        return LockPlace::Stuck;
    }
#endif
}

QString otherComputerHolding(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<LockInfo> info = parseLock(file.read(kLongestLock + 1));
    return namesAnotherComputer(info) ? info->computer : QString();
}

QString thisComputer()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}
