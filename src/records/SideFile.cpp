#include "SideFile.h"

#include "FileError.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace SideFile {

QString freePath(const QString &folder, const QString &fileName)
{
    const QFileInfo name(fileName);
    const QString base = name.completeBaseName();
    const QString suffix = name.suffix().isEmpty() ? QString() : u'.' + name.suffix();
    for (int n = 1;; ++n) {
        const QString path = folder + u"%1-%2%3"_s.arg(base).arg(n).arg(suffix);
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
}

QString keep(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    std::optional<FileError> firstFailure;
    for (const QString &folder : {info.absolutePath() + u'/', QDir::homePath() + u'/'}) {
        const QString side = freePath(folder, info.fileName());
        try {
            SafeFile::write(side, bytes);
            return side;
        } catch (const FileError &error) {
            if (!firstFailure)
                firstFailure = error;
        }
    }
    throw *firstFailure;
}

} // namespace SideFile
