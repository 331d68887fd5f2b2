#include "CatalogueStore.h"

#include "BaseCopies.h"
#include "CollectionFile.h"
#include "ConflictCopies.h"
#include "DiscList.h"
#include "FileError.h"
#include "RegularFile.h"
#include "RescueCopy.h"
#include "SafeFile.h"
#include "SideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A moment after a change, long enough to gather a burst of them into one
// wait for the disk, short enough that a power cut finds them there.
constexpr int kSyncDelayMs = 100;

using Kind = CatalogueNote::Kind;

CatalogueNote noteOf(Kind kind, const QString &catalogue, const QString &file = {},
                     const QStringList &keptIn = {})
{
    CatalogueNote note;
    note.kind = kind;
    note.catalogue = catalogue;
    note.file = file;
    note.keptIn = keptIn;
    return note;
}

// The first count changes: the earliest and the latest time that can be read
// of them (a clock set back meanwhile puts a later change before an earlier one).
ChangeSpan spanOf(const Journal::Contents &contents, qsizetype count)
{
    // Compared as written, in the order of time, and read only at the end: a
    // journal may hold a hundred thousand, and reading one as local time is slow.
    qsizetype earliest = -1;
    qsizetype latest = -1;
    ChangeSpan span;
    span.count = count;
    for (qsizetype i = 0; i < count; ++i) {
        const QString &time = contents.times.at(i);
        if (!Journal::isTimeText(time))
            continue;
        // As written, an hour the clock is put back in autumn looks so too.
        span.clockSetBack = span.clockSetBack || (latest >= 0 && time < contents.times.at(latest) &&
                                                  contents.timeOf(i) < contents.timeOf(latest));
        if (earliest < 0 || time < contents.times.at(earliest))
            earliest = i;
        if (latest < 0 || time > contents.times.at(latest))
            latest = i;
    }
    span.first = earliest >= 0 ? contents.timeOf(earliest) : QDateTime();
    span.last = latest >= 0 ? contents.timeOf(latest) : QDateTime();
    return span;
}

bool sameCatalogue(const FileStamp &a, const FileStamp &b)
{
    return a.exists == b.exists && (!a.exists || (a.size == b.size && a.digest == b.digest));
}

// The catalogue as read, named as the journal names catalogues: a journal of
// the version before names them by SHA-1, so the file is read again (and
// taken only while it holds what was read).
FileStamp inTermsOf(const Journal::Contents &journal, const FileStamp &known, const QString &path)
{
    if (!journal.sha1 || !known.exists)
        return known;
    FileStamp stamp = known;
    stamp.digest.clear(); // names no catalogue, unless it is read again
    try {
        const QByteArray bytes = readRegularFile(path);
        if (known.holds(bytes))
            stamp.digest = journal.digestOf(bytes);
    } catch (const FileError &) {
    }
    return stamp;
}

} // namespace

CatalogueStore::CatalogueStore(DiscList *list, QObject *parent) : QObject(parent), m_list(list)
{
    m_sync.setSingleShot(true);
    m_sync.setInterval(kSyncDelayMs);
    connect(&m_sync, &QTimer::timeout, this, [this] {
        if (m_journal && m_recording)
            guardRecording([this] { m_journal->sync(); });
    });
    connect(m_list, &DiscList::changed, this, &CatalogueStore::record);
}

QStringList CatalogueStore::journalPlaces(const QString &path)
{
    return {path + u".journal"_s, SafeFile::userPlaceFor(path, u"journals"_s, u".journal"_s)};
}

QStringList CatalogueStore::places() const
{
    const QStringList all = journalPlaces(m_path);
    return m_shared ? all.mid(1) : all;
}

