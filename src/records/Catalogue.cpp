#include "Catalogue.h"

#include "CatalogueStore.h"
#include "CollectionFile.h"
#include "ConflictCopies.h"
#include "DataFiles.h"
#include "DiscList.h"
#include "FileError.h"
#include "FileHolders.h"
#include "RescuedCopies.h"
#include "SafeFile.h"
#include "SideFile.h"
#include "SideFileRecord.h"

#include <QFileInfo>

using Note = Catalogue::ClosingNote;

Catalogue::Catalogue(QString dataFolder, QObject *parent)
    : QObject(parent), m_folder(std::move(dataFolder)), m_discs(new DiscList(this)),
      m_store(new CatalogueStore(m_discs, this)), m_list(m_folder)
{
    connect(m_store, &CatalogueStore::recordingFailed, this, &Catalogue::recordingFailed);
    connect(m_store, &CatalogueStore::restoreProgress, this, &Catalogue::restoreProgress);
}

Catalogue::~Catalogue() = default;

void Catalogue::setSharedWithAnotherComputer()
{
    m_store->setSharedFolder(true);
}

QString Catalogue::cataloguePath() const
{
    return m_folder + DataFiles::kCatalogue.toString();
}

Catalogue::Opened Catalogue::open()
{
    // A side file made at this start (a cut write undone) is told of now,
    // and offered at the next.
    const QString path = cataloguePath();
    m_sideFilesBefore.clear();
    m_sideFilesBefore.insert(path, SideFileRecord::noted(path));
    for (const ListKind kind : kListKinds) {
        const QString listPath = m_list.pathOf(kind);
        m_sideFilesBefore.insert(listPath, SideFileRecord::noted(listPath));
    }
    Opened opened;
    try {
        const CatalogueStore::Loaded loaded = m_store->load(path);
        opened.found = loaded.found;
        opened.notes = loaded.notes;
    } catch (const FileError &error) {
        // What keeps it from being read (another program holding it, a want
        // of rights) can be mended before open() is called again.
        Unreadable unreadable{error.problem(), false, {}};
        unreadable.held = FileHolders::holdOpen(path, FileHolders::Use::Reading);
        if (unreadable.held)
            unreadable.heldBy = FileHolders::namesOf(path);
        opened.unreadable = unreadable;
        return opened;
    }
    m_unread = false;
    if (const std::optional<FileProblem> problem = SafeFile::whyNotWritable(path))
        opened.cannotBeSaved = SaveWarning{*problem, m_store->placeOfJournal()};
    m_writable = !opened.cannotBeSaved;
    try {
        ReferenceList lists(m_folder);
        lists.ensureListDefaults(ListKind::Types);
        lists.ensureListDefaults(ListKind::Content);
    } catch (const FileError &error) {
        opened.listDefaultsUnwritten = error.problem();
    }
    opened.notes << mergeListCopies();
    return opened;
}

QList<CatalogueNote> Catalogue::mergeListCopies()
{
    QList<CatalogueNote> notes;
    for (const ListKind kind : kListKinds) {
        ReferenceList list(m_folder);
        const QString path = list.pathOf(kind);
        for (const QString &copy : ConflictCopies::of(path)) {
            CatalogueNote note;
            note.kind = CatalogueNote::Kind::ConflictCopyMerged;
            note.ofList = true;
            note.catalogue = path;
            note.file = copy;
            try {
                const ListMerge::Merged merged = list.mergeCopy(kind, copy);
                note.merged.added = merged.added;
                note.merged.removed = merged.removed;
                note.keptIn << ConflictCopies::putAway(path, copy);
            } catch (const FileError &error) {
                note.problem = error.problem(); // the copy stays for the next start
            }
            notes << note;
        }
    }
    return notes;
}

std::optional<CatalogueMerge::Report> Catalogue::mergeOtherVersion()
{
    if (m_unread || !m_store->mayHaveOtherVersion())
        return std::nullopt;
    std::optional<CatalogueMerge::Report> merged = m_store->mergeOtherVersion();
    if (!merged)
        return std::nullopt;
    try {
        m_store->save(cataloguePath());
    } catch (const FileError &) {
        // Shown merged; the end of the run writes it or keeps it as ever.
    }
    return merged;
}

