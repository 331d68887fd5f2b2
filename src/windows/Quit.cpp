#include "Quit.h"

#include <QApplication>
#include <QDialog>

namespace {

RunPhase g_phase = RunPhase::Starting;
bool g_requested = false;

} // namespace

void setRunPhase(RunPhase phase)
{
    g_requested = false;
    g_phase = phase;
}

bool quitRequestedWhileStarting()
{
    return g_phase == RunPhase::Starting && g_requested;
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
