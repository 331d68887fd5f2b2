#include "LineDecoder.h"

#include "Utf8Shape.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes decoded at once: their text stays in the processor's cache while it
// is tidied and looked at.
constexpr qsizetype kPiece = 16 * 1024;

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

// Drops the NULs of text decoded from bytes and replaces half surrogate pairs
// (only UTF-16 bytes can make them: the other decoders make whole
// characters); returns the new end.
QChar *tidy(QChar *begin, QChar *end, QByteArrayView bytes, bool utf16)
{
    // Outside UTF-16 a NUL is a 0 byte, which is no part of another character
    // in UTF-8 or any code page: the bytes, half the size, tell at once.
    const bool mayHoldNul = utf16 || std::memchr(bytes.data(), 0, size_t(bytes.size()));
    if (mayHoldNul && QStringView(begin, end).contains(QChar(u'\0')))
        end = std::remove(begin, end, QChar(u'\0'));
    if (utf16 && !QStringView(begin, end).isValidUtf16()) {
        for (QChar *c = begin; c < end; ++c) {
            if (c->isHighSurrogate() && c + 1 < end && c[1].isLowSurrogate())
                ++c;
            else if (c->isSurrogate())
                *c = QChar::ReplacementCharacter;
        }
    }
    return end;
}

// Where the line that starts at from ends: the index of its break's last
// byte (CR LF, a lone CR or a lone LF, as lines are split), -1 for none.
qsizetype lineBreakEnd(QByteArrayView bytes, qsizetype from)
{
    if (from >= bytes.size())
        return -1;
    // Searched by the C library, many bytes a step: a line may be megabytes long.
    const char *const begin = bytes.data() + from;
    const size_t rest = size_t(bytes.size() - from);
    const auto *lf = static_cast<const char *>(std::memchr(begin, '\n', rest));
    const auto *cr = static_cast<const char *>(std::memchr(begin, '\r', lf ? size_t(lf - begin) : rest));
    if (cr) {
        const qsizetype i = cr - bytes.data();
        return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? i + 1 : i;
    }
    return lf ? lf - bytes.data() : -1;
}

} // namespace

bool isDamagedUtf8(QByteArrayView bytes)
{
    const Utf8Count count = utf8Count(bytes);
    return count.damagedBytes < count.characters;
}

TextEncoding unmarkedEncoding(QByteArrayView bytes)
{
    switch (utf8Shape(bytes)) {
    case Utf8Shape::Ascii:
        return TextEncoding::Ansi;
    case Utf8Shape::Utf8:
        return TextEncoding::Utf8NoMark;
    case Utf8Shape::NotUtf8:
        break;
    }
    const qsizetype lineEnd = lineBreakEnd(bytes, utf8WellFormedPrefix(bytes));
    return isDamagedUtf8(bytes.first(lineEnd < 0 ? bytes.size() : lineEnd + 1))
               ? TextEncoding::Utf8NoMark
               : TextEncoding::Ansi;
}

QStringDecoder lineDecoderFor(TextEncoding encoding)
{
    // Stateless: pieces are decoded one by one, and each ends on a whole
    // character.
    constexpr auto kFlags =
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8NoMark:
        return QStringDecoder(QStringConverter::Utf8, kFlags);
    case TextEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE, kFlags);
    case TextEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE, kFlags);
    case TextEncoding::Ansi:
        break;
    }
#ifdef Q_OS_WIN
    return QStringDecoder(QStringConverter::System, kFlags);
#else
    return QStringDecoder("windows-1251", kFlags);
#endif
}

LineDecoder::LineDecoder(qsizetype expectedBytes, TextPieces *pieces)
    : m_expectedBytes(std::max<qsizetype>(expectedBytes, 0)), m_pieces(pieces)
{
}

char *LineDecoder::room(qsizetype size)
{
    m_roomAt = m_held.size();
    m_held.resize(m_roomAt + size);
    return m_held.data() + m_roomAt;
}

void LineDecoder::added(qsizetype size)
{
    m_held.truncate(m_roomAt + size); // room that was not filled goes again
    if (m_markLength >= 0 && !isUtf16(encoding()))
        dropNulBytes(m_roomAt);
    if (m_encoding || decideEncoding(false))
        decodeHeld(false);
}

void LineDecoder::add(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
    else
        room(0);
    added(bytes.size());
}

void LineDecoder::finish()
{
    if (!m_encoding)
        decideEncoding(true);
    decodeHeld(true);
    m_held = QByteArray();
}