QList<CatalogueNote> Catalogue::mergeConflictCopies()
{
    if (m_unread)
        return {};
    QList<CatalogueNote> notes =
        m_writable ? m_store->mergeConflictCopies() : QList<CatalogueNote>{};
    return notes << mergeListCopies();
}

QStringList Catalogue::watchedFiles() const
{
    QStringList files{cataloguePath()};
    for (const ListKind kind : kListKinds)
        files << m_list.pathOf(kind);
    return files;
}

void Catalogue::openWithoutCatalogue()
{
    m_unread = true;
    m_writable = false;
}

QList<Catalogue::RescuedCopy> Catalogue::rescuedCopies() const
{
    QList<RescuedCopy> copies;
    if (m_unread)
        return copies; // a run without its catalogue takes nothing in
    // Only into files that can be written: what is taken in would otherwise
    // only go to a new side file again.
    const QString path = cataloguePath();
    if (m_writable && RescuedCopies::mayHave(path)) {
        for (const RescuedCopies::Discs &copy :
             RescuedCopies::discsMissingFrom(path, *m_discs, m_sideFilesBefore.value(path)))
            copies << RescuedCopy{std::nullopt, path, copy.path,
                                  copy.missing, {},   RescuedCopies::putAwayFolder(path)};
    }
    for (const ListKind kind : kListKinds) {
        ReferenceList list(m_folder);
        const QString listPath = list.pathOf(kind);
        if (!RescuedCopies::mayHave(listPath) || SafeFile::whyNotWritable(listPath))
            continue;
        try {
            list.loadList(kind);
        } catch (const FileError &) {
            continue; // offered once the list can be read
        }
        for (const RescuedCopies::Entries &copy : RescuedCopies::entriesMissingFrom(
                 listPath, list.entries(), m_sideFilesBefore.value(listPath)))
            copies << RescuedCopy{kind, listPath,     copy.path,
                                  {},   copy.missing, RescuedCopies::putAwayFolder(listPath)};
    }
    return copies;
}

std::optional<FileProblem> Catalogue::takeIn(const RescuedCopy &copy)
{
    if (!copy.list) {
        // As commands add them, so the journal records each.
        for (const DiscEntry &disc : copy.discs)
            m_discs->append(disc);
        return std::nullopt;
    }
    try {
        ReferenceList list(m_folder);
        list.loadList(*copy.list);
        for (const QString &entry : copy.entries)
            list.append(entry);
        list.saveList(*copy.list);
    } catch (const FileError &error) {
        return error.problem(); // the copy stays, and is offered again
    }
    return std::nullopt;
}

Catalogue::PutAway Catalogue::putAway(const RescuedCopy &copy)
{
    PutAway result;
    // The side file is the only place of discs just taken in until the
    // journal that has them is on the disk: a power cut in between would
    // lose them, or leave them where nothing offers them any more.
    if (!copy.list && !copy.holdsNothingNew() && !m_store->syncJournal()) {
        result.failure = FileProblem::of(copy.path, FileProblem::Cause::NotMovedAway);
        return result;
    }
    try {
        result.putIn = RescuedCopies::putAway(copy.dataPath, copy.path);
    } catch (const FileError &error) {
        result.failure = error.problem();
    }
    return result;
}

std::optional<FileProblem> Catalogue::readList(ListKind kind)
{
    m_current = kind;
    m_listChosen = true;
    // A list that could not be read is shown empty and is never written, so
    // no list's entries can reach another list's file.
    try {
        m_list.loadList(kind);
        m_currentUnread = false;
        return std::nullopt;
    } catch (const FileError &error) {
        m_currentUnread = true;
        m_list.clear();
        return error.problem();
    }
}

ReferenceList::ListWrite Catalogue::writeList()
{
    if (m_currentUnread)
        return m_list.keepList(m_current, FileProblem::of(m_list.pathOf(m_current),
                                                          FileProblem::Cause::NotReadSoKept));
    return m_list.saveListOrKeep(m_current);
}

Catalogue::ListEntries Catalogue::listEntries(ListKind kind) const
{
    ListEntries read;
    try {
        ReferenceList list(m_folder);
        list.loadList(kind);
        read.entries = list.entries();
    } catch (const FileError &error) {
        read.failure = error.problem();
    }
    return read;
}

