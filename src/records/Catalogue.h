#pragma once

#include "CatalogueMerge.h"
#include "CatalogueNote.h"
#include "DiscEntry.h"
#include "FileProblem.h"
#include "ReferenceList.h"
#include "SideFileRecord.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class CatalogueStore;
class DiscList;

// The data of a run in its data folder: the disc catalogue with its store and
// journal, and the three suggestion lists. It holds what is done with the
// files (the side files, what start warns of and offers, keeping the run's
// discs at the end, the lists' writes) and returns what the user must be
// told as reasons; the windows show them and command.
//
// A run opens it once before any window shows, and closes it once on every
// way out: every file is written by close(), none by a destructor.
class Catalogue : public QObject
{
    Q_OBJECT

public:
    explicit Catalogue(QString dataFolder, QObject *parent = nullptr);
    ~Catalogue() override;

    const QString &folder() const { return m_folder; }
    // A copy on another computer has the folder open too (see
    // CatalogueStore::setSharedFolder); before open().
    void setSharedWithAnotherComputer();
    QString cataloguePath() const;
    DiscList &discs() { return *m_discs; }
    const DiscList &discs() const { return *m_discs; }

    // The catalogue could not be read: why, and whether (and which) other
    // programs hold it open.
    struct Unreadable
    {
        FileProblem problem;
        bool held = false;
        QStringList heldBy;
    };
    // The catalogue cannot be written now: why, and where the run's changes
    // would wait for the next start instead, in its journal (empty: nowhere).
    struct SaveWarning
    {
        FileProblem problem;
        QString journalPlace;
    };
    struct Opened
    {
        // Set when the catalogue could not be read: nothing else was done.
        // open() may try again, or openWithoutCatalogue() go on without it.
        std::optional<Unreadable> unreadable;
        bool found = false;         // a catalogue was there and was read
        QList<CatalogueNote> notes; // what was found of a run cut off before
        std::optional<SaveWarning> cannotBeSaved;
        std::optional<FileProblem> listDefaultsUnwritten;
    };
    // Reads the catalogue (see CatalogueStore::load), then checks that it
    // can be written and writes the built-in lists that are missing.
    Opened open();
    // The run goes on without the catalogue that could not be read: it is
    // never written over, and the run's discs are kept beside it at the end.
    void openWithoutCatalogue();

    // When another version of the catalogue is on the disk (another
    // computer's, brought by a sync tool or a shared folder), merges it into
    // the table and writes the result at once; returns what came from there.
    // Nothing when the file is as this run last read or wrote it. Cheap when
    // the file's size and time say it is.
    std::optional<CatalogueMerge::Report> mergeOtherVersion();
    // Merges the sync tools' conflict copies of the catalogue and the lists
    // (see ConflictCopies) into them, writes them and puts the copies away;
    // open() does it at start. Returns what the user is told of each.
    QList<CatalogueNote> mergeConflictCopies();
    // The catalogue could not be read: the run goes on without it.
    bool isUnread() const { return m_unread; }
    // The files the run watches for other versions: the catalogue and the lists.
    QStringList watchedFiles() const;

    // A side file this program made earlier (noted before this start), with
    // what it holds that its data file lacks.
    struct RescuedCopy
    {
        std::optional<ListKind> list; // nothing: a copy of the catalogue
        QString dataPath;
        QString path;
        QList<DiscEntry> discs; // a catalogue's copy: its discs the catalogue lacks
        QStringList entries;    // a list's copy: its entries the list lacks
        QString putAwayFolder;  // where it goes once taken in