QString LineDecoder::takeText()
{
    if (m_text.isNull())
        return {};
    m_text.truncate(m_out - m_text.constData()); // keeps the storage where the pieces lie
    m_out = m_end = nullptr;
    return std::move(m_text);
}

bool LineDecoder::decideEncoding(bool atEnd)
{
    if (m_markLength < 0) {
        const QByteArrayView start(m_held);
        for (const ByteOrderMark &mark : kByteOrderMarks) {
            if (start.startsWith(mark.bytes)) {
                m_markLength = mark.bytes.size();
                m_encoding = mark.encoding;
                break;
            }
            if (!atEnd && mark.bytes.startsWith(start))
                return false; // it may yet become this mark
        }
        if (m_markLength < 0)
            m_markLength = 0;
        if (!m_encoding || !isUtf16(*m_encoding))
            dropNulBytes(m_markLength);
    }
    const QByteArrayView held(m_held);
    if (!m_encoding) {
        // Checked only up to the last ASCII byte while more bytes may come: a
        // character may go on in them.
        qsizetype upTo = held.size();
        if (!atEnd) {
            while (upTo > m_checked && uchar(held[upTo - 1]) >= 0x80)
                --upTo;
        }
        const Utf8Shape shape = utf8Shape(held.sliced(m_checked, upTo - m_checked));
        if (shape == Utf8Shape::NotUtf8) {
            // UTF-8 but for a few damaged bytes, up to the end of the line
            // with the first of them: read as UTF-8, line by line. Decided
            // on the whole line, as it is judged when read back.
            m_checked += utf8WellFormedPrefix(held.sliced(m_checked));
            const qsizetype lineEnd = lineBreakEnd(held, std::max(m_checked, m_lineSearched));
            if (lineEnd < 0 && !atEnd) {
                m_lineSearched = held.size();
                return holdUntilDecided();
            }
            const bool damaged =
                isDamagedUtf8(held.first(lineEnd < 0 ? held.size() : lineEnd + 1));
            m_encoding = damaged ? TextEncoding::Utf8NoMark : TextEncoding::Ansi;
            if (damaged)
                m_ansi = lineDecoderFor(TextEncoding::Ansi);
        } else {
            m_nonAscii = m_nonAscii || shape == Utf8Shape::Utf8;
            m_checked = upTo;
            if (!atEnd)
                return holdUntilDecided();
            m_encoding = m_nonAscii ? TextEncoding::Utf8NoMark : TextEncoding::Ansi;
        }
    }
    m_decoder = lineDecoderFor(*m_encoding);
    if (*m_encoding == TextEncoding::Utf8)
        m_ansi = lineDecoderFor(TextEncoding::Ansi);
    makeRoom(std::max(m_expectedBytes, qsizetype(m_held.size())));
    return true;
}

bool LineDecoder::holdUntilDecided()
{
    // All of it is held until it is decided: room for it at once.
    if (m_held.capacity() < m_expectedBytes)
        m_held.reserve(m_expectedBytes);
    return false;
}

// Outside UTF-16 a NUL is a 0 byte, no part of another character in UTF-8 or
// any code page: dropped as it comes, before the bytes are judged, so a
// damaged byte is judged as it will be written back, beside its neighbours.
void LineDecoder::dropNulBytes(qsizetype from)
{
    if (from >= m_held.size() || !std::memchr(m_held.constData() + from, 0, size_t(m_held.size() - from)))
        return;
    const auto begin = m_held.begin() + from;
    m_held.erase(std::remove(begin, m_held.end(), '\0'), m_held.end());
}

qsizetype LineDecoder::requiredSpace(qsizetype bytes) const
{
    const qsizetype chars = m_decoder.requiredSpace(bytes);
    return m_ansi.isValid() ? std::max(chars, m_ansi.requiredSpace(bytes)) : chars;
}

void LineDecoder::makeRoom(qsizetype bytes)
{
    const qsizetype room = requiredSpace(bytes);
    if (m_end - m_out >= room)
        return;
    // Room for all that was expected at once; twice as much as before for
    // a file that grew while it was read, so that happens rarely.
    const QChar *const old = m_text.constData();
    const qsizetype used = m_text.isNull() ? 0 : m_out - old;
    const qsizetype had = m_text.isNull() ? 0 : m_end - old;
    QString text(std::max(used + room, 2 * had), Qt::Uninitialized);
    QChar *const begin = text.data();
    if (used > 0) {
        std::copy(old, old + used, begin);
        if (m_pieces)
            m_pieces->moved(old, begin);
    }
    m_text = std::move(text);
    m_out = begin + used;
    m_end = begin + m_text.size();
}