QList<Note> Catalogue::close()
{
    // The list first, then the catalogue: the last write of a run.
    QList<Note> notes;
    if (std::optional<Note> list = closeList())
        notes << *list;
    if (std::optional<Note> catalogue = closeCatalogue())
        notes << *catalogue;
    return notes;
}

QList<Note> Catalogue::retry(const ClosingNote &note)
{
    const std::optional<Note> again =
        note.kind == Note::Kind::ListNotKept ? closeList() : closeCatalogue();
    return again ? QList<Note>{*again} : QList<Note>{};
}

std::optional<Note> Catalogue::closeList()
{
    if (!m_listChosen)
        return std::nullopt; // no list was read: nothing may be written over one
    const ReferenceList::ListWrite written = writeList();
    const QString path = m_list.pathOf(m_current);
    Note note;
    note.file = path;
    note.keptIn = written.keptIn;
    note.problem = written.failure;
    switch (written.outcome) {
    case ReferenceList::ListWrite::Written:
        if (written.written.otherVersionKeptIn.isEmpty())
            return std::nullopt;
        note.kind = Note::Kind::OtherVersionKept;
        note.keptIn = written.written.otherVersionKeptIn;
        note.problem.reset();
        return note;
    case ReferenceList::ListWrite::Kept:
        note.kind = Note::Kind::ListKept;
        return note;
    case ReferenceList::ListWrite::NotKept:
        note.kind = Note::Kind::ListNotKept;
        return note;
    case ReferenceList::ListWrite::KeptAgain:     // the user was told where it goes
    case ReferenceList::ListWrite::NothingToKeep: // nothing lost
        break;
    }
    return std::nullopt;
}

std::optional<Note> Catalogue::closeCatalogue()
{
    if (m_unread) {
        if (m_discs->count() == 0) {
            m_store->discardJournal();
            return std::nullopt;
        }
        return keepRunsDiscs(std::nullopt);
    }
    CatalogueStore::Saved saved;
    try {
        saved = m_store->save(cataloguePath());
    } catch (const FileError &error) {
        if (!m_store->changedThisRun()) {
            // The file holds every disc already, only not in the form this
            // program writes: nothing is lost, nothing to say.
            m_store->discardJournal();
            return std::nullopt;
        }
        return keepRunsDiscs(error.problem());
    }
    Note note;
    note.file = cataloguePath();
    if (saved.merged && !saved.merged->conflicts.isEmpty()) {
        // Only what was not decided silently is told at the end.
        note.kind = Note::Kind::OtherVersionMerged;
        note.merged = *saved.merged;
        return note;
    }
    if (saved.written.otherVersionKeptIn.isEmpty())
        return std::nullopt;
    note.kind = Note::Kind::OtherVersionKept;
    note.keptIn = saved.written.otherVersionKeptIn;
    return note;
}

Note Catalogue::keepRunsDiscs(const std::optional<FileProblem> &why)
{
    Note note;
    note.kind = Note::Kind::CatalogueNotWritten;
    note.file = cataloguePath();
    note.problem = why;
    note.unread = m_unread;
    // A catalogue that was read takes the run's changes at the next start,
    // from the journal: a whole table set aside would bring back what was
    // deleted and double what was edited.
    if (!m_unread && m_store->keepJournalForNextStart()) {
        note.keptIn = m_store->journalOfRun();
        note.runsDiscs = Note::RunsDiscs::Journal;
        return note;
    }
    if (m_discs->count() == 0) {
        m_store->discardJournal();
        note.runsDiscs = Note::RunsDiscs::NoneToKeep;
        return note;
    }
    // Otherwise the table itself: beside the catalogue first, the home folder
    // when the data folder takes no new file. Once it is kept, the journal of
    // the run is not needed.
    try {
        note.keptIn = SideFile::keep(cataloguePath(), CollectionFile::encode(*m_discs));
        m_store->discardJournal();
        note.runsDiscs = Note::RunsDiscs::SideFile;
        return note;
    } catch (const FileError &) {
    }
    note.keptIn = m_store->journalOfRun();
    note.runsDiscs = note.keptIn.isEmpty() ? Note::RunsDiscs::Nowhere : Note::RunsDiscs::Journal;
    return note;
}
