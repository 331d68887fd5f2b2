#include "LineFile.h"

#include "FileError.h"
#include "RegularFile.h"
#include "SafeFile.h"
#include "Utf8Shape.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

struct Bom
{
    QByteArrayView bytes;
    TextEncoding encoding;
};

// Tested in this order; UTF-8's mark is the longest, so no mark shadows another.
constexpr Bom kBoms[] = {
    {"\xEF\xBB\xBF", TextEncoding::Utf8},
    {"\xFF\xFE", TextEncoding::Utf16LE},
    {"\xFE\xFF", TextEncoding::Utf16BE},
};

QByteArrayView bomOf(TextEncoding encoding)
{
    for (const Bom &bom : kBoms)
        if (bom.encoding == encoding)
            return bom.bytes;
    return {};
}

// The mark has been taken off already: a second one is part of the text.
constexpr auto kDecoding =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QStringDecoder decoderFor(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8NoMark:
        return QStringDecoder(QStringConverter::Utf8, kDecoding);
    case TextEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE, kDecoding);
    case TextEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE, kDecoding);
    case TextEncoding::Ansi:
        break;
    }
#ifdef Q_OS_WIN
    return QStringDecoder(QStringConverter::System, kDecoding);
#else
    return QStringDecoder("windows-1251", kDecoding);
#endif
}

QStringEncoder encoderFor(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8NoMark:
        return QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::Default);
    case TextEncoding::Utf16LE:
        return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::Default);
    case TextEncoding::Utf16BE:
        return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::Default);
    case TextEncoding::Ansi:
        break;
    }
#ifdef Q_OS_WIN
    return QStringEncoder(QStringConverter::System, QStringConverter::Flag::Default);
#else
    return QStringEncoder("windows-1251", QStringConverter::Flag::Default);
#endif
}

// A UTF-8 file into which an older program wrote a line in the code page:
// each line that is not UTF-8 is read in the code page, so no letter of it
// turns into a replacement character.
QString decodeMarkedUtf8(QByteArrayView body)
{
    if (utf8Shape(body) != Utf8Shape::NotUtf8)
        return decoderFor(TextEncoding::Utf8).decode(body);
    QStringDecoder utf8 = decoderFor(TextEncoding::Utf8);
    QStringDecoder ansi = decoderFor(TextEncoding::Ansi);
    QString text;
    text.reserve(body.size());
    while (!body.isEmpty()) {
        // A line with its break: CR and LF are the same byte in both.
        const qsizetype lf = body.indexOf('\n');
        const QByteArrayView line = lf < 0 ? body : body.first(lf + 1);
        text += utf8Shape(line) == Utf8Shape::NotUtf8 ? ansi.decode(line) : utf8.decode(line);
        body = body.sliced(line.size());
    }
    return text;
}

#ifdef Q_OS_WIN
// Windows' own codec writes a look-alike for a character the code page lacks
// (best fit) and reports nothing: only reading the bytes back tells.
constexpr bool kAnsiReportsMissing = false;
#else
// ICU counts every character the code page lacks as an error and never
// writes a look-alike (the tests go through all of Unicode).
constexpr bool kAnsiReportsMissing = true;
#endif

} // namespace

namespace LineFile {

QString decode(const QByteArray &bytes, TextEncoding *encoding)
{
    TextEncoding found = TextEncoding::Ansi;
    QByteArrayView body = bytes;
    for (const Bom &bom : kBoms) {
        if (body.startsWith(bom.bytes)) {
            found = bom.encoding;
            body = body.sliced(bom.bytes.size());
            break;
        }
    }
    // Without a mark, bytes that are UTF-8 as a whole are UTF-8 (Notepad's
    // default): text in a code page practically never forms valid UTF-8.
    if (found == TextEncoding::Ansi && utf8Shape(body) == Utf8Shape::Utf8)
        found = TextEncoding::Utf8NoMark;
    if (encoding)
        *encoding = found;

    // Half a UTF-16 character at the end is no text: decoding it would make up
    // a replacement character, which no code page holds.
    if ((found == TextEncoding::Utf16LE || found == TextEncoding::Utf16BE) && body.size() % 2)
        body.chop(1);

    QString text =
        found == TextEncoding::Utf8 ? decodeMarkedUtf8(body) : decoderFor(found).decode(body);
    // A stray NUL (a damaged copy) is dropped; the text after it is kept.
    text.remove(QChar(u'\0'));
    // Half a surrogate pair is no character and no encoding can write it back;
    // it reads as the replacement character, which every UTF can.
    if (!text.isValidUtf16()) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                text[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

Text read(const QString &path)
{
    const QByteArray bytes = readRegularFile(path);
    Text result;
    result.text = decode(bytes, &result.encoding);
    result.stamp = FileStamp::of(path, bytes);
    return result;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

bool readsBackAs(QByteArrayView bytes, TextEncoding encoding)
{
    for (const Bom &bom : kBoms)
        if (bytes.startsWith(bom.bytes))
            return false;
    return encoding != TextEncoding::Ansi || utf8Shape(bytes) != Utf8Shape::Utf8;
}

PieceEncoder::PieceEncoder(TextEncoding encoding, qsizetype expectedChars)
    : m_encoder(encoderFor(encoding))
{
    // Only an ANSI code page can lose characters; where the encoder does not
    // say so itself, the bytes are read back. The decoder is stateless, so one
    // serves every piece.
    if (encoding == TextEncoding::Ansi && !kAnsiReportsMissing)
        m_readBack = decoderFor(TextEncoding::Ansi);
    const QByteArrayView bom = bomOf(encoding);
    // Room for the worst case up front: pages never written cost nothing,
    // while growing a large buffer near its end would copy all of it.
    m_bytes.reserve(bom.size() + m_encoder.requiredSpace(expectedChars));
    m_bytes.append(bom);
}

void PieceEncoder::append(QStringView piece)
{
    const qsizetype used = m_bytes.size();
    m_bytes.resize(used + m_encoder.requiredSpace(piece.size()));
    char *end = m_encoder.appendToBuffer(m_bytes.data() + used, piece);
    m_bytes.truncate(end - m_bytes.constData());
    if (m_readBack.isValid() && m_fits) {
        const QString readBack = m_readBack.decode(QByteArrayView(m_bytes).sliced(used));
        m_fits = !m_encoder.hasError() && readBack == piece;
    }
}

bool PieceEncoder::fits() const
{
    return m_fits && !m_encoder.hasError();
}

QByteArray encode(QStringView text, TextEncoding encoding)
{
    return encodeProduced(encoding, text.size(), [text](PieceEncoder &out) { out.append(text); });
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    SafeFile::write(path, bytes);
}

QByteArray encodeLines(const QStringList &lines, TextEncoding encoding)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + kLineBreak.size();
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += kLineBreak;
    }
    return encode(text, encoding);
}

void write(const QString &path, const QStringList &lines, TextEncoding encoding)
{
    writeBytes(path, encodeLines(lines, encoding));
}

} // namespace LineFile
