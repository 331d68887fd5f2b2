#pragma once

#include <QString>
#include <QStringView>

class QLineEdit;

// Characters the catalogue cannot carry inside a value: a line break ends a
// line, and "|" separates its values. List entries keep the same rule, since
// each one becomes a value of the catalogue when it is picked.
namespace ValueRules {

bool fits(QStringView text);

// The message for a value the catalogue cannot carry, naming the disc
// dialog's field it belongs to.
QString refusal(const QString &field);

// Values have no length limit; a line edit's own (32767) would cut a long
// value read from a file as soon as it is edited.
void removeLengthLimit(QLineEdit *edit);

// Refuses such characters as they are typed or pasted and shows why in a
// hint beside the box; everything else typed stays.
void guardLineEdit(QLineEdit *edit);

} // namespace ValueRules
