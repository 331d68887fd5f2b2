#pragma once

class QWidget;

// With a screen reader running, Qt hands a typed key to the program only once
// the reader has seen it, while a shortcut acts the moment it is pressed: the
// last letters typed before Ctrl+Return would land after the disc is added.
// In the text boxes of window, the Ctrl chords of the window's commands (and
// of the boxes' own drop-downs) therefore act as typed keys do, in the order
// they were pressed. Call once the window's boxes and commands are made.
void keepKeysInOrder(QWidget *window);
