#include "SafeFile.h"

#include "FileError.h"
#include "RegularFile.h"
#include "WriteFailure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <io.h>
#else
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

// A renamed file survives a power cut only once its folder is on the disk too.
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

} // namespace

bool writeAndSync(QFileDevice &file, QByteArrayView bytes)
{
    return file.write(bytes.data(), bytes.size()) == bytes.size() && syncToDisk(file);
}

namespace {

[[noreturn]] void fail(const QString &path, const QFileDevice &file, int systemError, qint64 needed)
{
    throw FileError(path,
                    WriteFailure::reason(systemError, folderOf(path), needed, file.errorString()));
}

// The usual way: a temporary file beside the target, synced, then renamed
// over it. Returns false, touching nothing, when the folder takes no new file.
bool replaceByNewFile(const QString &path, const QByteArray &bytes, QString *openFailure,
                      int *openError)
{
    QSaveFile file(path);
    // Unbuffered: a write the disk cannot hold fails at write(), not later
    // inside commit() after the empty file has already replaced the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *openError = WriteFailure::lastSystemError();
        *openFailure = file.errorString();
        return false;
    }
    if (!writeAndSync(file, bytes)) {
        const int error = WriteFailure::lastSystemError();
        file.cancelWriting();
        fail(path, file, error, bytes.size());
    }
    if (!file.commit()) {
        const int error = WriteFailure::lastSystemError();
        fail(path, file, error, bytes.size());
    }
    syncFolder(folderOf(path));
    return true;
}

// The first line of an in-place backup: what the new content will be, so a
// run that finds the backup can tell a finished write from a cut one.
QByteArray backupHeader(const QByteArray &newBytes)
{
    return "Lendora in-place write 1 " + QByteArray::number(newBytes.size()) + ' ' +
           QCryptographicHash::hash(newBytes, QCryptographicHash::Sha1).toHex() + '\n';
}

// Writes bytes over the file's own content, never cutting it shorter before
// the new bytes are on the disk: the part beyond the old end goes first, so a
// disk too full to hold it fails before an old byte is touched.
bool overwrite(QFile &file, const QByteArray &bytes, int *error)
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

void writeInPlace(const QString &path, const QByteArray &bytes, const QString &openFailure)
{
    QFile target(path);
    if (!target.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw FileError(path, openFailure.isEmpty() ? target.errorString() : openFailure);
    const QByteArray old = readWhole(target);
    if (target.error() != QFileDevice::NoError)
        throw FileError(path, target.errorString());
    if (old == bytes)
        return;

    // The old bytes first go where a new file can always be made.
    const QString backupPath = inPlaceBackupPath(path);
    QDir().mkpath(folderOf(backupPath));
    QString backupFailure;
    int backupError = 0;
    if (!replaceByNewFile(backupPath, backupHeader(bytes) + old, &backupFailure, &backupError))
        throw FileError(path, u"Папка не принимает новых файлов, а копию прежнего содержимого "
                              u"негде сохранить (%1)."_s.arg(backupFailure));

    int error = 0;
    if (overwrite(target, bytes, &error)) {
        QFile::remove(backupPath);
        return;
    }
    const QString reason = WriteFailure::reason(error, folderOf(path), bytes.size() - old.size(),
                                                target.errorString());
    int restoreError = 0;
    if (overwrite(target, old, &restoreError))
        QFile::remove(backupPath);
    // Otherwise the backup stays, and the next run puts the old bytes back.
    throw FileError(path, reason);
}

} // namespace

void syncFolderOf(const QString &path)
{
    syncFolder(folderOf(path));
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

QString inPlaceBackupPath(const QString &path)
{
    return userPlaceFor(path, u"unfinished"_s);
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
        writeInPlace(path, bytes, QString());
        return;
    }
#endif
    QString openFailure;
    int openError = 0;
    if (replaceByNewFile(path, bytes, &openFailure, &openError)) {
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
        writeInPlace(path, bytes, openFailure);
        return;
    }
    throw FileError(path,
                    WriteFailure::reason(openError, folderOf(path), bytes.size(), openFailure));
}

QString whyNotWritable(const QString &path)
{
    QSaveFile probe(path);
    if (probe.open(QIODevice::WriteOnly)) {
        probe.cancelWriting();
        return {};
    }
    const QString reason = probe.errorString();
    if (QFileInfo(path).isFile()) {
        // Written in place then, with its old bytes in the user's folder.
        QFile file(path);
        QSaveFile backup(inPlaceBackupPath(path));
        QDir().mkpath(folderOf(backup.fileName()));
        if (file.open(QIODevice::ReadWrite) && backup.open(QIODevice::WriteOnly)) {
            backup.cancelWriting();
            return {};
        }
    }
    return reason;
}

bool recoverUnfinished(const QString &path)
{
    const QString backupPath = inPlaceBackupPath(path);
    QFile backup(backupPath);
    if (!backup.open(QIODevice::ReadOnly))
        return false;
    requireRegularFile(path);
    const QByteArray header = backup.readLine();
    const QByteArray old = backup.readAll();
    const QList<QByteArray> words = header.trimmed().split(' ');
    backup.close();

    QFile target(path);
    if (!target.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw FileError(path, target.errorString());
    const QByteArray now = readWhole(target);
    const bool finished =
        words.size() == 6 && words[4].toLongLong() == now.size() &&
        QCryptographicHash::hash(now, QCryptographicHash::Sha1).toHex() == words[5];
    if (finished) {
        QFile::remove(backupPath);
        return false;
    }
    int error = 0;
    if (!overwrite(target, old, &error))
        throw FileError(
            path, WriteFailure::reason(error, folderOf(path), old.size(), target.errorString()));
    QFile::remove(backupPath);
    return true;
}

} // namespace SafeFile
