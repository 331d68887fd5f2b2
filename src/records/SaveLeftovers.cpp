#include "SaveLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

bool readsAsWord(QStringView letters)
{
    const QString rest = letters.sliced(1).toString();
    return letters == letters.toString().toLower() || letters == letters.toString().toUpper() ||
           (letters.front().isUpper() && rest == rest.toLower());
}

} // namespace

QStringList removeSaveLeftovers(const QString &folder, const QStringList &fileNames)
{
    QStringList escaped;
    for (const QString &name : fileNames)
        escaped << QRegularExpression::escape(name);
    // QTemporaryFile replaces its template's "XXXXXX" by six of A-Z and a-z.
    const QRegularExpression leftover(u"\\A(?:%1)\\.([A-Za-z]{6})\\z"_s.arg(escaped.join(u'|')));

    QStringList removed;
    // Links are no leftover of a save, whatever they point to.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = leftover.match(entry.fileName());
        if (!match.hasMatch() || readsAsWord(match.capturedView(1)) || !entry.isFile() ||
            entry.isSymLink())
            continue;
        if (QFile::remove(entry.filePath()))
            removed << entry.fileName();
    }
    return removed;
}
