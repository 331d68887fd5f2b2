#include "SafeFile.h"

#include "FileError.h"
#include "RegularFile.h"
#include "RescueCopy.h"
#include "WriteFailure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace SafeFile {

namespace {

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Asks the system to put the file's bytes on the disk itself, not only in its
// cache; false when the disk refuses them (a full disk can show only here).
bool syncToDisk(QFileDevice &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// A new name in a folder survives a power cut only once the folder is on the
// disk too. Windows' file systems keep names with the file: nothing to do.
void syncFolder(const QString &folder)
{
#ifndef Q_OS_WIN
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
#else
    Q_UNUSED(folder);
#endif
}

// Fails a write of the data file at path through file (the data file itself,
// or the new file to take its place).
[[noreturn]] void fail(const QString &path, const QFileDevice &file, int systemError, qint64 needed)
{
    throw FileError(WriteFailure::problem(
        systemError, path, needed,
        file.error() == QFileDevice::NoError ? QString() : file.errorString()));
}

#ifdef Q_OS_WIN
constexpr int kAccessDenied = ERROR_ACCESS_DENIED;
#else
constexpr int kAccessDenied = EACCES;
#endif

// Puts the finished temporary file in path's place, replacing what is there
// in one step.
bool replaceWith(const QString &temporary, const QString &path)
{
#ifdef Q_OS_WIN
    const std::wstring from = QDir::toNativeSeparators(temporary).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(path).toStdWString();
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return ::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(path).constData()) == 0;
#endif
}

// The new file gets the old one's permissions, or a new file's.
void givePermissions(QFileDevice &file, const QString &path)
{
#ifndef Q_OS_WIN
    struct stat old = {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(path).constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(file.handle(), mode);
#else
    Q_UNUSED(file);
    Q_UNUSED(path);
#endif
}

// A new temporary file of this program beside path, open for writing; false,
// with the system's reason, when the folder takes none. (A QTemporaryFile
// stays open after close(), and Windows renames no open file.)
bool openTemporary(QFile &file, const QString &path, QString *failure, int *error)
{
    static constexpr QLatin1StringView kLetters{
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"};
    const QString stem = folderOf(path) + u'/' + temporaryPrefix(QFileInfo(path).fileName());
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = stem;
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(kLetters.size()))];
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        *error = WriteFailure::lastSystemError();
        *failure = file.errorString();
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return false; // no name taken by chance: the folder takes no new file
    }
    return false;
}

// The file a link at path leads to, through every link, even where there is
// none yet: a data file that is a link is written where it leads.
QString linkTarget(const QString &path)
{
    QFileInfo entry(path);
    for (int depth = 0; depth < 128 && entry.isSymLink(); ++depth)
        entry.setFile(entry.symLinkTarget());
    return entry.isSymLink() ? path : entry.filePath();
}

// Why no new file could be made for a write: the system's error and words,
// or a file its owner made read-only.
struct OpenFailure
{
    int error = 0;
    QString systemText;
    bool readOnly = false;

    // Why the write fails, needed bytes short of its end.
    FileProblem problem(const QString &path, qint64 needed) const
    {
        return WriteFailure::problem(error, path, needed, systemText);
    }
    // Why the file cannot be opened to be written in place instead either.
    FileProblem inPlaceProblem(const QString &path) const
    {
        return readOnly ? WriteFailure::problem(error, path, 0, {})
                        : FileProblem::system(path, systemText);
    }
};

// The usual way: a temporary file beside the target, synced, then renamed
// over it. Returns false, touching nothing, when the folder takes no new file
// (or the file is read-only): openFailure says why.
bool replaceByNewFile(const QString &linkPath, const QByteArray &bytes, OpenFailure *openFailure)
{
    const QString path = linkTarget(linkPath);
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable()) {
        // A file its owner made read-only is not replaced behind their back.
        openFailure->error = kAccessDenied;
        openFailure->readOnly = true;
        return false;
    }
    QFile file;
    if (!openTemporary(file, path, &openFailure->systemText, &openFailure->error))
        return false;
    auto removeTemporary = qScopeGuard([&file] { file.remove(); });
    givePermissions(file, path);
    if (!writeAndSync(file, bytes)) {
        const int error = WriteFailure::lastSystemError();
        fail(path, file, error, bytes.size());
    }
    file.close(); // Windows renames no open file
    if (!replaceWith(file.fileName(), path)) {
        const int error = WriteFailure::lastSystemError();
        fail(path, file, error, bytes.size());
    }
    removeTemporary.dismiss(); // it is the data file now
    syncFolder(folderOf(path));
    return true;
}

// The bool form of overwrite(): the system's error in *error on failure.
bool overwriteBytes(QFile &file, const QByteArray &bytes, int *error)
{
    const qint64 oldSize = file.size();
    const qint64 common = std::min<qint64>(oldSize, bytes.size());
    if (bytes.size() > oldSize) {
        if (!file.seek(oldSize) || !writeAndSync(file, QByteArrayView(bytes).sliced(oldSize))) {
            *error = WriteFailure::lastSystemError();
            file.resize(oldSize);
            return false;
        }
    }
    if (!file.seek(0) || file.write(bytes.constData(), common) != common ||
        !file.resize(bytes.size()) || !syncToDisk(file)) {
        *error = WriteFailure::lastSystemError();
        return false;
    }
    return true;
}

QByteArray readWhole(QFile &file)
{
    file.seek(0);
    QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? bytes : QByteArray();
}

