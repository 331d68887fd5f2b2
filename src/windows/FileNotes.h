#pragma once

#include <QString>

// What the user is told when the program kept a second version of a file.
namespace FileNotes {

// Another program changed the data file at path while this run had it open;
// its version went to keptIn before this run's version was written.
QString otherVersionKept(const QString &path, const QString &keptIn);

} // namespace FileNotes
