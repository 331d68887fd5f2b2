#pragma once

#include <QString>

// The five windows of a run, created in order and destroyed in reverse, each
// doing its file work: the main window reads the catalogue and writes it last,
// the list editor reads the people list and writes its current list.
class Program
{
public:
    explicit Program(const QString &dataFolder);
    ~Program();

    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Shows the main window and runs until the run is asked to end; returns at
    // once when that was asked while the windows were being created.
    int run();

    // The end of the run, once: every file is written first (the list
    // editor's list, then the catalogue), then every failure is shown, each
    // until it is answered. A session end that does not wait for a box finds
    // the files written already. The destructor does it when run() did not.
    void finish();

private:
    bool m_finished = false;
};

// The whole run on a data folder: refuses, with a message, a folder that
// another copy of the program has open; otherwise creates the windows, runs
// and destroys them.
int runOn(const QString &dataFolder);
