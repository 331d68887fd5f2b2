#pragma once

#include "SystemServices.h"

class Catalogue;
class QWidget;

// What the user is told and asked when the catalogue opens and closes: the
// boxes of the start and of the end, in the order the catalogue reports.
namespace CatalogueBoxes {

// Opens the catalogue: offers to try again while it cannot be read (on
// "Отмена" the run goes on without it), shows what reading it found and
// what cannot be saved, then offers back the side files made earlier, each
// taken in only on "Да". Questions go over parent. False when the run goes
// on without its catalogue. The boxes go through system.
bool open(Catalogue &catalogue, SystemServices &system, QWidget *parent);

// Closes the catalogue, writing every file first, and returns what the user
// must be told, each note a box (those kept nowhere offer to try again).
QList<Notice> close(Catalogue &catalogue);

} // namespace CatalogueBoxes