CatalogueStore::Loaded CatalogueStore::load(const QString &path)
{
    m_path = path;
    m_recording = false;
    m_changed = false;
    m_unwritten.reset();
    Loaded loaded;
    try {
        const RescueCopy::Recovered recovered = RescueCopy::recover(path);
        if (!recovered.madeFor.isEmpty())
            loaded.notes << noteOf(Kind::MovedCopyFound, path, recovered.madeFor);
        if (recovered.outcome == RescueCopy::Recovered::Undone)
            loaded.notes << noteOf(Kind::CutWriteUndone, path);
        if (recovered.outcome == RescueCopy::Recovered::OtherVersion)
            loaded.notes << noteOf(Kind::CutWriteOtherVersion, path, {}, recovered.keptIn);
        const std::optional<FileStamp> stamp = CollectionFile::load(path, *m_list);
        loaded.found = stamp.has_value();
        m_known = stamp.value_or(FileStamp::missing());
        m_runsChanges = QList<DiscChange>();
        if (stamp)
            BaseCopies::keepFile(path, stamp->digest);
    } catch (const FileError &) {
        // The run's changes are still recorded; a journal of them names a
        // catalogue no file matches, so it is kept, never applied.
        m_known.reset();
        m_unwritten.reset();
        FileStamp noFile;
        noFile.exists = true;
        noFile.size = -1;
        startRecording(noFile);
        throw;
    }
    // Beside a catalogue that another computer's copy has open too, only a
    // journal this computer's run left is restored (that copy's own lies there).
    const QStringList all = journalPlaces(m_path);
    for (const QString &place : all) {
        if (!m_unwritten && QFileInfo::exists(place))
            loaded.notes << restore(place, m_shared && place == all.constFirst());
    }
    for (const auto &[journal, madeFor] : journalsOfMovedCatalogue()) {
        if (m_unwritten)
            break;
        loaded.notes << noteOf(Kind::MovedJournalFound, path, madeFor);
        const QList<CatalogueNote> notes = restore(journal);
        if (notes.isEmpty())
            loaded.notes << noteOf(Kind::MovedJournalHeldNothing, path, madeFor);
        loaded.notes << notes;
    }
    if (!m_unwritten)
        loaded.notes << mergeConflictCopies();
    loaded.found = loaded.found || QFileInfo::exists(path);
    m_changed = false; // what a restore changed is written already
    startRecording(*m_known);
    return loaded;
}

QList<std::pair<QString, QString>> CatalogueStore::journalsOfMovedCatalogue() const
{
    QList<std::pair<QString, QString>> found;
    const QFileInfo own(journalPlaces(m_path).constLast());
    const QFileInfoList journals =
        QDir(own.absolutePath())
            .entryInfoList({u"*-"_s + QFileInfo(m_path).fileName() + u".journal"_s},
                           QDir::Files | QDir::Hidden);
    for (const QFileInfo &journal : journals) {
        if (journal.fileName() == own.fileName())
            continue;
        std::optional<Journal::Contents> contents;
        try {
            contents = Journal::read(journal.filePath());
        } catch (const FileError &) {
            continue;
        }
        // Its catalogue is gone from where it was, and this one is what it
        // was made for, or what the end of its run wrote.
        if (!contents || contents->catalogue.isEmpty() || QFileInfo::exists(contents->catalogue) ||
            !m_known || !m_known->exists)
            continue;
        const FileStamp known = inTermsOf(*contents, *m_known, m_path);
        if (sameCatalogue(contents->base, known) || contents->savingDigest.contains(known.digest))
            found.append({journal.filePath(), contents->catalogue});
    }
    return found;
}

void CatalogueStore::startRecording(const FileStamp &base)
{
    m_journal.emplace(m_path, places(), base);
    m_recording = true;
    if (!m_unwritten)
        return;
    guardRecording([this] {
        try {
            for (qsizetype i = 0; i < m_unwritten->changes.size(); ++i)
                m_journal->record(m_unwritten->changes.at(i), m_unwritten->times.at(i));
            m_journal->sync();
        } catch (const FileError &) {
            m_journal->remove(); // the restored journal stays in charge
            throw;
        }
        QFile::remove(m_unwritten->journal);
    });
}

void CatalogueStore::record(const DiscChange &change)
{
    m_changed = true;
    if (m_runsChanges)
        m_runsChanges->append(change);
    if (!m_recording || !m_journal)
        return;
    guardRecording([&] {
        m_journal->record(change, QDateTime::currentDateTime());
        if (!m_sync.isActive())
            m_sync.start();
    });
}

void CatalogueStore::guardRecording(const std::function<void()> &step)
{
    try {
        step();
    } catch (const FileError &error) {
        m_recording = false;
        Q_EMIT recordingFailed(error.problem());
    }
}

