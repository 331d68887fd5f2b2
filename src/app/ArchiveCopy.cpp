#include "ArchiveCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Windows: "Temp1_Lendora-1.0-windows-x64.zip"; 7-Zip: "7zO4C1D2E3F";
// WinRAR: "Rar$EXa1234.5678".
bool namedByArchiver(const QString &name)
{
    static const QRegularExpression kNames(
        uR"(^(Temp\d+_.+\.(zip|7z|rar|tar|tgz|gz|bz2|xz)|7zO[0-9A-F]+|Rar\$EX[a-z]{0,2}\d+(\.\d+)?)$)"_s,
        QRegularExpression::CaseInsensitiveOption);
    return kNames.match(name).hasMatch();
}

// The folder's path with its links resolved, in Qt's form, ending with "/".
QString resolved(const QString &folder)
{
    QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return path.endsWith(u'/') ? path : path + u'/';
}

} // namespace

QString archiveCopyFolder(const QString &dataFolder, const QString &tempFolder)
{
    if (tempFolder.isEmpty())
        return {};
    const QString temp = resolved(tempFolder);
    const QString data = resolved(dataFolder);
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity names = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity names = Qt::CaseSensitive;
#endif
    if (data.size() <= temp.size() || !data.startsWith(temp, names))
        return {};
    const QString first = data.mid(temp.size()).section(u'/', 0, 0);
    return namedByArchiver(first) ? temp + first : QString();
}
