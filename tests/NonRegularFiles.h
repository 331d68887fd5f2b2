#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#ifdef Q_OS_UNIX
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// Things that are no regular file, put where a data file belongs: a folder
// everywhere; on Unix also a named pipe, a socket, endless devices and a link
// to a pipe.
//
// A device is a node of the test's own, with the numbers of /dev/zero or
// /dev/urandom, when the test runs as root: a program that wrongly replaced
// it by a regular file would otherwise replace the system's device. Other
// users get a link to the system's device, which they cannot replace.
namespace NonRegularFiles {

struct Kind
{
    QString name;
    QString word; // what the program's message calls it
};

inline QList<Kind> kinds()
{
    QList<Kind> all{{QStringLiteral("folder"), QStringLiteral("папка")}};
#ifdef Q_OS_UNIX
    all.append({QStringLiteral("named pipe"), QStringLiteral("именованный канал")});
    all.append({QStringLiteral("socket"), QStringLiteral("сокет")});
    all.append({QStringLiteral("zero device"), QStringLiteral("устройство")});
    all.append({QStringLiteral("random device"), QStringLiteral("устройство")});
    all.append({QStringLiteral("link to a named pipe"), QStringLiteral("именованный канал")});
#endif
    return all;
}

#ifdef Q_OS_UNIX
inline bool makeDevice(const QString &path, const QString &system, unsigned minor)
{
    if (::geteuid() != 0)
        return QFile::link(system, path);
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

inline bool makeSocket(const QByteArray &native)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(native.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd); // the socket's file stays
    return bound;
}
#endif

inline bool make(const QString &kind, const QString &path)
{
    if (kind == QStringLiteral("folder"))
        return QDir().mkpath(path + QStringLiteral("/inside"));
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    if (kind == QStringLiteral("named pipe"))
        return ::mkfifo(native.constData(), 0644) == 0;
    if (kind == QStringLiteral("socket"))
        return makeSocket(native);
    if (kind == QStringLiteral("zero device"))
        return makeDevice(path, QStringLiteral("/dev/zero"), 5);
    if (kind == QStringLiteral("random device"))
        return makeDevice(path, QStringLiteral("/dev/urandom"), 9);
    if (kind == QStringLiteral("link to a named pipe")) {
        const QString pipe = path + QStringLiteral(".pipe");
        return ::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0 &&
               QFile::link(QFileInfo(pipe).fileName(), path);
    }
#endif
    return false;
}

// What stands at path, as far as a test must see that it was left alone: its
// kind, inode and link target.
inline QByteArray fingerprint(const QString &path)
{
    const QFileInfo entry(path);
    QByteArray print = entry.symLinkTarget().toUtf8();
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return "<missing>";
    print += ' ' + QByteArray::number(status.st_mode, 8) + ' ' + QByteArray::number(status.st_ino);
    if (::stat(QFile::encodeName(path).constData(), &status) == 0)
        print += " -> " + QByteArray::number(status.st_mode, 8);
#else
    if (!entry.exists())
        return "<missing>";
    print += entry.isDir() ? " folder" : " file";
#endif
    return print;
}

} // namespace NonRegularFiles
