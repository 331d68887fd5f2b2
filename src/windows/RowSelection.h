#pragma once

class QAbstractItemView;

// Makes row the view's one selected and current row and scrolls to it; a
// negative row leaves no row selected and no current row.
void selectRowOrNone(QAbstractItemView *view, int row);
