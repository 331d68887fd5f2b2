#pragma once

#include <QStringList>

class QComboBox;

// Replaces a drop-down's entries and keeps the text in its edit part, with no
// entry selected afterwards.
void replaceEntries(QComboBox *box, const QStringList &entries);

// Empties both the entries and the text.
void clearBox(QComboBox *box);
