#include "Quit.h"

#include <QApplication>
#include <QDialog>

#include <csignal>

namespace {

RunPhase g_phase = RunPhase::Starting;
bool g_requested = false;
volatile std::sig_atomic_t g_signalled = 0;

} // namespace

void setRunPhase(RunPhase phase)
{
    g_requested = false;
    g_signalled = 0;
    g_phase = phase;
}

bool quitRequestedWhileStarting()
{
    return g_phase == RunPhase::Starting && (g_requested || g_signalled);
}

void requestQuit()
{
    switch (g_phase) {
    case RunPhase::Starting:
        g_requested = true;
        // Not QCoreApplication::exit(): it would make every later box of the
        // run return unseen, the shutdown's among them.
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            box->reject();
        break;
    case RunPhase::Running:
        QCoreApplication::exit(0);
        break;
    case RunPhase::Ending:
        break;
    }
}

void noteQuitRequestFromSignal()
{
    g_signalled = 1;
}
