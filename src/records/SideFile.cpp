#include "SideFile.h"

#include "FileError.h"
#include "SafeFile.h"
#include "SideFileRecord.h"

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

QStringList places(const QString &path)
{
    return {QFileInfo(path).absolutePath() + u'/', QDir::homePath() + u'/'};
}

QString placeFor(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    for (const QString &folder : places(path)) {
        const QString side = freePath(folder, name);
        if (!SafeFile::whyNotWritable(side))
            return side;
    }
    return {};
}

QString keep(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    std::optional<FileError> firstFailure;
    for (const QString &folder : places(path)) {
        const QString side = freePath(folder, info.fileName());
        try {
            // Noted first: a side file is offered back only when this
            // program can prove it made it.
            SideFileRecord::note(path, side, bytes);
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