        bool holdsNothingNew() const { return discs.isEmpty() && entries.isEmpty(); }
    };
    // The copies to offer at start: of the catalogue when it could be read
    // and written, of each list whose file can be read and written now.
    QList<RescuedCopy> rescuedCopies() const;
    // Adds what the copy holds to its data file, nothing removed: discs as
    // the commands add them (the journal records each), entries written to
    // the list's file at once. Returns why that failed.
    std::optional<FileProblem> takeIn(const RescuedCopy &copy);
    struct PutAway
    {
        QString putIn;
        std::optional<FileProblem> failure; // the copy stays, never offered again
    };
    // Moves a copy taken in (or holding nothing new) out of the way.
    PutAway putAway(const RescuedCopy &copy);

    // The list being edited, as last read or changed. Its file is read by
    // readList() and written by writeList().
    ReferenceList &list() { return m_list; }
    ListKind currentList() const { return m_current; }
    // Makes kind the edited list and reads it; on failure the list is empty
    // and is never written over its file.
    std::optional<FileProblem> readList(ListKind kind);
    // Writes the edited list; where its file cannot be written (or was not
    // read), to a side file instead.
    ReferenceList::ListWrite writeList();
    // A list's entries for a drop-down, read anew, or why it could not be.
    struct ListEntries
    {
        QStringList entries;
        std::optional<FileProblem> failure;
    };
    ListEntries listEntries(ListKind kind) const;

    // What the end of the run has to tell, once every file is written.
    struct ClosingNote
    {
        enum class Kind
        {
            OtherVersionKept,    // another program changed file: its version went to keptIn
            OtherVersionMerged,  // ... merged in; merged names discs kept in both versions
            ListKept,            // the edited list's file failed (problem): the list is in keptIn
            ListNotKept,         // ... and no side file took it either: may be tried again
            CatalogueNotWritten, // the catalogue was not written (problem, or unread)
        };
        // Where the run's discs are when the catalogue was not written.
        enum class RunsDiscs
        {
            NoneToKeep, // the run ends with no disc: the catalogue stays as it was
            SideFile,   // in keptIn
            Journal,    // in the journal keptIn, for the next start
            Nowhere,    // may be tried again once a place is made
        };

        Kind kind = Kind::OtherVersionKept;
        QString file;
        QString keptIn;
        std::optional<FileProblem> problem;
        bool unread = false; // the catalogue was not read at start
        RunsDiscs runsDiscs = RunsDiscs::NoneToKeep;
        CatalogueMerge::Report merged;

        bool canRetry() const
        {
            return kind == Kind::ListNotKept ||
                   (kind == Kind::CatalogueNotWritten && runsDiscs == RunsDiscs::Nowhere);
        }
    };
    // The end of the run: writes the edited list, then the catalogue, and
    // returns what the user must be told. Called once.
    QList<ClosingNote> close();
    // Tries again what note says could not be kept anywhere.
    QList<ClosingNote> retry(const ClosingNote &note);

Q_SIGNALS:
    // Changes can no longer be recorded as they are made (see CatalogueStore).
    void recordingFailed(const FileProblem &problem);
    // How far open() is with restoring a run that did not end regularly.
    void restoreProgress(qsizetype applied, qsizetype changes);

private:
    // Merges the sync tools' conflict copies of the lists into them.
    QList<CatalogueNote> mergeListCopies();
    std::optional<ClosingNote> closeList();
    std::optional<ClosingNote> closeCatalogue();
    // The run's discs for a catalogue that was not written (why, or unread).
    ClosingNote keepRunsDiscs(const std::optional<FileProblem> &why);

    QString m_folder;
    DiscList *m_discs;
    CatalogueStore *m_store;
    ReferenceList m_list;
    ListKind m_current = ListKind::People;
    bool m_listChosen = false; // readList() was called: close() writes the list
    // The edited list's file exists but could not be read: never written over.
    bool m_currentUnread = false;
    // An existing catalogue could not be read at start: never written over.
    bool m_unread = false;
    bool m_writable = false; // the catalogue could be written at start
    // The side files noted before this start, by data file: only they are
    // offered back.
    QHash<QString, QList<SideFileRecord::Entry>> m_sideFilesBefore;
};
