#pragma once

class QAbstractItemView;

// Makes row the view's one selected and current row and scrolls to it; a
// negative row leaves no row selected and no current row.
void selectRowOrNone(QAbstractItemView *view, int row);

// Leaves no row selected, with row (none when negative) as the keyboard's
// current row: Down goes on from there.
void selectNoRowKeepCurrent(QAbstractItemView *view, int row);
