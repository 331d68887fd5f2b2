#include "CollectionFile.h"

#include "LineFile.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <immintrin.h>
#endif

namespace CollectionFile {

using DataFiles::kSeparator;

namespace {

constexpr qsizetype kSeparators = DiscList::ColumnCount - 1; // in every written line

// Where the separators and the line breaks are among 64 characters from at
// (about a line of a catalogue): one bit a character. The characters are
// looked at as bytes, saturated, so a character above 0xFF stays none of the
// three.
#if defined(__SSE2__) || defined(_M_X64)
#define LENDORA_SSE2
struct Sse2Chars
{
    static constexpr qsizetype kChars = 64;
    static void find(const char16_t *at, quint64 *separators, quint64 *breaks)
    {
        const __m128i separator = _mm_set1_epi8(char(kSeparator.unicode()));
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        *separators = 0;
        *breaks = 0;
        for (int sixteen = 0; sixteen < 4; ++sixteen) {
            const char16_t *from = at + 16 * sixteen;
            const __m128i bytes =
                _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 8)));
            *separators |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separator))))
                           << (16 * sixteen);
            *breaks |= quint64(unsigned(_mm_movemask_epi8(
                           _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)))))
                       << (16 * sixteen);
        }
    }
};
#endif

#if defined(__GNUC__) && defined(__x86_64__)
#define LENDORA_AVX2
// Where the processor has it (nearly every one since 2013): twice as wide.
struct Avx2Chars
{
    static constexpr qsizetype kChars = 64;
    [[gnu::target("avx2")]] static void find(const char16_t *at, quint64 *separators,
                                             quint64 *breaks)
    {
        const __m256i separator = _mm256_set1_epi8(char(kSeparator.unicode()));
        const __m256i cr = _mm256_set1_epi8('\r');
        const __m256i lf = _mm256_set1_epi8('\n');
        *separators = 0;
        *breaks = 0;
        for (int half = 0; half < 2; ++half) {
            const char16_t *from = at + 32 * half;
            const __m256i bytes = _mm256_permute4x64_epi64(
                _mm256_packus_epi16(
                    _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from)),
                    _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + 16))),
                0xD8); // the packing interleaves the halves' quarters
            *separators |=
                quint64(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, separator))))
                << (32 * half);
            *breaks |= quint64(unsigned(_mm256_movemask_epi8(_mm256_or_si256(
                           _mm256_cmpeq_epi8(bytes, cr), _mm256_cmpeq_epi8(bytes, lf)))))
                       << (32 * half);
        }
    }
};
#endif

#ifndef LENDORA_SSE2
// One character at a time, where there is no vector unit to use.
struct PlainChars
{
    static constexpr qsizetype kChars = 0;
    static void find(const char16_t *, quint64 *, quint64 *) {}
};
#endif

} // namespace

inline DiscList::Row *LineSplitter::newRow(const char16_t *at)
{
    if (m_rows.size() == m_rows.capacity())
        makeRoom(at);
    return &m_rows.emplace_back();
}

void LineSplitter::piece(QStringView piece)
{
    if (piece.isEmpty())
        return;
    const auto *p = piece.utf16();
    const auto *const end = p + piece.size();
    if (!m_text) {
        m_text = m_line.begin = p;
        newRow(p);
    }
#ifdef LENDORA_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        scanAvx2(p, end);
        return;
    }
#endif
#ifdef LENDORA_SSE2
    scan<Sse2Chars>(p, end);
#else
    scan<PlainChars>(p, end);
#endif
}

#ifdef LENDORA_AVX2
// Everything inlined, so the scan is built for AVX2 as a whole.
[[gnu::target("avx2,popcnt"), gnu::flatten]] void LineSplitter::scanAvx2(const char16_t *p,
                                                                         const char16_t *end)
{
    scan<Avx2Chars>(p, end);
}
#endif

template <typename Chars> inline void LineSplitter::scan(const char16_t *p, const char16_t *end)
{
    // The state in plain locals while the piece is scanned: registers. A
    // line's row is filled where it lies in the list of rows, not put
    // together elsewhere and copied.
    const char16_t *lineBegin = m_line.begin;
    int column = m_line.column; // separators counted
    bool afterCr = m_line.afterCr;
    DiscList::Row *row = &m_rows.back();

    // Only counted: a value is found in its line when asked for.
    const auto separators = [&](quint64 mask) { column += std::popcount(mask); };
    const auto lineBreak = [&](const char16_t *at) {
        if (*at == u'\n' && afterCr && at == lineBegin) {
            afterCr = false; // the LF of a CR LF
            lineBegin = at + 1;
            return;
        }
        completeRow(row, lineBegin, at, column);
        row = newRow(at);
        column = 0;
        lineBegin = at + 1;
        afterCr = *at == u'\r';
    };
    // Block after block, each whole, whatever its lines: where a block
    // starts never waits for what the one before found.
    if constexpr (Chars::kChars > 0) {
        for (; end - p >= Chars::kChars; p += Chars::kChars) {
            quint64 seps = 0;
            quint64 breaks = 0;
            Chars::find(p, &seps, &breaks);
            for (; breaks; breaks &= breaks - 1) {
                const int at = std::countr_zero(breaks);
                const quint64 before = (quint64(1) << at) - 1;
                separators(seps & before);
                seps &= ~before;
                lineBreak(p + at);
            }
            separators(seps);
        }
    }
    for (; p < end; ++p) {
        if (*p == kSeparator)
            separators(1);
        else if (*p == u'\r' || *p == u'\n')
            lineBreak(p);
    }
    m_line = {lineBegin, column, afterCr};
}

