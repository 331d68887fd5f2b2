#include "CatalogueBoxes.h"

#include "Catalogue.h"
#include "RestoreProgress.h"
#include "SystemServices.h"
#include "Wording.h"

#include <QSet>

#include <optional>

namespace CatalogueBoxes {

namespace {

QString offerOf(const Catalogue::RescuedCopy &copy)
{
    if (copy.list)
        return Wording::rescuedEntries(*copy.list, copy.dataPath, copy.path, copy.entries,
                                       copy.putAwayFolder);
    return Wording::rescuedDiscs(copy.path, copy.discs, copy.putAwayFolder);
}

// The side files this program made earlier: what they hold that the
// catalogue or a list lacks is offered, never added without asking; a copy
// taken in completely goes to the application data folder.
void offerRescuedCopies(Catalogue &catalogue, SystemServices &system, QWidget *parent)
{
    QSet<int> refused; // lists whose file would not take a copy in: not offered again now
    for (const Catalogue::RescuedCopy &copy : catalogue.rescuedCopies()) {
        if (copy.list && refused.contains(int(*copy.list)))
            continue;
        if (!copy.holdsNothingNew()) {
            if (!system.askConfirmation(parent, offerOf(copy)))
                continue;
            if (const std::optional<FileProblem> failure = catalogue.takeIn(copy)) {
                system.showError(Wording::fileError(*failure));
                refused.insert(int(copy.list.value_or(ListKind::People)));
                continue; // the copy stays, and is offered again
            }
        }
        const Catalogue::PutAway putAway = catalogue.putAway(copy);
        if (putAway.failure)
            system.showError(Wording::rescuedCopyStays(*putAway.failure));
        else if (copy.holdsNothingNew()) // no question told the user of it
            system.showInformation(Wording::rescuedCopyNotNeeded(copy.path, putAway.putIn));
    }
}

Notice noticeOf(Catalogue &catalogue, const Catalogue::ClosingNote &note)
{
    const bool error = note.kind != Catalogue::ClosingNote::Kind::OtherVersionKept;
    Notice notice{error ? Notice::Error : Notice::Information, Wording::closingNote(note)};
    // Kept nowhere: the box waits while the user makes a place for it.
    if (note.canRetry()) {
        notice.retry = [&catalogue, note] {
            QList<Notice> again;
            for (const Catalogue::ClosingNote &next : catalogue.retry(note))
                again << noticeOf(catalogue, next);
            return again;
        };
    }
    return notice;
}

} // namespace

bool open(Catalogue &catalogue, SystemServices &system, QWidget *parent)
{
    Catalogue::Opened opened;
    {
        // A long restore shows how far it is, until what it found is said.
        std::optional<RestoreProgress> progress(std::in_place, &catalogue, parent);
        opened = catalogue.open();
        // What keeps the catalogue from being read (another program holding
        // it, a want of rights) can be mended while the box waits.
        while (opened.unreadable) {
            progress.reset();
            const Catalogue::Unreadable &why = *opened.unreadable;
            if (!system.askRetry(Wording::catalogueUnreadable(catalogue.cataloguePath(), why.problem,
                                                       why.held, why.heldBy))) {
                catalogue.openWithoutCatalogue(); // never written over
                return false;
            }
            progress.emplace(&catalogue, parent);
            opened = catalogue.open();
        }
        for (const CatalogueNote &note : opened.notes)
            system.showInformation(Wording::catalogueNote(note));
    }
    // Said at once, not at the end of a session's work.
    if (opened.cannotBeSaved)
        system.showError(Wording::catalogueCannotBeSaved(catalogue.cataloguePath(),
                                                  opened.cannotBeSaved->problem,
                                                  opened.cannotBeSaved->journalPlace));
    if (opened.listDefaultsUnwritten)
        system.showError(Wording::fileError(*opened.listDefaultsUnwritten));
    offerRescuedCopies(catalogue, system, parent);
    return true;
}

QList<Notice> close(Catalogue &catalogue)
{
    QList<Notice> notices;
    for (const Catalogue::ClosingNote &note : catalogue.close())
        notices << noticeOf(catalogue, note);
    return notices;
}

} // namespace CatalogueBoxes
