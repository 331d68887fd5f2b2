#pragma once

#include "FileStamp.h"
#include "LineDecoder.h"
#include "TextEncoding.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QStringView>

#include <algorithm>

// Text files read and written as lines.
//
// Reading: a leading EF BB BF, FF FE or FE FF selects UTF-8, UTF-16LE or
// UTF-16BE, anything else is read in the ANSI code page; NUL characters are
// dropped and half a UTF-16 character at the end is ignored; CR LF, a lone CR
// and a lone LF end lines, and a break at the very end adds no empty line.
//
// Writing: every line is followed by CR LF; a UTF encoding starts with its
// mark. A damaged byte of a UTF-8 line (see LineDecoder) is written back as
// the byte it was in UTF-8, which no other encoding can carry. An ANSI write that would lose characters the code page lacks, or that
// would begin with the bytes of a mark, is written as UTF-8 with its mark
// instead, so the file always reads back as written. Writes are atomic where
// the folder takes a new file; otherwise the file is rewritten in place.
namespace LineFile {

// What ends every written line, in every encoding.
inline constexpr QStringView kLineBreak = u"\r\n";

struct Text
{
    QString text; // the decoded text, without NUL characters
    TextEncoding encoding = TextEncoding::Ansi;
    FileStamp stamp; // the file as it was read
};

// The text of a line file's bytes (see LineDecoder); pieces, when given,
// sees it piece by piece as it is decoded.
QString decode(QByteArrayView bytes, TextEncoding *encoding = nullptr,
               TextPieces *pieces = nullptr);

// Reads and decodes the file in one pass over its bytes, which are never held
// whole. Throws FileError when the file exists but cannot be read.
Text read(const QString &path, TextPieces *pieces = nullptr);

// Calls f(QStringView line) for every line of text, in order. The breaks are
// found with Qt's vectorised search, each kind at most once per character,
// so a file of lone CRs costs no more than one of CR LFs.
template <typename F> void forEachLine(QStringView text, F &&f)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype nextLf = -1; // -1: not searched yet; n: none left
    qsizetype nextCr = -1;
    auto refresh = [&](qsizetype &next, char16_t c) {
        if (next < start) {
            next = text.indexOf(QChar(c), start);
            if (next < 0)
                next = n;
        }
    };
    while (start < n) {
        refresh(nextLf, u'\n');
        refresh(nextCr, u'\r');
        const qsizetype end = std::min(nextLf, nextCr);
        f(text.sliced(start, end - start));
        start = end + 1;
        if (end == nextCr && start < n && text[start] == u'\n')
            ++start;
    }
}

QStringList splitLines(QStringView text);

// Encodes a text that arrives in pieces, so a large catalogue never has to
// exist as one UTF-16 string. The mark of a UTF encoding comes first.
class PieceEncoder
{
public:
    PieceEncoder(TextEncoding encoding, qsizetype expectedChars);
    void append(QStringView piece);
    // False once a piece held a character the encoding cannot carry.
    bool fits() const;
    // For ANSI and UTF-8 without a mark: whether the bytes would be read
    // back in this encoding, not taken for a mark or for the other encoding
    // (ANSI bytes that happen to form UTF-8).
    bool readsBack() const;
    QByteArray take() { return std::move(m_bytes); }

private:
    char *appendKeepingDamage(char *out, QStringView piece);

    QStringEncoder m_encoder;
    QStringDecoder m_readBack; // valid where the ANSI encoder hides what it lacks
    bool m_ansi = false;
    bool m_utf8 = false;       // damaged bytes a UTF-8 line held go back as they were
    bool m_damageKept = false; // some did
    QByteArray m_bytes;
    bool m_fits = true;
};

// The bytes of the text that produce(PieceEncoder &) appends. An ANSI text
// with characters the code page lacks, or any text without a mark that would
// not read back as written, is produced again as UTF-8 with its mark, so
// nothing is lost.
template <typename Produce>
QByteArray encodeProduced(TextEncoding encoding, qsizetype expectedChars, Produce &&produce)
{
    if (encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8NoMark) {
        PieceEncoder plain(encoding, expectedChars);
        produce(plain);
        if (plain.fits() && plain.readsBack())
            return plain.take();
        encoding = TextEncoding::Utf8;
    }
    PieceEncoder other(encoding, expectedChars);
    produce(other);
    return other.take();
}

// The bytes of text in encoding, with the fallback above. text must already
// hold its line breaks.
QByteArray encode(QStringView text, TextEncoding encoding);

// Writes the bytes safely (see SafeFile::write); throws FileError on failure,
// leaving the old file.
void writeBytes(const QString &path, const QByteArray &bytes);

// The bytes of lines, each followed by CR LF, in encoding (with the fallback above).
QByteArray encodeLines(const QStringList &lines, TextEncoding encoding);

// Joins lines, each followed by CR LF, encodes and writes them.
void write(const QString &path, const QStringList &lines, TextEncoding encoding);

} // namespace LineFile
