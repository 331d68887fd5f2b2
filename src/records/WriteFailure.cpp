#include "WriteFailure.h"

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
        return u"Нет прав на запись."_s;
    case ERROR_WRITE_PROTECT:
        return u"Диск защищён от записи."_s;
    default:
        return {};
    }
#else
    switch (systemError) {
    case EACCES:
    case EPERM:
        return u"Нет прав на запись."_s;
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

QString reason(int systemError, const QString &folder, qint64 needed, const QString &systemText)
{
    if (meansNoSpace(systemError))
        return kNoSpace;
    // The call's own error may already be gone; the disk's free room still tells.
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < needed)
        return kNoSpace;
    const QString known = knownReason(systemError);
    if (!known.isEmpty())
        return known;
    return systemText.isEmpty() ? systemMessage(systemError) : systemText;
}

QString reason(const QFileDevice &file, int systemError, qint64 needed)
{
    return reason(systemError, QFileInfo(file.fileName()).absolutePath(), needed,
                  file.error() == QFileDevice::NoError ? QString() : file.errorString());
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
