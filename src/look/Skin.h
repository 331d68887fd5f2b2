#pragma once

#include <QFont>
#include <QIcon>

class QApplication;
class QWidget;

namespace Skin {

// Fusion style, the one style sheet, and Tahoma at 11 pixels for every
// window. Loads the Tahoma shipped beside the executable when the system
// has none.
void apply(QApplication &app);

// Marks a control with its skin section ("SPEEDBUTTON", "EDIT", ...).
void tag(QWidget *widget, const char *section);

// The small arrow of the date box's drop-down button.
QIcon dropDownArrow();

// The program's font: Tahoma, 11 pixels high unless stated.
QFont font(int pixelSize = 11, bool bold = false);

} // namespace Skin
