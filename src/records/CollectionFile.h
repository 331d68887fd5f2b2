#pragma once

#include <QString>

class DiscList;

// The catalogue's file: one disc per line, its five values joined by "|",
// always written in the ANSI code page (UTF-8 with its mark when a value has
// characters the code page lacks).
namespace CollectionFile {

// Returns false, leaving the list as it is, when no file exists. Otherwise
// the rows are removed first and replaced by the file's lines; a file that
// cannot be read throws FileError with the list already empty.
bool load(const QString &path, DiscList &list);

// Throws FileError and leaves the old file whole when it cannot be written.
void save(const QString &path, const DiscList &list);

} // namespace CollectionFile
