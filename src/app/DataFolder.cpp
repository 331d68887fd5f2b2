#include "DataFolder.h"

#include "OwnFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

#ifdef Q_OS_LINUX
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

QString folderOfExecutable(const QString &executablePath)
{
    QString folder = QFileInfo(executablePath).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/'; // the root folder already ends with one
    return folder;
}

namespace {

#ifdef Q_OS_LINUX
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
#endif

// The executable's folder, or nothing when it cannot be found.
std::optional<QString> programFolder()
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
    return folderOfExecutable(executable);
}

// Whether this user has a home folder for the data folder to be in. Qt takes
// the root folder for a home it cannot find; nothing is made there.
bool hasHome()
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        return true;
    return !qEnvironmentVariableIsEmpty("HOME") && QFileInfo(QDir::homePath()).isDir();
#else
    return !QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).isEmpty();
#endif
}

// Makes folder and the folders above it that are missing, each for this user
// alone and named on the disk before anything is written into it; returns
// why it could not, nothing when the folder is there.
std::optional<DataFolderProblem> makeFolder(const QString &folder)
{
    using Cause = DataFolderProblem::Cause;
    const QFileInfo info(folder);
    if (info.isDir())
        return std::nullopt;
    if (info.exists() || info.isSymLink())
        return DataFolderProblem{Cause::FileInPlace, {}, folder, {}};
    const QString parent = info.absolutePath();
    if (parent == folder)
        return DataFolderProblem{Cause::Unreachable, {}, folder, {}};
    if (std::optional<DataFolderProblem> problem = makeFolder(parent))
        return problem;
    if (const std::optional<FileProblem> refused = makeOwnFolder(folder))
        return DataFolderProblem{Cause::NotMade, {}, folder, refused};
    return std::nullopt;
}

} // namespace

FoundDataFolder userDataFolder()
{
    const QString folder =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    if (!hasHome() || !QDir::isAbsolutePath(folder))
        return {{}, DataFolderProblem{DataFolderProblem::Cause::NoHome, {}, {}, {}}};
    if (std::optional<DataFolderProblem> problem = makeFolder(folder)) {
        problem->dataFolder = folder;
        return {{}, problem};
    }
    return {folder + u'/', {}};
}

FoundDataFolder findDataFolder(DataPlace place)
{
    if (place == DataPlace::UserFolder)
        return userDataFolder();
    if (const std::optional<QString> folder = programFolder())
        return {*folder, {}};
    return {{}, DataFolderProblem{DataFolderProblem::Cause::ProgramFolderUnknown, {}, {}, {}}};
}
