#include "Utf8Shape.h"

#include <algorithm>
#include <cstring>

namespace {

// The length of the well-formed character that bytes begin with (1 for
// ASCII); 0 when their first byte begins none, as a stray or damaged byte.
int utf8CharLength(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return 0;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return length;
}

// Past the ASCII bytes from p: eight at a time, since most of a catalogue is
// ASCII.
const unsigned char *pastAscii(const unsigned char *p, const unsigned char *end)
{
    quint64 word;
    while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0))
        p += 8;
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

} // namespace

qsizetype utf8WellFormedPrefix(QByteArrayView bytes)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = begin + bytes.size();
    const auto *p = begin;
    for (int length = 1; length > 0 && (p = pastAscii(p, end)) < end; p += length)
        length = utf8CharLength(QByteArrayView(p, end - p));
    return p - begin;
}

Utf8Shape utf8Shape(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    const auto *const firstOther = pastAscii(p, end);
    if (firstOther == end)
        return Utf8Shape::Ascii;
    const qsizetype from = firstOther - p;
    return utf8WellFormedPrefix(bytes.sliced(from)) == bytes.size() - from ? Utf8Shape::Utf8
                                                                           : Utf8Shape::NotUtf8;
}

Utf8Count utf8Count(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    Utf8Count count;
    while ((p = pastAscii(p, end)) < end) {
        const int length = utf8CharLength(QByteArrayView(p, end - p));
        if (length == 0)
            ++count.damagedBytes;
        else
            ++count.characters;
        p += std::max(length, 1);
    }
    return count;
}
