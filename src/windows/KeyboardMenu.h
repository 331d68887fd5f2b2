#pragma once

class QMenu;

// For a menu opened by keys: once it shows, its first command is chosen, so
// a screen reader names it at once (a menu with nothing chosen is silent
// until an arrow key) and Enter acts on it. Call just before popup() or exec().
void chooseFirstCommandOnceShown(QMenu *menu);
