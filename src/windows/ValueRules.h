#pragma once

#include <QStringView>

class QLineEdit;

// Characters the data files cannot carry inside a value: a line break ends an
// entry, and "|" also separates the values of a catalogue line.
namespace ValueRules {

enum Kind
{
    Catalogue,
    ListEntry
};

bool fits(QStringView text, Kind kind);

// Values have no length limit; a line edit's own (32767) would cut a long
// value read from a file as soon as it is edited.
void removeLengthLimit(QLineEdit *edit);

// Refuses such characters as they are typed or pasted and shows why in a
// hint beside the box; everything else typed stays.
void guardLineEdit(QLineEdit *edit, Kind kind);

} // namespace ValueRules