QList<CatalogueNote> CatalogueStore::restore(const QString &journalPath, bool onlyOwn)
{
    const QString keptName = m_path + u".journal"_s; // side files go beside the catalogue
    // A copy of the journal as a side file; the journal itself goes unless
    // it is still to be restored from.
    auto keepAside = [&](bool removeJournal = true) -> QString {
        const QString kept = SideFile::keep(keptName, readRegularFile(journalPath));
        if (removeJournal)
            QFile::remove(journalPath);
        return kept;
    };

    try {
        const std::optional<Journal::Contents> contents = Journal::read(journalPath);
        if (!contents) {
            if (Journal::holdsNoChange(readRegularFile(journalPath))) {
                QFile::remove(journalPath);
                return {};
            }
            return {noteOf(Kind::NotAJournal, m_path, journalPath, {keepAside()})};
        }
        if (contents->madeElsewhere() || (onlyOwn && contents->computer != Journal::thisComputer()))
            return {}; // left to the computer whose run it was, which restores it
        const qsizetype count = contents->changes.size();
        const FileStamp known = inTermsOf(*contents, *m_known, m_path);
        const bool saved = known.exists && contents->savingDigest.contains(known.digest);
        if (contents->damaged && count == 0)
            return {noteOf(Kind::JournalDamagedAtStart, m_path, journalPath, {keepAside()})};
        if (contents->damaged && saved)
            return {noteOf(Kind::JournalDamagedButSaved, m_path, journalPath, {keepAside()})};
        if (saved || count == 0) {
            QFile::remove(journalPath); // nothing of it is missing from the catalogue
            return {};
        }
        // Another computer (or program) changed the catalogue since the run
        // began: the run's changes are merged onto it, from the version the
        // run began from, where that version is kept.
        const bool changedSince = !sameCatalogue(contents->base, known);
        DiscList base;
        if (changedSince && !loadRunsBase(*contents, base)) {
            CatalogueNote note =
                noteOf(Kind::CatalogueChangedSince, m_path, journalPath, {keepAside()});
            note.changes = spanOf(*contents, count);
            return {note};
        }

        Q_EMIT restoreProgress(0, count);
        CatalogueMerge::Report merged;
        qsizetype applied = 0;
        if (changedSince) {
            DiscList runs; // the version the run made: its base with its changes
            std::vector<int> all(size_t(base.count()));
            for (int row = 0; row < base.count(); ++row)
                all[size_t(row)] = -1 - row;
            runs.takeMerged(all, base, {});
            applied = runs.replay(contents->changes,
                                  [&](qsizetype made) { Q_EMIT restoreProgress(made, count); });
            merged = mergeOnto(base, contents->changes.first(applied), runs);
        } else {
            applied = m_list->replay(contents->changes,
                                     [&](qsizetype made) { Q_EMIT restoreProgress(made, count); });
        }
        Q_EMIT restoreProgress(count, count); // the catalogue is written now
        CatalogueNote restored = noteOf(Kind::ChangesRestored, m_path, journalPath);
        restored.changes = spanOf(*contents, applied);
        restored.merged = merged;
        restored.unwrittenAtEnd = contents->endedUnwritten;
        QList<CatalogueNote> notes{restored};
        if (contents->damaged || applied < count)
            notes << noteOf(Kind::JournalDamagedPartly, m_path, journalPath, {keepAside(false)});
        // The journal first says what the catalogue will hold (its cut end
        // dropped), so a run cut off after the write does not restore twice.
        const QByteArray bytes = CollectionFile::encode(*m_list);
        const QByteArray digest = FileStamp::digestOf(bytes);
        try {
            const QByteArray whole = readRegularFile(journalPath).first(contents->wholeSize);
            SafeFile::write(
                journalPath,
                whole + Journal::savingLine(contents->sha1 ? contents->digestOf(bytes) : digest));
            DataFile::write(m_path, bytes, m_known, digest);
            BaseCopies::keep(m_path, bytes, digest);
        } catch (const FileError &error) {
            if (changedSince) {
                // The changes lead from another version than the file's:
                // the journal is kept aside as before a merge was made.
                CatalogueNote note =
                    noteOf(Kind::CatalogueChangedSince, m_path, journalPath, {keepAside()});
                note.changes = spanOf(*contents, count);
                note.problem = error.problem();
                return {note};
            }
            // The catalogue stays as it was: this run's journal, made for
            // it, starts with the restored changes, so the next start applies
            // them and this run's together.
            QList<QDateTime> times;
            for (qsizetype i = 0; i < applied; ++i)
                times << contents->timeOf(i);
            m_unwritten = Unwritten{journalPath, contents->changes.first(applied), times};
            m_runsChanges = m_unwritten->changes;
            CatalogueNote unwritten = noteOf(Kind::RestoredNotWritten, m_path, journalPath);
            unwritten.problem = error.problem();
            notes << unwritten;
            return notes;
        }
        QFile::remove(journalPath);
        return notes;
    } catch (const FileError &error) {
        // The journal stays where it is for the next run.
        CatalogueNote unreadable = noteOf(Kind::JournalUnreadable, m_path, journalPath);
        unreadable.problem = error.problem();
        return {unreadable};
    }
}

