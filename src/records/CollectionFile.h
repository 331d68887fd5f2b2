#pragma once

#include "DataFile.h"
#include "DataFiles.h"
#include "DiscEntry.h"
#include "DiscList.h"
#include "LineDecoder.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// The catalogue's file: one disc per line, its five values joined by "|" in
// the order title, type, content, person, date, each line ended by CR LF;
// always written in the ANSI code page (UTF-8 with its mark when a value has
// characters the code page lacks). The format lives here and nowhere else.
namespace CollectionFile {

// The splitting rule: the pieces before the first four "|" are the title,
// type, content and person, as far as the line has separators; all after the
// last separator taken is the date. So "A|B|C|D" has no person and the date
// "D", and "A|B|C|D|E|F" the date "E|F". Every line is a row, an empty one
// too; a break at the very end adds none.
//
// Replaces the list's rows by the lines of a decoded file; no row is selected.
void readText(QString text, DiscList &list);
// Splits a decoded file into the rows of its lines, piece by piece as it is
// decoded (see LineDecoder): the rows point straight into the text, so no
// value is copied.
class LineSplitter : public TextPieces
{
public:
    // expectedChars: about how long the whole text will be, to make room for
    // its rows up front.
    explicit LineSplitter(qsizetype expectedChars) : m_expectedChars(expectedChars) {}

    void piece(QStringView piece) override;
    void moved(const QChar *from, const QChar *to) override;
    // Replaces the list's rows by the rows of every piece, and hands it the
    // text they lie in (the pieces' storage); no row is selected.
    void finish(QString text, DiscList &list);

private:
    // Where the scan is between pieces.
    struct Line
    {
        const char16_t *begin = nullptr; // where the line being scanned begins
        int column = 0;                  // the value being scanned
        bool afterCr = false;            // the piece ended with the CR that ended the line before
    };
    template <typename Chars> void scan(const char16_t *p, const char16_t *end);
    void scanAvx2(const char16_t *p, const char16_t *end);
    // A place for the next line's row, at the end of the rows.
    DiscList::Row *newRow(const char16_t *at);
    // Lines longer than this keep where their values end.
    static constexpr quint32 kLongLine = 1024;
    void completeRow(DiscList::Row *row, const char16_t *line, const char16_t *end, int separators);
    void keepEnds(DiscList::Row *row, int taken);
    void makeRoom(const char16_t *at);

    qsizetype m_expectedChars;
    const char16_t *m_text = nullptr; // where the first piece began
    std::vector<DiscList::Row> m_rows;
    std::vector<DiscList::ValueEnds> m_ends; // of the long lines
    Line m_line;
};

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
// list already empty. One pass: each piece of the file is split into rows
// as soon as it is decoded.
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
