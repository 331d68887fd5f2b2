#include "Program.h"

#include "ArchiveCopy.h"
#include "BringToFront.h"
#include "CatalogueLock.h"
#include "DataFiles.h"
#include "MessageBoxes.h"
#include "Quit.h"
#include "ReferenceList.h"
#include "SaveLeftovers.h"
#include "StaleLock.h"
#include "Wording.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

using namespace Qt::StringLiterals;

Program::Program(const QString &dataFolder, bool shared)
    : m_catalogue(dataFolder), m_windows(m_catalogue)
{
    setRunPhase(RunPhase::Starting);
    if (shared)
        m_catalogue.setSharedWithAnotherComputer();
    // The catalogue is read, and what start has to say is said, before any
    // window shows.
    m_windows.open();
}

void Program::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    setRunPhase(RunPhase::Ending);
    showNotices(m_windows.close());
}

int Program::run()
{
    if (quitRequestedWhileStarting()) {
        finish();
        return 0;
    }
    setRunPhase(RunPhase::Running);
    m_windows.mainWindow().show();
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
    // Copies on other computers see this one run.
    QTimer lockRefresh;
    QObject::connect(&lockRefresh, &QTimer::timeout, [&lock] { lock.refresh(); });
    lockRefresh.start(kLockRefreshMs);
    if (!lock.sharedWith().isEmpty())
        showMessage(nullptr, Wording::openOnAnotherComputer(lock.sharedWith()));
    // No other copy saves here now: what killed saves left is garbage.
    if (lock.holdsFolder()) {
        QStringList files{DataFiles::kCatalogue.toString()};
        for (const ListKind kind : kListKinds)
            files << listFileName(kind);
        removeSaveLeftovers(dataFolder, files);
    }
    Program program(dataFolder, !lock.sharedWith().isEmpty());
    return program.run();
}
