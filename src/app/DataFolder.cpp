#include "DataFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

QString DataFolder(const QString &executablePath)
{
    QString folder = QFileInfo(executablePath).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/'; // the root folder already ends with one
    return folder;
}

#ifdef Q_OS_LINUX
namespace {

// The executable's folder as the bytes the system names it by.
QByteArray executableFolderBytes()
{
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
    if (length <= 0 || length >= path.size())
        return {};
    path.truncate(length);
    return path.left(path.lastIndexOf('/') + 1);
}

} // namespace
#endif

std::optional<QString> findDataFolder()
{
#ifdef Q_OS_LINUX
    // A folder name that is not valid in the system's encoding (byte 0xFF from
    // an old archive, say) cannot be carried by a QString: Qt reports no path
    // at all. Then the run reaches that folder through a descriptor held open
    // for the whole run, which has a name any QString can carry.
    const QByteArray folder = executableFolderBytes();
    if (!folder.isEmpty()) {
        const QString name = QFile::decodeName(folder);
        if (QFile::encodeName(name) == folder)
            return name;
        const int descriptor = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return std::nullopt;
        return u"/proc/self/fd/%1/"_s.arg(descriptor);
    }
#endif
    const QString executable = QCoreApplication::applicationFilePath();
    if (executable.isEmpty())
        return std::nullopt;
    return DataFolder(executable);
}
