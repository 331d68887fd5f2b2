#pragma once

#include "Catalogue.h"

#include <QString>

// A run: the catalogue of the data folder and the five windows over it. The
// windows are created, then the catalogue is opened (with the start's boxes)
// before any of them shows; the run's end closes it in one step, on every
// way out. The windows are destroyed in reverse order and write nothing.
class Program
{
public:
    explicit Program(const QString &dataFolder);
    ~Program();

    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Shows the main window and runs until the run is asked to end, then
    // finishes it; finishes at once when the end was asked for while the
    // run was starting.
    int run();

    // The end of the run, once: the catalogue is closed, every file written
    // (the list editor's list, then the catalogue), then every failure is
    // shown, each until it is answered. A session end that does not wait for
    // a box finds the files written already.
    void finish();

private:
    Catalogue m_catalogue;
    bool m_finished = false;
};

// The whole run on a data folder: refuses, with a message, a folder that
// another copy of the program has open; otherwise creates the windows, runs
// and destroys them.
int runOn(const QString &dataFolder);
