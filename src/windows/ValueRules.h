#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QLineEdit;
class QObject;
class SystemServices;

// Characters the catalogue cannot carry inside a value: a line break ends a
// line, and "|" separates its values. List entries keep the same rule, since
// each one becomes a value of the catalogue when it is picked.
namespace ValueRules {

bool fits(QStringView text);

// Values have no length limit; a line edit's own (32767) would cut a long
// value read from a file as soon as it is edited.
void removeLengthLimit(QLineEdit *edit);

// Refuses such characters as they are typed or pasted and says why in a
// message naming field(), shown by system; everything else typed stays.
void guardLineEdit(QLineEdit *edit, SystemServices &system, std::function<QString()> field);

// Whether the edit's refusal is being shown (its message has the focus).
bool isRefusing(const QObject *edit);

} // namespace ValueRules
