#pragma once

#include "DataFolderFixture.h"
#include "Program.h"
#include "RunWindows.h"
#include "TerminationRequests.h"

#include <memory>

// A run of the program on folder, its catalogue opened, as a run opens it.
inline std::unique_ptr<Program> openProgram(const QString &folder, SystemServices &system)
{
    auto program = std::make_unique<Program>(folder, system);
    program->open();
    return program;
}

// A whole run of the program in a temporary data folder, ended by stop() as
// the program ends it: the catalogue closed (every file written), then the
// windows destroyed.
class ProgramFixture : public DataFolderFixture
{
public:
    ~ProgramFixture() { stop(); }

    // Opens the catalogue as a run does; terminations, when given, end it.
    void start(TerminationRequests *terminations = nullptr)
    {
        m_program = std::make_unique<Program>(folder(), system, terminations);
        m_program->open();
    }
    // Shows the main window and runs the event loop until the run is ended.
    int run() { return m_program->run(); }
    // Ends the run as the program ends it: finished, then its windows gone.
    void stop()
    {
        if (m_program)
            m_program->finish();
        m_program.reset();
    }
    bool running() const { return m_program != nullptr; }
    // As "Выйти" or a signal asks.
    void requestQuit() { m_program->requestQuit(); }

private:
    std::unique_ptr<Program> m_program;
};
