#pragma once

class QCalendarWidget;

// Makes the calendar's days heard as dates: a screen reader meets the grid
// as a list of days, each named by its whole date ("13 декабря 2026 года,
// воскресенье"), not a table of bare numbers whose row is read as a week.
// The month's name, its header row and the days of the months around it
// become whole dates too.
void makeDaysHeard(QCalendarWidget *calendar);

// Tells a screen reader which day is current: as the calendar opens, the
// focus arrives on the grid and not yet on a day.
void tellCurrentDay(QCalendarWidget *calendar);
