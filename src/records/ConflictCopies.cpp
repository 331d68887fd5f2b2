#include "ConflictCopies.h"

#include "RescuedCopies.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace ConflictCopies {

bool isCopyOf(const QString &fileName, const QString &dataName)
{
    const QFileInfo data(dataName);
    const QString stem = QRegularExpression::escape(data.completeBaseName());
    const QString suffix = QRegularExpression::escape(data.suffix());
    const QString pattern =
        u"^%1(?:"
        // Syncthing: the date, the time and the first characters of the device's id.
        u"\\.sync-conflict-\\d{8}-\\d{6}-[A-Z0-9]+"
        // Nextcloud and ownCloud, the user's name before the date where given.
        u"| \\(conflicted copy (?:[^()]* )?\\d{4}-\\d{2}-\\d{2} \\d{6}\\)"
        u"|_conflict-\\d{8}-\\d{6}"
        // Dropbox: whose copy, the day, and a number when there are more.
        u"| \\([^()]+'s conflicted copy \\d{4}-\\d{2}-\\d{2}(?: \\(\\d+\\))?\\)"
        u")\\.%2$"_s.arg(stem, suffix);
    const QRegularExpression copy(pattern, QRegularExpression::CaseInsensitiveOption);
    return copy.match(fileName).hasMatch();
}

QStringList of(const QString &dataPath)
{
    const QFileInfo data(dataPath);
    QStringList copies;
    // Oldest first: the merges then come in the order the versions were made.
    const QFileInfoList candidates =
        QDir(data.absolutePath())
            .entryInfoList({data.completeBaseName() + u"*"_s}, QDir::Files | QDir::Hidden,
                           QDir::Time | QDir::Reversed | QDir::IgnoreCase);
    for (const QFileInfo &candidate : candidates) {
        if (isCopyOf(candidate.fileName(), data.fileName()))
            copies << candidate.filePath();
    }
    return copies;
}

QString putAwayFolder(const QString &dataPath)
{
    return QFileInfo(SafeFile::userPlaceFor(dataPath, u"conflict-copies"_s)).absolutePath();
}

QString putAway(const QString &dataPath, const QString &copyPath)
{
    return RescuedCopies::moveInto(putAwayFolder(dataPath), dataPath, copyPath);
}

} // namespace ConflictCopies
