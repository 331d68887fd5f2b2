#pragma once

// Where a run is: a request to end it means something different in each part.
enum class RunPhase
{
    Starting, // windows being created: the end comes as soon as start-up is done
    Running,  // the event loop runs: every loop, modal ones included, returns
    Ending    // windows being destroyed: nothing more to end, every box waits
};

void setRunPhase(RunPhase phase);
// Whether the run was asked to end while its windows were being created.
bool quitRequestedWhileStarting();

// Ends the run the regular way: the catalogue is closed, every file written,
// then the windows are destroyed. While starting, an open box is closed and the run ends once start-up
// is done; while ending, the request changes nothing, so every error of the
// shutdown stays on view until it is answered and no write is skipped.
void requestQuit();

// For a signal handler: only notes the request, which is async-signal-safe.
// A run asked to end while its windows are being created then ends as soon as
// they are, even when no event loop ran in between (the catalogue was being
// read); requestQuit() follows once an event loop runs.
void noteQuitRequestFromSignal();
