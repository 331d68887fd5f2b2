#include "LineFile.h"

#include "FileError.h"
#include "LineDecoder.h"
#include "RegularFile.h"
#include "SafeFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

QByteArrayView bomOf(TextEncoding encoding)
{
    for (const ByteOrderMark &mark : kByteOrderMarks)
        if (mark.encoding == encoding)
            return mark.bytes;
    return {};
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

#ifdef Q_OS_WIN
// Windows' own codec writes a look-alike for a character the code page lacks
// (best fit) and reports nothing: only reading the bytes back tells.
constexpr bool kAnsiReportsMissing = false;
#else
// ICU counts every character the code page lacks as an error and never
// writes a look-alike (the tests go through all of Unicode).
constexpr bool kAnsiReportsMissing = true;
#endif

// The bytes of a file that hold data: less than its size in a sparse file,
// whose holes read as zero bytes.
qint64 bytesHeld(const QFile &file, qint64 size)
{
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (::fstat(file.handle(), &status) == 0 && qint64(status.st_blocks) * 512 < size)
        return qint64(status.st_blocks) * 512;
#else
    Q_UNUSED(file);
#endif
    return size;
}

// Where the bytes of a sparse file after at that are no hole begin; end when
// only a hole is left.
qint64 dataFrom(const QFile &file, qint64 at, qint64 end)
{
#ifdef Q_OS_UNIX
    const off_t data = ::lseek(file.handle(), off_t(at), SEEK_DATA);
    if (data < 0)
        return errno == ENXIO ? end : at;
    return std::min(qint64(data), end);
#else
    Q_UNUSED(file);
    Q_UNUSED(end);
    return at;
#endif
}

} // namespace

namespace LineFile {

QString decode(QByteArrayView bytes, TextEncoding *encoding, TextPieces *pieces)
{
    LineDecoder decoder(bytes.size(), pieces);
    decoder.add(bytes);
    decoder.finish();
    if (encoding)
        *encoding = decoder.encoding();
    return decoder.takeText();
}

Text read(const QString &path, TextPieces *pieces)
{
    const std::unique_ptr<QFile> file = openRegularFile(path);
    // Taken before the bytes: a write meanwhile then shows as another time.
    const qint64 sizeBefore = file->size();
    const QDateTime modifiedBefore = file->fileTime(QFileDevice::FileModificationTime);
    // Read in blocks straight into the decoder, so the file's bytes never
    // have to be held whole.
    constexpr qint64 kBlock = 256 * 1024; // stays in the processor's cache while it is decoded
    // A sparse file's holes are zero bytes, NULs the decoder would drop: they
    // are not read, only counted in the digest, and no room is made for them.
    const qint64 held = bytesHeld(*file, sizeBefore);
    LineDecoder decoder(held, pieces);
    ContentDigest digest;
    static const QByteArray zeros(kBlock, '\0');
    qint64 size = 0;
    for (;;) {
        const qint64 data = held < sizeBefore ? dataFrom(*file, size, sizeBefore) : size;
        if (data > size) {
            for (qint64 hole = data - size; hole > 0; hole -= kBlock)
                digest.add(QByteArrayView(zeros).first(std::min(hole, kBlock)));
            size = data;
            if (!file->seek(size))
                throw FileError(path, file->errorString());
        }
        char *const block = decoder.room(kBlock);
        const qint64 read = file->read(block, kBlock);
        if (read < 0)
            throw FileError(path, file->errorString());
        digest.add(QByteArrayView(block, read));
        size += read;
        decoder.added(read);
        if (read == 0)
            break;
    }
    decoder.finish();
    Text result;
    result.encoding = decoder.encoding();
    result.text = decoder.takeText();
    result.stamp = FileStamp::ofRead(sizeBefore, modifiedBefore, size, digest.result());
    return result;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

PieceEncoder::PieceEncoder(TextEncoding encoding, qsizetype expectedChars)
    : m_encoder(encoderFor(encoding)),
      m_ansi(encoding == TextEncoding::Ansi),
      m_utf8(encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8NoMark)
{
    // Only an ANSI code page can lose characters; where the encoder does not
    // say so itself, the bytes are read back. The decoder is stateless, so one
    // serves every piece.
    if (encoding == TextEncoding::Ansi && !kAnsiReportsMissing)
        m_readBack = lineDecoderFor(TextEncoding::Ansi);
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
    if (m_utf8 && m_encoder.hasError()) {
        // A lone surrogate: the piece again, damaged bytes as they were.
        m_encoder.resetState();
        end = appendKeepingDamage(m_bytes.data() + used, piece);
        m_damageKept = true;
        m_fits = m_fits && !m_encoder.hasError(); // a surrogate that is no damaged byte
    }
    m_bytes.truncate(end - m_bytes.constData());
    if (m_readBack.isValid() && m_fits) {
        const QString readBack = m_readBack.decode(QByteArrayView(m_bytes).sliced(used));
        m_fits = !m_encoder.hasError() && readBack == piece;
    }
}

char *PieceEncoder::appendKeepingDamage(char *out, QStringView piece)
{
    for (qsizetype from = 0, at = 0;; ++at) {
        if (at == piece.size())
            return m_encoder.appendToBuffer(out, piece.sliced(from));
        if (isDamagedByte(piece, at)) {
            out = m_encoder.appendToBuffer(out, piece.sliced(from, at - from));
            *out++ = char(piece[at].unicode() - kDamagedByte);
            from = at + 1;
        }
    }
}

bool PieceEncoder::fits() const
{
    return m_fits && !m_encoder.hasError();
}

bool PieceEncoder::readsBack() const
{
    for (const ByteOrderMark &mark : kByteOrderMarks)
        if (m_bytes.startsWith(mark.bytes))
            return false;
    // Judged as the reader judges them. ANSI bytes whose first lines happen
    // to form UTF-8 may be taken for UTF-8 with a few damaged bytes; UTF-8
    // that kept damaged bytes, for the code page when its first damaged line
    // has more of them than letters. Well-formed UTF-8 is always UTF-8.
    if (m_ansi)
        return unmarkedEncoding(m_bytes) == TextEncoding::Ansi;
    return !m_damageKept || unmarkedEncoding(m_bytes) == TextEncoding::Utf8NoMark;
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
