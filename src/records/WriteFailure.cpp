#include "WriteFailure.h"

#include "FileHolders.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <optional>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace WriteFailure {

namespace {

using Cause = FileProblem::Cause;

FileProblem held(const QString &path)
{
    FileProblem problem = FileProblem::of(path, Cause::HeldByOther);
    problem.holders = FileHolders::namesOf(path);
    return problem;
}

bool meansNoSpace(int systemError)
{
#ifdef Q_OS_WIN
    return systemError == ERROR_DISK_FULL || systemError == ERROR_HANDLE_DISK_FULL;
#else
    return systemError == ENOSPC || systemError == EDQUOT;
#endif
}

std::optional<Cause> knownCause(int systemError)
{
#ifdef Q_OS_WIN
    switch (systemError) {
    case ERROR_ACCESS_DENIED:
        return Cause::NoRights;
    case ERROR_WRITE_PROTECT:
        return Cause::WriteProtected;
    default:
        return std::nullopt;
    }
#else
    switch (systemError) {
    case EACCES:
    case EPERM:
        return Cause::NoRights;
    case EROFS:
        return Cause::ReadOnlyDisk;
    case EIO:
        return Cause::DiskFailure;
    default:
        return std::nullopt;
    }
#endif
}

} // namespace

int lastSystemError()
{
#ifdef Q_OS_WIN
    return int(GetLastError());
#else
    return errno;
#endif
}

FileProblem problem(int systemError, const QString &path, qint64 needed, const QString &systemText)
{
    // What stands in the way now comes first: the call may say "access
    // denied" for a file that another program holds.
    if (FileHolders::holdOpen(path, FileHolders::Use::Replacing))
        return held(path);
    if (meansNoSpace(systemError))
        return FileProblem::of(path, Cause::NoSpace);
    // The call's own error may already be gone; the disk's free room still tells.
    const QFileInfo file(path);
    const QStorageInfo storage(file.isDir() ? path : file.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < needed)
        return FileProblem::of(path, Cause::NoSpace);
    if (const std::optional<Cause> known = knownCause(systemError))
        return FileProblem::of(path, *known);
    return FileProblem::system(path,
                               systemText.isEmpty() ? systemMessage(systemError) : systemText);
}

FileProblem problem(const QFileDevice &file, int systemError, qint64 needed)
{
    return problem(systemError, file.fileName(), needed,
                   file.error() == QFileDevice::NoError ? QString() : file.errorString());
}

FileProblem readProblem(const QString &path, const QString &systemText)
{
    if (FileHolders::holdOpen(path, FileHolders::Use::Reading))
        return held(path);
    return FileProblem::system(path, systemText);
}

QString systemMessage(int systemError)
{
#ifdef Q_OS_WIN
    const std::string text = std::system_category().message(systemError);
#else
    const std::string text = std::generic_category().message(systemError);
#endif
    return QString::fromLocal8Bit(text).trimmed();
}

} // namespace WriteFailure
