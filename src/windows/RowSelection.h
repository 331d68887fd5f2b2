#pragma once

class QAbstractItemView;

// Makes row the view's one selected and current row (in the current column)
// and scrolls to it; a negative row leaves no row selected and no current row.
void selectRowOrNone(QAbstractItemView *view, int row);

// Leaves no row selected, with row (none when negative) as the keyboard's
// current row: Down goes on from there.
void selectNoRowKeepCurrent(QAbstractItemView *view, int row);

// Makes row the view's one selected row and scrolls to it, but moves the
// keyboard's current row only while the view has the focus: a current row
// is where a screen reader is told the focus went.
void selectRowWhereFocused(QAbstractItemView *view, int row);
