#include "ReferenceList.h"

#include "BaseCopies.h"
#include "DataFiles.h"
#include "FileError.h"
#include "LineFile.h"
#include "RescueCopy.h"
#include "SafeFile.h"
#include "SideFile.h"
#include "SideFileRecord.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString listFileName(ListKind kind)
{
    static constexpr QStringView kNames[] = {DataFiles::kPeople, DataFiles::kContent,
                                             DataFiles::kTypes}; // in the order of ListKind
    return kNames[size_t(kind)].toString();
}

QStringList listDefaults(ListKind kind)
{
    switch (kind) {
    case ListKind::People:
        return {};
    case ListKind::Content:
        return {u"Музыка"_s, u"Фильмы"_s, u"Фотографии"_s, u"Игры"_s, u"Софт"_s, u"Прочее"_s};
    case ListKind::Types:
        return {u"CD-R"_s, u"CD-RW"_s, u"DVD-R"_s, u"DVD-RW"_s, u"Blue-Ray"_s};
    }
    return {};
}

ReferenceList::ReferenceList(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

QString ReferenceList::pathOf(ListKind kind) const
{
    return m_dataFolder + listFileName(kind);
}

void ReferenceList::loadList(ListKind kind)
{
    const QString path = pathOf(kind);
    // A write of it in place that a kill or a power cut cut off is undone first.
    RescueCopy::recover(path);
    if (!QFileInfo::exists(path)) {
        m_entries.clear();
        m_known[size_t(kind)] = FileStamp::missing();
        return;
    }
    LineFile::Text file = LineFile::read(path);
    m_entries = LineFile::splitLines(file.text);
    m_encoding = file.encoding;
    m_known[size_t(kind)] = file.stamp;
    BaseCopies::keepFile(path, file.stamp.digest);
}

namespace {

// The entries of a kept version of a list; nothing when it cannot be read.
std::optional<QStringList> entriesOf(const std::optional<QString> &path)
{
    if (!path)
        return std::nullopt;
    try {
        return LineFile::splitLines(LineFile::read(*path).text);
    } catch (const FileError &) {
        return std::nullopt;
    }
}

} // namespace

ListMerge::Merged ReferenceList::mergeCopy(ListKind kind, const QString &copyPath)
{
    loadList(kind);
    const LineFile::Text copy = LineFile::read(copyPath);
    QList<QByteArray> versions{copy.stamp.digest};
    if (m_known[size_t(kind)] && m_known[size_t(kind)]->exists)
        versions << m_known[size_t(kind)]->digest;
    const std::optional<QStringList> base =
        entriesOf(BaseCopies::newestOtherThan(pathOf(kind), versions));
    ListMerge::Merged merged =
        ListMerge::merge(base ? &*base : nullptr, m_entries, LineFile::splitLines(copy.text));
    m_entries = merged.entries;
    saveList(kind);
    return merged;
}

QByteArray ReferenceList::encoded() const
{
    return LineFile::encodeLines(m_entries, m_encoding.value_or(TextEncoding::Ansi));
}

DataFile::Written ReferenceList::saveList(ListKind kind)
{
    const QString path = pathOf(kind);
    std::optional<FileStamp> &known = m_known[size_t(kind)];
    // Another version on the disk: merged, where the one this object last
    // had is kept to tell what changed there.
    if (known && known->exists && !known->looksUnchanged(QFileInfo(path)) &&
        QFileInfo::exists(path)) {
        const std::optional<QStringList> base = entriesOf(BaseCopies::version(path, known->digest));
        try {
            const LineFile::Text theirs = LineFile::read(path);
            if (base && !known->holds(theirs.stamp.size, theirs.stamp.digest)) {
                m_entries =
                    ListMerge::merge(&*base, m_entries, LineFile::splitLines(theirs.text)).entries;
                known = theirs.stamp;
            }
        } catch (const FileError &) {
            // The write says why.
        }
    }
    const QByteArray bytes = encoded();
    const QByteArray digest = FileStamp::digestOf(bytes);
    const DataFile::Written written = DataFile::write(path, bytes, known, digest);
    BaseCopies::keep(path, bytes, digest);
    return written;
}

ReferenceList::ListWrite ReferenceList::saveListOrKeep(ListKind kind)
{
    ListWrite result;
    try {
        result.written = saveList(kind);
        m_kept[size_t(kind)] = {}; // a later failure keeps it anew
        return result;
    } catch (const FileError &error) {
        return keepList(kind, error.problem());
    }
}

ReferenceList::ListWrite ReferenceList::keepList(ListKind kind, const FileProblem &failure)
{
    ListWrite result;
    result.failure = failure;
    const QString path = pathOf(kind);
    SideCopy &kept = m_kept[size_t(kind)];
    // Empty where the file is missing, or where it could not be read (it
    // keeps what it holds) and nothing was kept aside in this run: nothing
    // of the run is lost.
    const bool unreadUntouched =
        failure.cause == FileProblem::Cause::NotReadSoKept && kept.path.isEmpty();
    if (m_entries.isEmpty() && (!QFileInfo::exists(path) || unreadUntouched)) {
        result.outcome = ListWrite::NothingToKeep;
        return result;
    }
    const QByteArray bytes = encoded();
    if (!kept.path.isEmpty()) {
        try {
            SideFileRecord::note(path, kept.path, bytes);
            DataFile::write(kept.path, bytes, kept.known);
            result.outcome = ListWrite::KeptAgain;
            result.keptIn = kept.path;
            return result;
        } catch (const FileError &) {
            // That copy cannot be written any more: a new one.
        }
    }
    try {
        kept.path = SideFile::keep(path, bytes);
        kept.known = FileStamp::of(kept.path, bytes);
        result.outcome = ListWrite::Kept;
        result.keptIn = kept.path;
    } catch (const FileError &) {
        kept = {};
        result.outcome = ListWrite::NotKept;
    }
    return result;
}

void ReferenceList::ensureListDefaults(ListKind kind) const
{
    if (kind == ListKind::People || QFileInfo::exists(pathOf(kind)))
        return;
    ReferenceList defaults(m_dataFolder);
    defaults.m_entries = listDefaults(kind);
    defaults.saveList(kind);
}
