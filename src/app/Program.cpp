#include "Program.h"

#include "ArchiveCopy.h"
#include "BringToFront.h"
#include "CatalogueLock.h"
#include "DataFiles.h"
#include "ReferenceList.h"
#include "SaveLeftovers.h"
#include "StaleLock.h"
#include "SystemServices.h"
#include "TerminationRequests.h"
#include "Wording.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>

Program::Program(const QString &dataFolder, SystemServices &system,
                 TerminationRequests *terminations)
    : m_system(system), m_terminations(terminations), m_catalogue(dataFolder),
      m_windows(m_catalogue, system)
{
    QObject::connect(&m_windows.mainWindow(), &MainWindow::quitRequested, &m_windows.mainWindow(),
                     [this] { requestQuit(); });
    if (m_terminations)
        QObject::connect(m_terminations, &TerminationRequests::requested, &m_windows.mainWindow(),
                         [this] { requestQuit(); });
}

void Program::open(bool shared)
{
    m_phase = Phase::Opening;
    if (shared)
        m_catalogue.setSharedWithAnotherComputer();
    m_quitWhileOpening = false;
    m_windows.open();
    // A signal that came while no event loop ran has not been told yet.
    if (m_terminations && m_terminations->takeUntold())
        m_quitWhileOpening = true;
}

void Program::requestQuit()
{
    switch (m_phase) {
    case Phase::Opening:
        m_quitWhileOpening = true;
        // Not QCoreApplication::exit(): it would make every later box of the
        // run return unseen, the end's among them.
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            box->reject();
        break;
    case Phase::Running:
        QCoreApplication::exit(0);
        break;
    case Phase::Ending:
        break;
    }
}

void Program::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_phase = Phase::Ending;
    m_system.showNotices(m_windows.close());
}

int Program::run()
{
    if (m_quitWhileOpening) {
        finish();
        return 0;
    }
    m_phase = Phase::Running;
    m_windows.mainWindow().show();
    const int status = QApplication::exec();
    finish();
    return status;
}

int runOn(const QString &dataFolder, SystemServices &system, TerminationRequests &terminations)
{
    // Started from inside an archive: whatever it wrote would go with the
    // archiver's temporary copy. Nothing is touched.
    const QMetaObject::Connection closingRefusals = terminations.closeOpenBoxes();
    const QString archiveCopy = archiveCopyFolder(dataFolder, QDir::tempPath());
    if (!archiveCopy.isEmpty()) {
        system.showMessage(nullptr, Wording::startedFromArchive(archiveCopy));
        return 0;
    }
    CatalogueLock lock(dataFolder);
    if (!lock.take()) {
        bringToFront(lock.holder());
        system.showMessage(nullptr, Wording::catalogueOpenElsewhere(dataFolder));
        return 0;
    }
    QObject::disconnect(closingRefusals); // the run answers requests from here on
    // Copies on other computers see this one run.
    QTimer lockRefresh;
    QObject::connect(&lockRefresh, &QTimer::timeout, [&lock] { lock.refresh(); });
    lockRefresh.start(kLockRefreshMs);
    if (!lock.sharedWith().isEmpty())
        system.showMessage(nullptr, Wording::openOnAnotherComputer(lock.sharedWith()));
    // No other copy saves here now: what the saves of a run cut off left is
    // garbage.
    if (lock.holdsFolder() && lock.cutRunSince().isValid()) {
        QStringList files{DataFiles::kCatalogue.toString()};
        for (const ListKind kind : kListKinds)
            files << listFileName(kind);
        removeSaveLeftovers(dataFolder, files, lock.cutRunSince());
    }
    Program program(dataFolder, system, &terminations);
    program.open(!lock.sharedWith().isEmpty());
    return program.run();
}