inline void LineSplitter::completeRow(DiscList::Row *row, const char16_t *line, const char16_t *end,
                                      int separators)
{
    row->text = reinterpret_cast<const QChar *>(line);
    row->length = quint32(end - line);
    const int taken = std::min(separators, int(DiscList::DateColumn)); // four at most
    row->shape = quint32(taken);
    if (row->length > kLongLine)
        keepEnds(row, taken);
}

void LineSplitter::keepEnds(DiscList::Row *row, int taken)
{
    // Where its values end, found once: a long line is not searched each
    // time a value is shown.
    const QStringView line(row->text, row->length);
    DiscList::ValueEnds ends{};
    qsizetype at = -1;
    for (int column = 0; column < taken; ++column) {
        at = line.indexOf(kSeparator, at + 1);
        ends[size_t(column)] = quint32(at);
    }
    m_ends.push_back(ends);
    row->shape |= quint32(m_ends.size()) << DiscList::kSeparatorBits;
}

void LineSplitter::makeRoom(const char16_t *at)
{
    // Once a fair sample is read, as many rows as it promises for the whole
    // text and a quarter more: a file is read without copying its rows as
    // they grow, and a run's first added discs find room too.
    constexpr qsizetype kSample = 64 * 1024;
    const qsizetype read = at - m_text + 1;
    size_t rows = m_rows.size() * 2 + 64;
    if (read >= kSample) {
        const double perChar = double(m_rows.size()) / double(read);
        const auto expected = size_t(perChar * double(std::max(m_expectedChars, read)));
        rows = std::max(rows, expected + expected / 4 + 64);
    }
    m_rows.reserve(rows);
}

void LineSplitter::moved(const QChar *from, const QChar *to)
{
    const auto *const oldText = reinterpret_cast<const char16_t *>(from);
    const auto *const newText = reinterpret_cast<const char16_t *>(to);
    const auto move = [&](const char16_t *&at) { at = newText + (at - oldText); };
    // Every row but the line being scanned, whose place is known at its end.
    for (size_t row = 0; row + 1 < m_rows.size(); ++row)
        m_rows[row].text = to + (m_rows[row].text - from);
    move(m_text);
    move(m_line.begin);
}

void LineSplitter::finish(QString text, DiscList &list)
{
    // The last row is the line being scanned, once a piece came: it ends
    // where the text does, and a break at the very end begins none.
    const auto *end = reinterpret_cast<const char16_t *>(text.constData()) + text.size();
    if (!m_rows.empty() && m_line.begin < end)
        completeRow(&m_rows.back(), m_line.begin, end, m_line.column);
    else if (!m_rows.empty())
        m_rows.pop_back();
    list.replaceRows(std::move(text), std::move(m_rows), std::move(m_ends));
}

void readText(QString text, DiscList &list)
{
    LineSplitter lines(text.size());
    lines.piece(text);
    lines.finish(std::move(text), list);
}

qsizetype textSize(const DiscList &list)
{
    return list.valuesSize() +
           qsizetype(list.count()) * (kSeparators + LineFile::kLineBreak.size());
}

void writeText(const DiscList &list, const std::function<void(QStringView)> &sink)
{
    constexpr qsizetype kPiece = 32 * 1024; // stays in the cache while it is encoded
    QString buffer(kPiece, Qt::Uninitialized);
    QChar *const begin = buffer.data();
    QChar *const end = begin + kPiece;
    QChar *out = begin;
    auto handOver = [&] {
        if (out != begin)
            sink(QStringView(begin, out));
        out = begin;
    };
    // A line longer than a piece goes in parts, so a huge value is never
    // copied whole; a part never ends inside a surrogate pair.
    auto put = [&](QStringView text) {
        while (text.size() > end - out) {
            qsizetype part = end - out;
            if (part > 0 && text[part - 1].isHighSurrogate())
                --part;
            out = std::copy_n(text.begin(), part, out);
            text = text.sliced(part);
            handOver();
        }
        out = std::copy(text.begin(), text.end(), out);
    };
    for (int row = 0; row < list.count(); ++row) {
        // Mostly a line as read from the file, in one copy.
        QStringView line = list.storedLine(row);
        QString joined;
        if (line.isNull()) {
            // Fewer separators than values: each value written, none left out.
            for (int column = 0; column < DiscList::ColumnCount; ++column) {
                if (column > 0)
                    joined += kSeparator;
                joined += list.value(row, column);
            }
            line = joined;
        }
        if (line.size() + LineFile::kLineBreak.size() > end - out)
            handOver(); // a line that fits in a piece goes whole
        put(line);
        put(LineFile::kLineBreak);
    }
    handOver();
}

std::optional<FileStamp> load(const QString &path, DiscList &list)
{
    const QFileInfo file(path);
    if (!file.exists())
        return std::nullopt;
    readText(QString(), list);       // empty, and no change of a command
    LineSplitter lines(file.size()); // a character a byte in the code page
    LineFile::Text read = LineFile::read(path, &lines);
    lines.finish(std::move(read.text), list);
    return read.stamp;
}

QByteArray encode(const DiscList &list)
{
    return LineFile::encodeProduced(
        TextEncoding::Ansi, textSize(list), [&list](LineFile::PieceEncoder &out) {
            writeText(list, [&out](QStringView piece) { out.append(piece); });
        });
}

void save(const QString &path, const DiscList &list)
{
    LineFile::writeBytes(path, encode(list));
}

DataFile::Written save(const QString &path, const DiscList &list, std::optional<FileStamp> &known)
{
    return DataFile::write(path, encode(list), known);
}

} // namespace CollectionFile
