#pragma once

#include "DataFolderFixture.h"
#include "Program.h"
#include "RunWindows.h"

#include <memory>

// A whole run of the program in a temporary data folder, ended by stop() as
// the program ends it: the catalogue closed (every file written), then the
// windows destroyed.
class ProgramFixture : public DataFolderFixture
{
public:
    ~ProgramFixture() { stop(); }

    void start() { m_program = std::make_unique<Program>(folder()); }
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

private:
    std::unique_ptr<Program> m_program;
};