bool CatalogueStore::loadRunsBase(const Journal::Contents &journal, DiscList &base) const
{
    if (!journal.base.exists)
        return true; // the run began with no catalogue: every row it made is new
    if (journal.sha1)
        return false; // the versions kept are named by another digest
    const std::optional<QString> path = BaseCopies::version(m_path, journal.base.digest);
    if (!path)
        return false;
    try {
        return CollectionFile::load(*path, base).has_value();
    } catch (const FileError &) {
        return false;
    }
}

CatalogueMerge::Report CatalogueStore::mergeOnto(const DiscList &base,
                                                 const QList<DiscChange> &runsChanges,
                                                 DiscList &runs)
{
    // The catalogue as the file holds it is the other version; the merged
    // rows are put into the shown list, which holds the file's rows now.
    const CatalogueMerge::Merged merged = CatalogueMerge::merge(base, runsChanges, runs, *m_list);
    // A row of the run's version (k) is row -1 - k of the other list here, a
    // row of the file's (-1 - k) the shown list's own row k: either way -1 - r.
    std::vector<int> rows(merged.rows.size());
    std::vector<int> placeOfFiles(size_t(m_list->count()), -1);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = -1 - merged.rows[i];
        if (merged.rows[i] < 0)
            placeOfFiles[size_t(rows[i])] = int(i);
    }
    m_list->takeMerged(rows, runs, placeOfFiles);
    return merged.report;
}

bool CatalogueStore::mayHaveOtherVersion() const
{
    return m_known && !m_path.isEmpty() && !m_known->looksUnchanged(QFileInfo(m_path));
}

std::optional<CatalogueMerge::Report> CatalogueStore::mergeOtherVersion()
{
    if (!mayHaveOtherVersion() || !QFileInfo::exists(m_path))
        return std::nullopt; // a catalogue removed elsewhere is written again
    DiscList theirs;
    std::optional<FileStamp> stamp;
    try {
        stamp = CollectionFile::load(m_path, theirs);
    } catch (const FileError &) {
        return std::nullopt; // the write says why
    }
    if (!stamp || (m_known->exists && m_known->holds(stamp->size, stamp->digest))) {
        if (stamp)
            m_known = *stamp; // the same content, touched
        return std::nullopt;
    }
    CatalogueMerge::Merged merged;
    DiscList base;
    const std::optional<QString> basePath =
        m_known->exists ? BaseCopies::version(m_path, m_known->digest) : std::nullopt;
    bool baseRead = false;
    if (basePath) {
        try {
            baseRead = CollectionFile::load(*basePath, base).has_value();
        } catch (const FileError &) {
        }
    }
    if (!m_known->exists)
        merged = CatalogueMerge::merge(base, m_runsChanges.value_or(QList<DiscChange>()), *m_list,
                                       theirs); // base is empty: every row of the run is new
    else if (baseRead && m_runsChanges)
        merged = CatalogueMerge::merge(base, *m_runsChanges, *m_list, theirs);
    else
        merged = CatalogueMerge::merge(baseRead ? &base : nullptr, *m_list, theirs);
    m_list->takeMerged(merged.rows, theirs, merged.placeOfMine);
    // Their version is the base from now on: this run's changes since are
    // known only by the rows until the merge is written.
    m_known = *stamp;
    BaseCopies::keepFile(m_path, stamp->digest);
    m_runsChanges.reset();
    return merged.report;
}

