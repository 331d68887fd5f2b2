#include "RegularFile.h"

#include "FileError.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// What stands at path when it is no regular file, in words; empty for a
// regular file or nothing at all.
QString otherKind(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {}; // missing, or unreachable: opening it tells why
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return u"папка"_s;
    if (S_ISFIFO(status.st_mode))
        return u"именованный канал"_s;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return u"устройство"_s;
    if (S_ISSOCK(status.st_mode))
        return u"сокет"_s;
    return u"особый файл системы"_s;
#else
    const QFileInfo entry(path);
    if (!entry.exists() || entry.isFile())
        return {};
    return entry.isDir() ? u"папка"_s : u"особый файл системы"_s;
#endif
}

} // namespace

void requireRegularFile(const QString &path)
{
    const QString kind = otherKind(path);
    if (kind.isEmpty())
        return;
    QString what = kind;
    const QFileInfo entry(path);
    if (entry.isSymLink())
        what += u" (ссылка на «%1»)"_s.arg(QDir::toNativeSeparators(entry.symLinkTarget()));
    throw FileError(path, u"Это не обычный файл, а %1. Программа такой файл не читает и не "
                          u"перезаписывает."_s.arg(what));
}

std::unique_ptr<QFile> openRegularFile(const QString &path)
{
    requireRegularFile(path);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileError(path, WriteFailure::readReason(path, file->errorString()));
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
