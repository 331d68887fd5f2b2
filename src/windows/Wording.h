#pragma once

#include "Catalogue.h"
#include "CatalogueNote.h"
#include "DataFolderProblem.h"
#include "DiscEntry.h"
#include "FileProblem.h"
#include "ReferenceList.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Every sentence the user reads: what the user is told about the data files
// (why one could not be read or written, where a second version went, what
// cannot be read or kept and how to mend it), the questions and the checks of
// the windows, and what the start refuses. The one place of these words; the
// data library and the windows report what happened, and each keeps its own
// policy.
namespace Wording {

// The caption of the delete and clear questions.
QString confirmationCaption();
// The question before a disc titled title is deleted.
QString deleteQuestion(const QString &title);
// The question before the whole catalogue is cleared.
QString clearQuestion();
// The message for a required value of the disc dialog left empty; column
// is the table's column of that value (DiscList::Column).
QString missingValue(int column);
// The message for a value the catalogue cannot carry ("|" or a line break),
// naming the disc dialog's field it belongs to.
QString valueRefused(const QString &field);
// The list editor cannot put an entry where it was to go.
QString entryNotInserted();
// The file dialog's filter for every file.
QString allFilesFilter();

// The restore of the last session's changes: applied of changes made so far;
// once all are, the catalogue is being written.
QString restoreProgress(qsizetype applied, qsizetype changes);

// The start refuses, touching nothing: the program runs from inside an
// archive's temporary folder ...
QString startedFromArchive(const QString &archiveFolder);
// ... another copy of the program has the catalogue in dataFolder open ...
QString catalogueOpenElsewhere(const QString &dataFolder);
// ... there is no data folder.
QString noDataFolder(const DataFolderProblem &problem);

// Why a file failed, as one sentence: "На диске не хватает места.".
QString reason(const FileProblem &problem);
// The error box's text for a file that failed: which file, then why.
QString fileError(const FileProblem &problem);

// A text of the system's or Qt's as a sentence: they come as they are, some
// in lower case, most without a full stop, and Qt's own name the file at
// path in its form, with forward slashes; this gives them a capital, a full
// stop and the system's form of the path.
QString asSentence(QString text, const QString &path);

// A sync tool's conflict copy merged into its file at start (note).
QString conflictCopyMerged(const CatalogueNote &note);

// What reading the catalogue found and did, for its box at start.
QString catalogueNote(const CatalogueNote &note);

// What the end of the run tells (see Catalogue::close).
QString closingNote(const Catalogue::ClosingNote &note);

// The journal can no longer be written (problem): changes go to the disk at
// the end of the run only.
QString recordingStopped(const FileProblem &problem);

// Another program changed the data file at path while this run had it open;
// its version went to keptIn before this run's version was written.
QString otherVersionKept(const QString &path, const QString &keptIn);

// At start: a copy on the computer named computer has the catalogue open too.
QString openOnAnotherComputer(const QString &computer);

// What came into the catalogue from another computer's version: "из другой
// версии добавлено 2 диска, изменён 1, удалено 3" and a sentence for each disc
// both changed; empty when nothing came.
QString mergedFromElsewhere(const CatalogueMerge::Report &report);
// For the status bar while the program runs: what came from another
// computer's version just now, in a few words.
QString mergedBriefly(const CatalogueMerge::Report &report);

// The catalogue at path could not be read at start (failure); heldBy names
// the programs that hold it open, held says whether one does. The box offers
// to try again.
QString catalogueUnreadable(const QString &path, const FileProblem &failure, bool held,
                            const QStringList &heldBy);

// At start: the catalogue at path cannot be written (problem); journal is
// where the run's changes would wait for the next start, empty when nowhere.
QString catalogueCannotBeSaved(const QString &path, const FileProblem &problem,
                               const QString &journal);

// At the end: the catalogue at path was not written since it could not be
// read at start.
QString unreadCatalogueKept(const QString &path);

// At the end, after why the catalogue at path was not written: the run's
// discs went to keptIn.
QString runsDiscsKept(const QString &keptIn);
// ... every change of the run is in the journal, which the next start
// applies to the catalogue; unread: the catalogue could not be read at
// start, and the table could not be kept beside it nor at home, so the
// journal is kept aside at the next start instead of applied.
QString runsDiscsInJournal(const QString &journal, bool unread);
// ... and nowhere else either: lost unless the user mends it now.
QString runsDiscsNowhere(const QString &path);

// A list's file could not be written (failure); the list went to keptIn,
// and goes there for the rest of the run.
QString listKept(const FileProblem &failure, const QString &keptIn);
// ... and no side file could be made for the list at path either; atExit:
// the box offers to try again.
QString listNotKept(const FileProblem &failure, const QString &path, bool atExit);

// At start: a side file this program made for the catalogue holds discs the
// catalogue lacks (missing, in order); shall they be added? If so, the file
// goes to putAwayFolder.
QString rescuedDiscs(const QString &sidePath, const QList<DiscEntry> &missing,
                     const QString &putAwayFolder);
// The same for a list's side file and its entries.
QString rescuedEntries(ListKind kind, const QString &listPath, const QString &sidePath,
                       const QStringList &missing, const QString &putAwayFolder);
// A side file whose every row the data file holds already went to putAwayIn.
QString rescuedCopyNotNeeded(const QString &sidePath, const QString &putAwayIn);
// A side file that was taken in could not be moved (failure); it stays, and
// is not offered again.
QString rescuedCopyStays(const FileProblem &failure);

// The About box's link to what others made in the program and under which
// licences (the file creditsFile()).
QString creditsLink();
// What a screen reader says of a link to target (an address, or a file by
// its path as the system writes it) and how the keys open it.
QString linkDescription(const QUrl &target);

// What a screen reader hears: the keys that act from each control and window
// (their descriptions, read as the focus arrives) and what a command did
// (told as a notification, see Announce.h).

// The keys that act from a control, each with what it does:
// "Клавиши: Insert — добавить диск, F5 — обновить.".
struct KeyUse
{
    QString keys;
    QString does;
};
QString keysHelp(const QList<KeyUse> &uses);

// The kept-by-design rule, said where the keys are: "Enter и Esc окно не закрывают.".
QString enterAndEscCloseNothing();
// Said as the title opens for editing in the table (F2): its field and keys.
QString titleEditSays(const QString &field);

// Each window's description: what it is and how it is confirmed and closed.
QString mainWindowSays();
QString discDialogSays(bool adding);
// A field of the disc dialog: its own keys (listField: the list Ctrl+L opens;
// dateFormat: the date box's format and calendar), then the dialog's.
QString discFieldSays(bool adding, const QString &listField, const QString &dateFormat);
QString listEditorSays(ListKind kind, const QString &mode);
QString notificationSettingsSays();
QString aboutBoxSays();

// The list editor's title names its list: "Редактирование списка: Люди".
QString listEditorTitle(ListKind kind);
// A list's name as its switch shows it: "Люди", "Содержимое диска", "Тип диска".
QString listName(ListKind kind);

// A value of the disc table with its column; an empty or untyped date says so.
QString cellText(const QString &header, const QString &value);
// Where a row is: "диск 2 из 5".
QString rowPosition(int row, int count);
// The date box: its format in the locale's order ("ДД.ММ.ГГГГ").
QString dateFormat(const QString &localeFormat);
// The calendar's keys.
QString calendarKeys();
// A day of the calendar: "13 декабря 2026 года, воскресенье".
QString calendarDay(QDate date);

// What a command did.
QString discAdded(const QString &title, int count);
QString discEdited(const QString &title);
QString discDeleted(const QString &title, int count);
QString discMoved(const QString &title, bool up, int row, int count);
QString discNotMoved(bool up);
QString catalogueCleared();
QString viewRefreshed(int count);
QString discValuesCleared();
QString listShown(ListKind kind, int count);
QString entryMode(const QString &mode, const QString &entry);
QString entryApplied(const QString &entry, bool added);
QString entryDeleted(const QString &entry, int count);
QString listCleared(ListKind kind);
// The question before a list is cleared by its keys.
QString listClearQuestion(ListKind kind, int count);

} // namespace Wording
