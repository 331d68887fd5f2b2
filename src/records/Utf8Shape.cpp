#include "Utf8Shape.h"

#include <algorithm>
#include <cstring>

namespace {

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

Utf8Shape utf8Shape(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    bool ascii = true;
    while ((p = pastAscii(p, end)) < end) {
        ascii = false;
        const int length = utf8CharLength(QByteArrayView(p, end - p));
        if (length == 0)
            return Utf8Shape::NotUtf8;
        p += length;
    }
    return ascii ? Utf8Shape::Ascii : Utf8Shape::Utf8;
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
