#include "OtherVersionWatch.h"

#include "Catalogue.h"
#include "MainWindow.h"
#include "SystemServices.h"
#include "Wording.h"

#include <QFileInfo>

namespace {

// A sync tool writes a file in steps (a temporary file, then a rename): a
// moment for it to finish.
constexpr int kSettleMs = 300;
// A network share's changes reach no watcher.
constexpr int kIntervalMs = 5000;

} // namespace

OtherVersionWatch::OtherVersionWatch(Catalogue &catalogue, SystemServices &system,
                                     MainWindow &mainWindow)
    : m_catalogue(catalogue), m_system(system), m_mainWindow(mainWindow)
{
    m_soon.setSingleShot(true);
    m_soon.setInterval(kSettleMs);
    m_interval.setInterval(kIntervalMs);
    connect(&m_soon, &QTimer::timeout, this, &OtherVersionWatch::look);
    connect(&m_interval, &QTimer::timeout, this, &OtherVersionWatch::look);
    const auto soon = [this] { m_soon.start(); };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, soon);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, soon);
}

void OtherVersionWatch::start()
{
    m_watcher.addPath(m_catalogue.folder());
    watchFiles();
    m_interval.start();
}

void OtherVersionWatch::watchFiles()
{
    // A file replaced by a rename is a new file: watched again.
    for (const QString &file : m_catalogue.watchedFiles()) {
        if (QFileInfo::exists(file) && !m_watcher.files().contains(file))
            m_watcher.addPath(file);
    }
}

void OtherVersionWatch::look()
{
    // A box shown below runs events; a look then waits for the next.
    if (m_looking)
        return;
    m_looking = true;
    watchFiles();
    if (const std::optional<CatalogueMerge::Report> merged = m_catalogue.mergeOtherVersion())
        m_mainWindow.showMerged(*merged);
    const QList<CatalogueNote> copies = m_catalogue.mergeConflictCopies();
    if (!copies.isEmpty())
        m_mainWindow.refreshView();
    for (const CatalogueNote &note : copies)
        m_system.showInformation(Wording::catalogueNote(note));
    m_looking = false;
}
