#pragma once

#include "CatalogueMerge.h"
#include "FileProblem.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Some changes of a journal: how many, and the earliest and latest time that
// can be read of them (invalid when none can).
struct ChangeSpan
{
    qsizetype count = 0;
    QDateTime first;
    QDateTime last;
    bool clockSetBack = false; // a later change bears an earlier time
};

// What reading the catalogue found of a write or a run cut off before, and
// what it did about it: what the user is told at start.
struct CatalogueNote
{
    enum class Kind
    {
        MovedCopyFound,          // a cut write's copy made for file fits the catalogue
        CutWriteUndone,          // the catalogue has its content before a cut write back
        CutWriteOtherVersion,    // changed since a cut write: left, the write's contents in keptIn
        MovedJournalFound,       // a journal made for file fits the catalogue
        MovedJournalHeldNothing, // ... and the catalogue holds its every change already
        NotAJournal,             // file is no journal: kept as keptIn
        JournalDamagedAtStart,   // file is damaged from its first change: kept as keptIn
        JournalDamagedButSaved,  // file is damaged, its changes before are there: kept as keptIn
        CatalogueChangedSince,   // changes not applied: another program changed the catalogue
        ChangesRestored,         // changes made again
        JournalDamagedPartly,    // ... up to damage; the journal kept as keptIn
        RestoredNotWritten,      // ... but the catalogue could not be written (problem)
        JournalUnreadable,       // problem: the journal stays for the next start
        ConflictCopyMerged,      // a sync tool's conflict copy file merged in (merged), put in
                                 // keptIn; or, with problem, merged but not written
    };

    Kind kind = Kind::ChangesRestored;
    QString catalogue;
    QString file; // the journal, or the catalogue a copy or journal was made for
    QStringList keptIn;
    ChangeSpan changes;
    std::optional<FileProblem> problem;
    CatalogueMerge::Report merged;
    bool ofList = false; // catalogue is a list's file
    // ChangesRestored: the run ended regularly but could not write them.
    bool unwrittenAtEnd = false;
};
