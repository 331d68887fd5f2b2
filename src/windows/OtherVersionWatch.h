#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class Catalogue;
class MainWindow;
class SystemServices;

// Notices while the program runs that another computer's version of the data
// files has arrived (a sync tool replaced a file, another computer on a
// shared folder wrote it, a sync tool left a conflict copy) and has it merged
// into what the main window shows. The system tells at once where it can; a
// network share's changes are looked for every few seconds.
class OtherVersionWatch : public QObject
{
    Q_OBJECT

public:
    OtherVersionWatch(Catalogue &catalogue, SystemServices &system, MainWindow &mainWindow);

    // Starts watching the catalogue's folder and files.
    void start();

public Q_SLOTS:
    // Looks for other versions now.
    void look();

private:
    void watchFiles();

    Catalogue &m_catalogue;
    SystemServices &m_system;
    MainWindow &m_mainWindow;
    QFileSystemWatcher m_watcher;
    QTimer m_soon;     // gathers a burst of notices into one look
    QTimer m_interval; // where the system tells nothing
    bool m_looking = false;
};
