#pragma once

#include <QtGlobal>

// Brings the main window of the program's process pid forward, where the
// platform lets one process do that for another (Windows); elsewhere nothing.
void bringToFront(qint64 pid);
