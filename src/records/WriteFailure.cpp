#include "WriteFailure.h"

#include "FileHolders.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace WriteFailure {

namespace {

const QString kNoSpace = u"На диске не хватает места."_s;
const QString kNoRights = u"Нет прав на запись."_s;

// Names the programs when the system can tell which.
QString heldReason(const QString &path)
{
    const QStringList names = FileHolders::namesOf(path);
    if (names.isEmpty())
        return u"Файл занят другой программой."_s;
    return u"Файл занят другой программой («%1»)."_s.arg(names.join(u"», «"_s));
}

bool meansNoSpace(int systemError)
{
#ifdef Q_OS_WIN
    return systemError == ERROR_DISK_FULL || systemError == ERROR_HANDLE_DISK_FULL;
#else
    return systemError == ENOSPC || systemError == EDQUOT;
#endif
}

QString knownReason(int systemError)
{
#ifdef Q_OS_WIN
    switch (systemError) {
    case ERROR_ACCESS_DENIED:
        return kNoRights;
    case ERROR_WRITE_PROTECT:
        return u"Диск защищён от записи."_s;
    default:
        return {};
    }
#else
    switch (systemError) {
    case EACCES:
    case EPERM:
        return kNoRights;
    case EROFS:
        return u"Диск доступен только для чтения."_s;
    case EIO:
        return u"Ошибка ввода-вывода на диске."_s;
    default:
        return {};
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

QString reason(int systemError, const QString &path, qint64 needed, const QString &systemText)
{
    // What stands in the way now comes first: the call may say "access
    // denied" for a file that another program holds.
    if (FileHolders::holdOpen(path, FileHolders::Use::Replacing))
        return heldReason(path);
    if (meansNoSpace(systemError))
        return kNoSpace;
    // The call's own error may already be gone; the disk's free room still tells.
    const QFileInfo file(path);
    const QStorageInfo storage(file.isDir() ? path : file.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < needed)
        return kNoSpace;
    const QString known = knownReason(systemError);
    if (!known.isEmpty())
        return known;
    return asSentence(systemText.isEmpty() ? systemMessage(systemError) : systemText, path);
}

QString reason(const QFileDevice &file, int systemError, qint64 needed)
{
    return reason(systemError, file.fileName(), needed,
                  file.error() == QFileDevice::NoError ? QString() : file.errorString());
}

QString readReason(const QString &path, const QString &systemText)
{
    if (FileHolders::holdOpen(path, FileHolders::Use::Reading))
        return heldReason(path);
    return asSentence(systemText, path);
}

QString asSentence(QString text, const QString &path)
{
    text = text.trimmed();
    if (!path.isEmpty())
        text.replace(QDir::fromNativeSeparators(path), QDir::toNativeSeparators(path));
    if (text.isEmpty())
        return text;
    text[0] = text[0].toUpper();
    if (!u".!?…"_s.contains(text.back()))
        text += u'.';
    return text;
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
