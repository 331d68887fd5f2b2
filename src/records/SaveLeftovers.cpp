#include "SaveLeftovers.h"

#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QStringList removeSaveLeftovers(const QString &folder, const QStringList &fileNames,
                                const QDateTime &runSince)
{
    QStringList prefixes;
    for (const QString &name : fileNames)
        prefixes << QRegularExpression::escape(SafeFile::temporaryPrefix(name));
    // QTemporaryFile puts six letters or digits in place of "XXXXXX".
    const QRegularExpression leftover(u"\\A(?:%1)[A-Za-z0-9]{6}\\z"_s.arg(prefixes.join(u'|')));

    QStringList removed;
    // Links are no leftover of a save, whatever they point to.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (!leftover.match(entry.fileName()).hasMatch() || !entry.isFile() || entry.isSymLink())
            continue;
        // FAT keeps times to 2 seconds: a save made at once after the start.
        if (entry.lastModified() < runSince.addSecs(-2))
            continue; // from before that run: not its save's
        if (QFile::remove(entry.filePath()))
            removed << entry.fileName();
    }
    return removed;
}
