#pragma once

#include "TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <optional>

// A mark at a line file's start that names its encoding. Tested in this
// order; UTF-8's is the longest, so none shadows another.
struct ByteOrderMark
{
    QByteArrayView bytes;
    TextEncoding encoding;
};
inline constexpr ByteOrderMark kByteOrderMarks[] = {
    {"\xEF\xBB\xBF", TextEncoding::Utf8},
    {"\xFF\xFE", TextEncoding::Utf16LE},
    {"\xFE\xFF", TextEncoding::Utf16BE},
};

// A byte of a UTF-8 line that begins no character is read as this plus the
// byte's value (0x80 to 0xFF: ASCII bytes are never damaged), a lone low
// surrogate, which no well-formed text holds.
inline constexpr char16_t kDamagedByte = 0xDC00;
// Whether text's character at is a damaged byte: such a surrogate alone, not
// the second half of a pair (a character beyond U+FFFF).
inline bool isDamagedByte(QStringView text, qsizetype at)
{
    const char16_t c = text[at].unicode();
    return c >= kDamagedByte + 0x80 && c <= kDamagedByte + 0xFF &&
           (at == 0 || !text[at - 1].isHighSurrogate());
}

// Whether bytes that are not UTF-8 are UTF-8 but for a few damaged bytes
// (fewer than the well-formed characters beyond ASCII) rather than text in a
// code page, where a letter beyond ASCII practically never forms UTF-8.
bool isDamagedUtf8(QByteArrayView bytes);

// How bytes without a mark (and without NULs) are read when they are all
// there: Utf8NoMark when they are UTF-8, or UTF-8 but for a few damaged bytes
// up to the end of the line with the first of them; else Ansi.
TextEncoding unmarkedEncoding(QByteArrayView bytes);

// A decoder for the text after a line file's mark: a second mark is text.
QStringDecoder lineDecoderFor(TextEncoding encoding);

// Sees a line file's text piece by piece as it is decoded.
class TextPieces
{
public:
    virtual ~TextPieces() = default;
    // The next piece, of whole characters. It follows the one before in the
    // text's storage: a line or a value may go on from one into the next.
    virtual void piece(QStringView piece) = 0;
    // The text so far was moved from one storage to another (the file grew
    // while it was read); from is still valid during the call.
    virtual void moved(const QChar *from, const QChar *to) = 0;
};

// Decodes a line file's bytes as they arrive into one text, in pieces small
// enough to stay in the processor's cache while a TextPieces looks at each:
// a large file is decoded and looked at in one pass over its bytes.
//
// The encoding is the one its mark names; without a mark, UTF-8 when the
// bytes as a whole are UTF-8 (Notepad's default: text in a code page
// practically never forms valid UTF-8) or UTF-8 but for a few damaged bytes
// (see below), else the ANSI code page. A UTF-8 file's line that is not
// UTF-8 is read line by line: one that an older program wrote in the code
// page is read in the code page, so no letter of it turns into a replacement
// character; one that is UTF-8 but for a few bytes (a stray byte, a letter
// cut off at the end) stays UTF-8, and each damaged byte alone becomes
// kDamagedByte plus its value, a lone surrogate that LineFile writes back as
// that very byte: a line nobody changed is written as it was. NUL
// characters (a damaged copy) are dropped, the text after them kept; half a
// UTF-16 character at the end is ignored, and half a surrogate pair, which
// no encoding writes back, reads as the replacement character, which every
// UTF can.
class LineDecoder
{
public:
    // expectedBytes: about how many bytes will come, so the text is made
    // room for once. pieces may be null.
    LineDecoder(qsizetype expectedBytes, TextPieces *pieces);

    // Room for at most size more bytes, to be read straight into; added()
    // then says how many came.
    char *room(qsizetype size);
    void added(qsizetype size);
    void add(QByteArrayView bytes);
    // No more bytes: the rest is decoded.
    void finish();

    TextEncoding encoding() const { return m_encoding.value_or(TextEncoding::Ansi); }
    QString takeText();

private:
    bool decideEncoding(bool atEnd);
    void decodeHeld(bool atEnd);
    qsizetype nextPiece(QByteArrayView rest, bool atEnd);
    void decodePiece(QByteArrayView bytes);
    void decodeKeepingDamage(QByteArrayView line);
    bool holdUntilDecided();
    void dropNulBytes(qsizetype from);
    qsizetype requiredSpace(qsizetype bytes) const;
    void makeRoom(qsizetype bytes);

    qsizetype m_expectedBytes;
    TextPieces *m_pieces;
    QByteArray m_held;           // bytes that came but are not decoded yet
    qsizetype m_roomAt = 0;      // where room() gave room
    qsizetype m_markLength = -1; // -1: the mark is not known yet
    qsizetype m_checked = 0;     // bytes without a mark found UTF-8 so far
    qsizetype m_lineSearched = 0; // how far the end of the first damaged line was looked for
    bool m_nonAscii = false;
    qsizetype m_noCutBefore = 0; // where the search for a piece's end goes on
    std::optional<TextEncoding> m_encoding;
    QStringDecoder m_decoder;
    QStringDecoder m_ansi; // a UTF-8 file's lines in the code page; valid: line by line
    QString m_text;
    QChar *m_out = nullptr; // where the next piece's text goes
    QChar *m_end = nullptr; // the end of the text's storage
};
