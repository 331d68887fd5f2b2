#include "RescuedCopies.h"

#include "CollectionFile.h"
#include "DataFiles.h"
#include "DiscList.h"
#include "FileError.h"
#include "LineFile.h"
#include "RegularFile.h"
#include "SafeFile.h"
#include "SideFile.h"
#include "SideFileRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace RescuedCopies {

namespace {

// Counts the values to be matched; take() matches one of them.
class Matcher
{
public:
    void add(const QString &value) { ++m_count[value]; }
    bool take(const QString &value)
    {
        const auto it = m_count.find(value);
        if (it == m_count.end() || it.value() == 0)
            return false;
        --it.value();
        return true;
    }

private:
    QHash<QString, qsizetype> m_count;
};

// A disc as one text: no value holds the separator.
QString keyOf(const DiscList &list, int row)
{
    QString key;
    for (int column = 0; column < DiscList::ColumnCount; ++column) {
        if (column > 0)
            key += DataFiles::kSeparator;
        key += list.value(row, column);
    }
    return key;
}

} // namespace

bool mayHave(const QString &dataPath)
{
    return SideFileRecord::any(dataPath);
}

QList<Discs> discsMissingFrom(const QString &cataloguePath, const DiscList &list,
                              const QList<SideFileRecord::Entry> &notedBefore)
{
    const QList<SideFileRecord::Found> copies = SideFileRecord::found(cataloguePath, notedBefore);
    if (copies.isEmpty())
        return {};
    Matcher catalogue;
    for (int row = 0; row < list.count(); ++row)
        catalogue.add(keyOf(list, row));
    QList<Discs> result;
    for (const SideFileRecord::Found &copy : copies) {
        DiscList rows;
        CollectionFile::readText(LineFile::decode(copy.bytes), rows);
        Matcher unmatched = catalogue; // each copy against the whole catalogue
        Discs discs{copy.path, {}};
        for (int row = 0; row < rows.count(); ++row) {
            if (!unmatched.take(keyOf(rows, row)))
                discs.missing << rows.entry(row);
        }
        result << discs;
    }
    return result;
}

QList<Entries> entriesMissingFrom(const QString &listPath, const QStringList &entries,
                                  const QList<SideFileRecord::Entry> &notedBefore)
{
    const QList<SideFileRecord::Found> copies = SideFileRecord::found(listPath, notedBefore);
    if (copies.isEmpty())
        return {};
    Matcher list;
    for (const QString &entry : entries)
        list.add(entry);
    QList<Entries> result;
    for (const SideFileRecord::Found &copy : copies) {
        Matcher unmatched = list;
        Entries found{copy.path, {}};
        for (const QString &entry : LineFile::splitLines(LineFile::decode(copy.bytes))) {
            if (!unmatched.take(entry))
                found.missing << entry;
        }
        result << found;
    }
    return result;
}

QString putAwayFolder(const QString &dataPath)
{
    return QFileInfo(SafeFile::userPlaceFor(dataPath, u"taken-in"_s)).absolutePath();
}

QString putAway(const QString &dataPath, const QString &sidePath)
{
    SideFileRecord::forget(dataPath, sidePath);
    return moveInto(putAwayFolder(dataPath), dataPath, sidePath);
}

QString moveInto(const QString &folderPath, const QString &dataPath, const QString &filePath)
{
    // Named after the data file's folder, as everything kept there is:
    // "<key>-Collection-1.dat" for "<key>-Collection.dat".
    const QString key = QFileInfo(SafeFile::userPlaceFor(dataPath, u"taken-in"_s))
                            .fileName()
                            .chopped(QFileInfo(dataPath).fileName().size());
    const QString folder = folderPath + u'/';
    if (!SafeFile::makeFolders(folderPath))
        throw FileError(FileProblem::of(filePath, FileProblem::Cause::NotMovedAway));
    const QString name = key + QFileInfo(filePath).fileName();
    const QString target =
        QFileInfo::exists(folder + name) ? SideFile::freePath(folder, name) : folder + name;
    SafeFile::write(target, readRegularFile(filePath));
    if (!QFile::remove(filePath)) {
        QFile::remove(target);
        throw FileError(FileProblem::of(filePath, FileProblem::Cause::NotMovedAway));
    }
    return target;
}

} // namespace RescuedCopies
