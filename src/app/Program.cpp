#include "Program.h"

#include "AboutForm.h"
#include "ArchiveCopy.h"
#include "BringToFront.h"
#include "CatalogueBoxes.h"
#include "CatalogueLock.h"
#include "DataFiles.h"
#include "DiscEntry.h"
#include "DiskForm.h"
#include "Lendora.h"
#include "MessageBoxes.h"
#include "NotifyForm.h"
#include "PeopleForm.h"
#include "Quit.h"
#include "ReferenceList.h"
#include "SaveLeftovers.h"

#include <QApplication>
#include <QDir>

using namespace Qt::StringLiterals;

Program::Program(const QString &dataFolder) : m_catalogue(dataFolder)
{
    setRunPhase(RunPhase::Starting);
    // The main window owns the icon sets; every dialog draws from the same one.
    Form1 = new TForm1(m_catalogue);
    const AlphaImageList *icons = Form1->commandIcons();
    DiskF = new TDiskF(m_catalogue, icons, Form1);
    PeopleF = new TPeopleF(m_catalogue, icons, Form1);
    AboutF = new TAboutF(icons, Form1);
    NotifyF = new TNotifyF(icons, Form1);

    // What the disc dialog confirms goes to the catalogue.
    QObject::connect(DiskF, &TDiskF::discAdded, Form1, [](const DiscEntry &disc) {
        Form1->AddDisc(disc.name, disc.content, disc.people, disc.date, disc.dtype);
    });
    QObject::connect(DiskF, &TDiskF::discEdited, Form1, [](const DiscEntry &disc) {
        Form1->EditDisc(disc.name, disc.content, disc.people, disc.date, disc.dtype);
    });
    // How the disc dialog and the list editor reach each other.
    QObject::connect(DiskF, &TDiskF::listEditorRequested, PeopleF, &TPeopleF::openFromDiscDialog);
    QObject::connect(PeopleF, &TPeopleF::listApplied, DiskF, &TDiskF::setListEntries);

    // The catalogue is read, and what start has to say is said, before any
    // window shows; then the list editor reads its first list.
    CatalogueBoxes::open(m_catalogue, Form1);
    Form1->Refresh();
    PeopleF->startWith(ListKind::People);
}

void Program::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    setRunPhase(RunPhase::Ending);
    showNotices(CatalogueBoxes::close(m_catalogue));
}

Program::~Program()
{
    // The windows only tidy up: every file was written by finish().
    delete NotifyF;
    NotifyF = nullptr;
    delete AboutF;
    AboutF = nullptr;
    delete PeopleF;
    PeopleF = nullptr;
    delete DiskF;
    DiskF = nullptr;
    delete Form1;
    Form1 = nullptr;
}

int Program::run()
{
    if (quitRequestedWhileStarting()) {
        finish();
        return 0;
    }
    setRunPhase(RunPhase::Running);
    Form1->show();
    const int status = QApplication::exec();
    finish();
    return status;
}

int runOn(const QString &dataFolder)
{
    // Started from inside an archive: whatever it wrote would go with the
    // archiver's temporary copy. Nothing is touched.
    const QString archiveCopy = archiveCopyFolder(dataFolder, QDir::tempPath());
    if (!archiveCopy.isEmpty()) {
        showMessage(nullptr,
                    u"Lendora запущена прямо из архива: программа распакована во временную папку "
                    u"«%1», которая будет удалена вместе со всем, что в ней сохранено.\n\n"
                    u"Распакуйте архив целиком в постоянную папку (например, в «Документы») и "
                    u"запустите Lendora оттуда. Это окно закроется, ничего не изменив."_s.arg(
                        QDir::toNativeSeparators(archiveCopy)));
        return 0;
    }
    CatalogueLock lock(dataFolder);
    if (!lock.take()) {
        bringToFront(lock.holder());
        showMessage(nullptr, u"Каталог из папки «%1» уже открыт в другом окне Lendora.\n\n"
                             u"Работайте с ним там: это окно закроется, ничего не изменив."_s.arg(
                                 QDir::toNativeSeparators(dataFolder)));
        return 0;
    }
    // No other copy saves here now: what killed saves left is garbage.
    if (lock.holdsFolder()) {
        QStringList files{DataFiles::kCatalogue.toString()};
        for (const ListKind kind : kListKinds)
            files << listFileName(kind);
        removeSaveLeftovers(dataFolder, files);
    }
    Program program(dataFolder);
    return program.run();
}
