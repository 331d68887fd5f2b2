#pragma once

// SIGTERM, SIGINT and SIGHUP, and the end of a desktop session, end the run
// the regular way, with every write, also while a dialog is open.
void handleTerminationRequests();
