#pragma once

#include "CatalogueMerge.h"
#include "CatalogueNote.h"
#include "DataFile.h"
#include "DiscChange.h"
#include "FileStamp.h"
#include "Journal.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class DiscList;

// The catalogue file and the journal of this run's changes to it. Every
// change a command makes to the list is on the disk within a moment of the
// command, in the journal; the catalogue itself is written at the end of the
// run, which then removes the journal. A run that did not get there (a crash,
// a kill, a power cut) is restored at the next start.
class CatalogueStore : public QObject
{
    Q_OBJECT

public:
    explicit CatalogueStore(DiscList *list, QObject *parent = nullptr);

    struct Loaded
    {
        bool found = false;         // false: no file, the list as it was
        QList<CatalogueNote> notes; // what the user must be told
    };
    // Reads the catalogue at path into the list, after undoing an in-place
    // write of it that was cut off. A journal of a run that did not end
    // regularly is then applied and the result written; where it cannot be
    // applied it is kept beside. A journal left in the user's folder for this
    // catalogue before its folder was moved is found by the catalogue's
    // content. When the result cannot be written, this run's journal starts
    // with what was restored, so the next start applies it and the run's. Throws
    // FileError, the list empty and no journal touched, when the file cannot
    // be read. Either way the list's changes are recorded from then on.
    Loaded load(const QString &path);

    struct Saved
    {
        DataFile::Written written;
        // Another version was on the disk (another computer's): it was
        // merged with this run's, and this is what came from it.
        std::optional<CatalogueMerge::Report> merged;
    };
    // Writes the list to the catalogue at path (untouched when it holds the
    // list already); another version found there is first merged with the
    // list (see mergeOtherVersion). Then the journal is no longer needed.
    // Throws FileError.
    Saved save(const QString &path);

    // When the catalogue on the disk is another version than this run last
    // read or wrote (another computer's, brought by a sync tool or a shared
    // folder), merges it into the list: what changed there since is changed,
    // this run's changes stay on top, a disc both changed is there in both
    // versions. The list shows the result, the current disc kept. Returns
    // what came from there; nothing when the file is as it was. The merged
    // catalogue still has to be written (save).
    std::optional<CatalogueMerge::Report> mergeOtherVersion();
    // Whether the file on the disk looks changed since this run read or wrote
    // it (cheap: its size and time; see FileStamp::looksUnchanged).
    bool mayHaveOtherVersion() const;
    // Merges the sync tools' conflict copies of the catalogue into the list
    // and writes it; each copy merged goes to the user's folder. load() does
    // it too.
    QList<CatalogueNote> mergeConflictCopies();

    // The journal goes: the run's changes are kept otherwise.
    void discardJournal();
    // The end of the run could not write the catalogue: the journal stays,
    // marked so where the disk takes the mark, and the next start applies its
    // changes (merged, where the catalogue changed meanwhile). False when no
    // journal holds all of this run's changes.
    bool keepJournalForNextStart();
    // Where this run's journal would be made now; empty when no place takes
    // a new file.
    QString placeOfJournal() const;

    // Puts every change recorded so far on the disk now, not a moment later:
    // for what may be undone only once they are there. False when the run's
    // changes are not being recorded, or the disk refused them.
    bool syncJournal();

    // Whether the list changed since load() (a command, or a restore that
    // could not be written).
    bool changedThisRun() const { return m_changed || m_unwritten.has_value(); }

    // Where every change of this run is kept until its end: the journal's
    // file. Empty when none is kept there (no change yet, or recording
    // failed).
    QString journalOfRun() const;

    // Where a journal of the catalogue at path is looked for and made: beside
    // it, or in the user's application data folder when its folder takes no
    // new file.
    static QStringList journalPlaces(const QString &path);
    // A copy on another computer runs on the same folder: this run's journal
    // goes to the user's application data folder, and the one beside the
    // catalogue is restored only where this computer's run left it.
    void setSharedFolder(bool shared) { m_shared = shared; }

Q_SIGNALS:
    // Changes can no longer be recorded as they are made (a full disk, say);
    // they are written at the end of the run as before.
    void recordingFailed(const FileProblem &problem);
    // How far load() is with restoring a run that did not end regularly:
    // applied of changes made again; all of them: the catalogue is written.
    void restoreProgress(qsizetype applied, qsizetype changes);

private:
    void startRecording(const FileStamp &base);
    void record(const DiscChange &change);
    // Runs a step of recording; a failure stops recording and says so once.
    void guardRecording(const std::function<void()> &step);
    // onlyOwn: only a journal that names this computer is restored.
    QList<CatalogueNote> restore(const QString &journalPath, bool onlyOwn = false);
    // The version of the catalogue a journal's run began from, where this
    // computer keeps it (see BaseCopies); false when it is not known.
    bool loadRunsBase(const Journal::Contents &journal, DiscList &base) const;
    // Puts into the list (which holds the file's rows) the file's version
    // merged with runs, base with runsChanges made; returns what came from
    // the file.
    CatalogueMerge::Report mergeOnto(const DiscList &base, const QList<DiscChange> &runsChanges,
                                     DiscList &runs);
    // Writes the list to the catalogue at m_path; the version written is the
    // base of the next merge.
    DataFile::Written write();
    // Journals in the user's folder made for this catalogue at a path that
    // holds no catalogue any more, each with that path.
    QList<std::pair<QString, QString>> journalsOfMovedCatalogue() const;

    DiscList *m_list;
    QString m_path;
    std::optional<FileStamp> m_known; // the catalogue as last read or written
    // This run's changes since m_known, as the journal has them; nothing when
    // they no longer lead from it to the list (a merge that was not written).
    std::optional<QList<DiscChange>> m_runsChanges = QList<DiscChange>();
    std::optional<Journal> m_journal;
    // A restore whose result could not be written: this run's journal starts
    // with the changes restored, and that journal then goes.
    struct Unwritten
    {
        QString journal;
        QList<DiscChange> changes;
        QList<QDateTime> times;
    };
    std::optional<Unwritten> m_unwritten;
    bool m_recording = false;
    bool m_changed = false;
    bool m_shared = false;
    QTimer m_sync;
    // The places of this run's journal (see journalPlaces and setSharedFolder).
    QStringList places() const;
};
