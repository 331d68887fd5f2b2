#pragma once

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

    // Writes the list to the catalogue at path (untouched when it holds the
    // list already, another program's version kept beside; see
    // DataFile::write); then the journal is no longer needed. Throws FileError.
    DataFile::Written save(const QString &path);

    // The journal goes: the run's changes are kept otherwise.
    void discardJournal();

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
    QList<CatalogueNote> restore(const QString &journalPath);
    // Journals in the user's folder made for this catalogue at a path that
    // holds no catalogue any more, each with that path.
    QList<std::pair<QString, QString>> journalsOfMovedCatalogue() const;

    DiscList *m_list;
    QString m_path;
    std::optional<FileStamp> m_known; // the catalogue as last read or written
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
    QTimer m_sync;
};