QList<CatalogueNote> CatalogueStore::mergeConflictCopies()
{
    QList<CatalogueNote> notes;
    for (const QString &copy : ConflictCopies::of(m_path)) {
        DiscList theirs;
        std::optional<FileStamp> stamp;
        try {
            stamp = CollectionFile::load(copy, theirs);
        } catch (const FileError &) {
            continue; // left where it is, tried again at the next start
        }
        if (!stamp)
            continue;
        // Both versions began from one this computer had before either.
        QList<QByteArray> versions{stamp->digest};
        if (m_known && m_known->exists)
            versions << m_known->digest;
        DiscList base;
        bool baseRead = false;
        if (const std::optional<QString> basePath = BaseCopies::newestOtherThan(m_path, versions)) {
            try {
                baseRead = CollectionFile::load(*basePath, base).has_value();
            } catch (const FileError &) {
            }
        }
        const CatalogueMerge::Merged merged =
            CatalogueMerge::merge(baseRead ? &base : nullptr, *m_list, theirs);
        m_list->takeMerged(merged.rows, theirs, merged.placeOfMine);
        CatalogueNote note = noteOf(Kind::ConflictCopyMerged, m_path, copy);
        note.merged = merged.report;
        try {
            write();
            if (m_recording)
                discardJournal(); // the journal begins again from what was written
            note.keptIn << ConflictCopies::putAway(m_path, copy);
        } catch (const FileError &error) {
            // Shown merged; written at the end of the run, the copy merged
            // again at the next start.
            note.problem = error.problem();
        }
        notes << note;
    }
    return notes;
}

DataFile::Written CatalogueStore::write()
{
    const QByteArray bytes = CollectionFile::encode(*m_list);
    const QByteArray digest = FileStamp::digestOf(bytes);
    if (m_journal && m_recording) {
        try {
            m_journal->recordSaving(digest);
        } catch (const FileError &) {
            // Without it a run cut off after the write keeps its journal
            // aside at the next start: nothing is lost either way.
        }
    }
    const DataFile::Written written = DataFile::write(m_path, bytes, m_known, digest);
    BaseCopies::keep(m_path, bytes, digest);
    m_runsChanges = QList<DiscChange>();
    return written;
}

CatalogueStore::Saved CatalogueStore::save(const QString &path)
{
    if (path != m_path) {
        CollectionFile::save(path, *m_list);
        return {{true, {}}, std::nullopt};
    }
    Saved saved;
    saved.merged = mergeOtherVersion();
    saved.written = write();
    discardJournal();
    return saved;
}

void CatalogueStore::discardJournal()
{
    if (!m_journal)
        return;
    m_sync.stop();
    m_journal->remove();
    m_journal.emplace(m_path, places(), m_known.value_or(FileStamp::missing()));
}

bool CatalogueStore::keepJournalForNextStart()
{
    if (journalOfRun().isEmpty())
        return false;
    m_sync.stop();
    try {
        m_journal->sync(); // quietly: the end's own box tells what became of the run
    } catch (const FileError &) {
        return false;
    }
    try {
        m_journal->recordUnwritten();
    } catch (const FileError &) {
        // A full disk takes no mark: the changes are there all the same, and
        // the next start tells them as those of a run cut off.
    }
    return true;
}

QString CatalogueStore::placeOfJournal() const
{
    if (const QString made = journalOfRun(); !made.isEmpty())
        return made;
    for (const QString &place : places()) {
        if (SafeFile::makeFolders(QFileInfo(place).absolutePath()) &&
            !QFileInfo::exists(place) && !SafeFile::whyNotWritable(place))
            return place;
    }
    return {};
}

bool CatalogueStore::syncJournal()
{
    if (!m_recording || !m_journal)
        return false;
    m_sync.stop();
    guardRecording([this] { m_journal->sync(); });
    return m_recording;
}

QString CatalogueStore::journalOfRun() const
{
    return m_recording && m_journal ? m_journal->path() : QString();
}
