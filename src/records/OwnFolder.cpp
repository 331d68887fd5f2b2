#include "OwnFolder.h"

#include "SafeFile.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFileInfo>

std::optional<FileProblem> makeOwnFolder(const QString &folder)
{
    if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        const int error = WriteFailure::lastSystemError();
        if (QFileInfo(folder).isDir())
            return std::nullopt; // another copy made it meanwhile
        return WriteFailure::problem(error, QFileInfo(folder).absolutePath(), 0, {});
    }
    SafeFile::syncFolderOf(folder);
    return std::nullopt;
}

bool makeOwnFolders(const QString &folder)
{
    return SafeFile::makeFolders(folder);
}
