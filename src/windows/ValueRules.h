#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QLineEdit;
class QObject;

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

// Refuses such characters as they are typed or pasted and says why in the
// message of refusal(field()); everything else typed stays.
void guardLineEdit(QLineEdit *edit, std::function<QString()> field);

// Whether the edit's refusal is being shown (its message has the focus).
bool isRefusing(const QObject *edit);

} // namespace ValueRules
