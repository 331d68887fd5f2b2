#pragma once

#include "Catalogue.h"
#include "CatalogueWindows.h"

#include <QString>

class SystemServices;
class TerminationRequests;

// A run: the catalogue of the data folder and the five windows over it, all
// held here. open() reads the catalogue (with the start's boxes) before any
// window shows; the run's end closes it in one step, on every way out. The
// windows reach each other only through what CatalogueWindows connects, and
// are destroyed before the catalogue, writing nothing.
class Program
{
public:
    // What the windows ask of the system goes through system; terminations,
    // when given, end the run as the main window's quit does.
    Program(const QString &dataFolder, SystemServices &system,
            TerminationRequests *terminations = nullptr);

    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Reads the catalogue and says what the start has to say, before any
    // window shows.
    // shared: a copy on another computer has the folder open too.
    void open(bool shared = false);

    // Shows the main window and runs until the run is asked to end, then
    // finishes it; finishes at once when the end was asked for while the
    // run was opening.
    int run();

    // The end of the run, once: the catalogue is closed, every file written
    // (the list editor's list, then the catalogue), then every failure is
    // shown, each until it is answered. A session end that does not wait for
    // a box finds the files written already.
    void finish();

    // Ends the run the regular way. While opening, an open box is closed and
    // the run ends once the start is done; while ending, the request changes
    // nothing, so every error of the end stays on view until it is answered
    // and no write is skipped.
    void requestQuit();

    // The windows, for the tools that drive the program as a user does
    // (screenshots, benchmarks).
    CatalogueWindows &windows() { return m_windows; }

private:
    enum class Phase
    {
        Opening, // the catalogue being read: the end comes once the start is done
        Running, // the event loop runs: every loop, modal ones included, returns
        Ending   // the files being written: nothing more to end, every box waits
    };

    SystemServices &m_system;
    TerminationRequests *m_terminations;
    Catalogue m_catalogue;
    CatalogueWindows m_windows;
    Phase m_phase = Phase::Opening;
    bool m_quitWhileOpening = false;
    bool m_finished = false;
};

// The whole run on a data folder: refuses, with a message, a folder that
// another copy of the program has open, or a copy inside an archive's
// temporary folder; otherwise opens the catalogue, runs and ends.
int runOn(const QString &dataFolder, SystemServices &system, TerminationRequests &terminations);
