#pragma once

// Ends the run the regular way: every event loop, modal ones included,
// returns, and the windows are destroyed in order with their writes.
void requestQuit();
