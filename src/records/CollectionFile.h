#pragma once

#include "DataFile.h"
#include "DataFiles.h"
#include "DiscEntry.h"
#include "DiscList.h"

#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

// The catalogue's file: one disc per line, its five values joined by "|" in
// the order title, type, content, person, date, each line ended by CR LF;
// always written in the ANSI code page (UTF-8 with its mark when a value has
// characters the code page lacks). The format lives here and nowhere else.
namespace CollectionFile {

// The splitting rule: the pieces before the first four "|" are the title,
// type, content and person, as far as the line has separators; all after the
// last separator taken is the date. So "A|B|C|D" has no person and the date
// "D", and "A|B|C|D|E|F" the date "E|F".
// Where each of a line's five values lies in it: offsets, begin and end.
struct LineBounds
{
    std::array<qsizetype, DiscList::ColumnCount> begin{};
    std::array<qsizetype, DiscList::ColumnCount> end{};
};
LineBounds splitLine(QStringView line);
DiscEntry entryOf(QStringView line);

// Replaces the list's rows by the lines of a decoded file; no row is selected.
void readText(QString text, DiscList &list);
// The list's lines, each followed by CR LF, handed to sink in pieces of a
// bounded size, so a large catalogue or a huge value never has to exist as
// one string. A piece holds whole lines where they fit and whole characters
// always: no piece ends inside a surrogate pair.
void writeText(const DiscList &list, const std::function<void(QStringView)> &sink);
// The number of characters writeText hands over in all.
qsizetype textSize(const DiscList &list);

// Returns nothing, leaving the list as it is, when no file exists. Otherwise
// the rows are removed first and replaced by the file's lines, and the file
// as read is returned; a file that cannot be read throws FileError with the
// list already empty.
std::optional<FileStamp> load(const QString &path, DiscList &list);

// The file's bytes for the list: ANSI, or UTF-8 with its mark when ANSI
// cannot carry it.
QByteArray encode(const DiscList &list);

// Throws FileError and leaves the old file whole when it cannot be written.
void save(const QString &path, const DiscList &list);
// The same for the catalogue this run read or wrote as known: untouched when
// it holds the list already, another program's version kept aside (see
// DataFile::write).
DataFile::Written save(const QString &path, const DiscList &list, std::optional<FileStamp> &known);

} // namespace CollectionFile