void LineDecoder::decodeHeld(bool atEnd)
{
    QByteArrayView rest = QByteArrayView(m_held).sliced(m_markLength);
    // Half a UTF-16 character at the end is no text: decoding it would make
    // up a replacement character, which no code page holds.
    if (atEnd && isUtf16(*m_encoding) && rest.size() % 2)
        rest.chop(1);
    for (qsizetype length; !rest.isEmpty() && (length = nextPiece(rest, atEnd)) > 0;) {
        decodePiece(rest.first(length));
        rest = rest.sliced(length);
    }
    // The rest waits for the bytes that complete it.
    m_held.remove(0, rest.data() - m_held.constData());
    m_markLength = 0;
}

// How many of rest's bytes to decode next: about a piece's worth, ending on a
// whole character (and in UTF-8 with a mark, on a whole line, which decides
// its encoding as a whole). 0: wait for more bytes.
qsizetype LineDecoder::nextPiece(QByteArrayView rest, bool atEnd)
{
    if (rest.size() <= kPiece)
        return atEnd ? rest.size() : 0;
    const auto *bytes = reinterpret_cast<const uchar *>(rest.data());
    // The last place to end in the second half of the piece, else the next
    // one; a search that had to wait goes on where it stopped.
    const auto cut = [&](qsizetype step, auto endsWhole) -> qsizetype {
        for (qsizetype n = kPiece; n > kPiece / 2; n -= step) {
            if (endsWhole(n))
                return n;
        }
        for (qsizetype n = std::max(kPiece, m_noCutBefore) + step; n <= rest.size(); n += step) {
            if (endsWhole(n)) {
                m_noCutBefore = 0;
                return n;
            }
        }
        m_noCutBefore = rest.size() - rest.size() % step;
        return atEnd ? rest.size() : 0;
    };
    // Line by line where each line decides how it is read.
    if (m_ansi.isValid())
        return cut(1, [bytes](qsizetype n) { return bytes[n - 1] == '\n'; });
    switch (*m_encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        // After a unit that is neither the high half of a pair nor a NUL
        // (dropped, which may bring a pair's halves together).
        const bool le = *m_encoding == TextEncoding::Utf16LE;
        return cut(2, [bytes, le](qsizetype n) {
            const uchar high = le ? bytes[n - 1] : bytes[n - 2];
            const uchar low = le ? bytes[n - 2] : bytes[n - 1];
            return (high & 0xFC) != 0xD8 && (high | low) != 0;
        });
    }
    default:
        // After a byte below 0x40: a whole character in UTF-8 (ASCII) and in
        // every code page (no byte of a double byte character is that low).
        return cut(1, [bytes](qsizetype n) { return bytes[n - 1] < 0x40; });
    }
}

void LineDecoder::decodePiece(const QByteArrayView bytes)
{
    makeRoom(bytes.size());
    QChar *const from = m_out;
    if (m_ansi.isValid() && utf8Shape(bytes) == Utf8Shape::NotUtf8) {
        // Line by line: a line with its break (CR and LF are the same byte in
        // both) that is not UTF-8 is in the code page.
        for (QByteArrayView rest = bytes; !rest.isEmpty();) {
            const qsizetype end = lineBreakEnd(rest, 0);
            const QByteArrayView line = end < 0 ? rest : rest.first(end + 1);
            if (utf8Shape(line) != Utf8Shape::NotUtf8)
                m_out = m_decoder.appendToBuffer(m_out, line);
            else if (isDamagedUtf8(line))
                decodeKeepingDamage(line);
            else
                m_out = m_ansi.appendToBuffer(m_out, line);
            rest = rest.sliced(line.size());
        }
    } else {
        m_out = m_decoder.appendToBuffer(m_out, bytes);
    }
    m_out = tidy(from, m_out, bytes, isUtf16(*m_encoding));
    if (m_pieces && m_out != from)
        m_pieces->piece(QStringView(from, m_out));
}

void LineDecoder::decodeKeepingDamage(QByteArrayView line)
{
    while (!line.isEmpty()) {
        const qsizetype whole = utf8WellFormedPrefix(line);
        m_out = m_decoder.appendToBuffer(m_out, line.first(whole));
        if (whole == line.size())
            break;
        *m_out++ = QChar(char16_t(kDamagedByte + uchar(line[whole])));
        line = line.sliced(whole + 1);
    }
}