void writeInPlace(const QString &path, const QByteArray &bytes, const OpenFailure *openFailure)
{
    QFile target(path);
    if (!target.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw FileError(openFailure ? openFailure->inPlaceProblem(path)
                                    : FileProblem::system(path, target.errorString()));
    const QByteArray old = readWhole(target);
    if (target.error() != QFileDevice::NoError)
        throw FileError(path, target.errorString());
    if (old == bytes)
        return;

    // Both contents first go where a new file can always be made.
    RescueCopy::make(path, old, bytes);
    int error = 0;
    if (overwriteBytes(target, bytes, &error)) {
        RescueCopy::remove(path);
        return;
    }
    const FileProblem problem = WriteFailure::problem(target, error, bytes.size() - old.size());
    int restoreError = 0;
    if (overwriteBytes(target, old, &restoreError))
        RescueCopy::remove(path);
    // Otherwise the copy stays, and the next run puts the old bytes back.
    throw FileError(problem);
}

} // namespace

bool writeAndSync(QFileDevice &file, QByteArrayView bytes)
{
    return file.write(bytes.data(), bytes.size()) == bytes.size() && syncToDisk(file);
}

void overwrite(QFile &file, const QString &path, const QByteArray &bytes)
{
    int error = 0;
    if (!overwriteBytes(file, bytes, &error))
        fail(path, file, error, bytes.size() - file.size());
}

QString temporaryPrefix(const QString &fileName)
{
    return fileName + u".Lendora-temp-"_s;
}

void syncFolderOf(const QString &path)
{
    syncFolder(folderOf(path));
}

bool makeFolders(const QString &folder)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    if (info.isDir())
        return true;
    const QString parent = info.path();
    if (parent == info.filePath() || !makeFolders(parent))
        return false;
    // For this user alone, as everything kept in the application data folder.
    if (!QDir().mkdir(info.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QFileInfo(info.filePath()).isDir(); // another copy made it meanwhile
    syncFolder(parent);
    return true;
}

QString userPlaceFor(const QString &path, const QString &folder, const QString &suffix)
{
    // Named by where the data file is, its folder's links resolved.
    const QFileInfo info(path);
    QString where = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (where.isEmpty())
        where = info.absolutePath();
    const QByteArray key =
        QCryptographicHash::hash(where.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u'/' + folder +
           u'/' + QString::fromLatin1(key) + u'-' + info.fileName() + suffix;
}

void writeNewFile(const QString &path, const QByteArray &bytes)
{
    OpenFailure openFailure;
    if (!replaceByNewFile(path, bytes, &openFailure))
        throw FileError(openFailure.problem(path, bytes.size()));
}

void write(const QString &path, const QByteArray &bytes)
{
    requireRegularFile(path);
#ifndef Q_OS_WIN
    // A new file would leave the file's other names (hard links) with the old
    // content; one written in place keeps them. And a new file belongs to the
    // writer: written by root it would lock its owner out.
    struct stat old = {};
    const bool existed =
        ::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (existed && old.st_nlink > 1) {
        writeInPlace(path, bytes, nullptr);
        return;
    }
#endif
    OpenFailure openFailure;
    if (replaceByNewFile(path, bytes, &openFailure)) {
#ifndef Q_OS_WIN
        // The owner back where root wrote; the group back wherever the writer
        // belongs to it (a user may not give a file away, but may regroup it).
        if (existed) {
            const QByteArray name = QFile::encodeName(path);
            [[maybe_unused]] int kept = ::chown(name.constData(), uid_t(-1), old.st_gid);
            if (old.st_uid != ::geteuid())
                kept = ::chown(name.constData(), old.st_uid, gid_t(-1));
        }
#endif
        return;
    }
    if (QFileInfo(path).isFile()) {
        writeInPlace(path, bytes, &openFailure);
        return;
    }
    throw FileError(openFailure.problem(path, bytes.size()));
}

std::optional<FileProblem> whyNotWritable(const QString &path)
{
    std::optional<FileProblem> problem;
    QString systemText;
    int error = 0;
    QFile probe;
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable()) {
        problem = WriteFailure::problem(kAccessDenied, path, 0, {});
    } else if (openTemporary(probe, path, &systemText, &error)) {
        probe.remove();
        // The file itself must let go of its place too: on Windows another
        // program can hold it open against writing while it may be read.
        QFile held(path);
        if (!existing.isFile() || held.open(QIODevice::ReadWrite))
            return std::nullopt;
        return WriteFailure::problem(WriteFailure::lastSystemError(), path, 0, held.errorString());
    } else {
        problem = WriteFailure::problem(error, path, 0, systemText);
    }
    QFile file(path);
    if (existing.isFile() && file.open(QIODevice::ReadWrite)) {
        // Written in place then, with both contents in the user's folder.
        const QString copyPath = RescueCopy::pathFor(path);
        QFile copy;
        QString copyFailure;
        int copyError = 0;
        if (!makeFolders(folderOf(copyPath)))
            copyError = WriteFailure::lastSystemError();
        else if (openTemporary(copy, copyPath, &copyFailure, &copyError)) {
            copy.remove();
            return std::nullopt;
        }
        // The file itself may be written: what is missing is the place for
        // the copy of its old content.
        FileProblem noCopy = FileProblem::of(path, FileProblem::Cause::NoPlaceForCopy);
        noCopy.inner = std::make_shared<const FileProblem>(
            WriteFailure::problem(copyError, folderOf(copyPath), 0, copyFailure));
        return noCopy;
    }
    return problem;
}

} // namespace SafeFile
