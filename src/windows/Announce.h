#pragma once

#include <QString>

class QWidget;

// Says text to a screen reader as soon as a window of the program is active
// (at once, or once a dialog the command closed is gone). Qt 6.4 has no
// announcement of its own, and a change of a focused control's name or
// description reaches a reader without its text; so each window has a voice:
// a control of no size with the role of a notification, which a reader
// speaks each time it shows. from is the window whose command it was: what
// waits to be said belongs to its topmost window (the main window, whose
// children the dialogs are), and goes with it.
void announce(QWidget *from, const QString &text);
