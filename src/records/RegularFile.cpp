#include "RegularFile.h"

#include "FileError.h"
#include "WriteFailure.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Kind = FileProblem::Kind;

// What stands at path when it is no regular file; nothing for a regular file
// or nothing at all.
std::optional<Kind> otherKind(const QString &path)
{
#ifdef Q_OS_UNIX
    // A link that another user put at a data file's name (in a folder that
    // others may write) would have this user read, write or make whatever it
    // leads to: only this user's own links, and root's, are followed.
    struct stat link = {};
    if (::lstat(QFile::encodeName(path).constData(), &link) == 0 && S_ISLNK(link.st_mode) &&
        link.st_uid != ::geteuid() && link.st_uid != 0)
        return Kind::ForeignLink;
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt; // missing, or unreachable: opening it tells why
    if (S_ISREG(status.st_mode))
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        return Kind::Folder;
    if (S_ISFIFO(status.st_mode))
        return Kind::Pipe;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return Kind::Device;
    if (S_ISSOCK(status.st_mode))
        return Kind::Socket;
    return Kind::Special;
#else
    const QFileInfo entry(path);
    if (!entry.exists() || entry.isFile())
        return std::nullopt;
    return entry.isDir() ? Kind::Folder : Kind::Special;
#endif
}

} // namespace

void requireRegularFile(const QString &path)
{
    const std::optional<Kind> kind = otherKind(path);
    if (!kind)
        return;
    FileProblem problem = FileProblem::of(path, FileProblem::Cause::NotRegularFile);
    problem.kind = *kind;
    const QFileInfo entry(path);
    if (entry.isSymLink())
        problem.linkTarget = entry.symLinkTarget();
    throw FileError(problem);
}

std::unique_ptr<QFile> openRegularFile(const QString &path)
{
    requireRegularFile(path);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileError(WriteFailure::readProblem(path, file->errorString()));
    return file;
}

QByteArray readRegularFile(const QString &path)
{
    const std::unique_ptr<QFile> file = openRegularFile(path);
    QByteArray bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        throw FileError(path, file->errorString());
    return bytes;
}
