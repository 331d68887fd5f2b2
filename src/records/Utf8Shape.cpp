#include "Utf8Shape.h"

#include <algorithm>
#include <cstring>

Utf8Shape utf8Shape(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    bool ascii = true;
    while (p < end) {
        // Eight ASCII bytes at a time: most of a catalogue is ASCII.
        quint64 word;
        if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0)) {
            p += 8;
            continue;
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        ascii = false;
        const int length = utf8CharLength(QByteArrayView(p, end - p));
        if (length == 0)
            return Utf8Shape::NotUtf8;
        p += length;
    }
    return ascii ? Utf8Shape::Ascii : Utf8Shape::Utf8;
}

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

Utf8Count utf8Count(QByteArrayView bytes)
{
    Utf8Count count;
    while (!bytes.isEmpty()) {
        const int length = utf8CharLength(bytes);
        if (length == 0)
            ++count.damagedBytes;
        else if (length > 1)
            ++count.characters;
        bytes = bytes.sliced(std::max(length, 1));
    }
    return count;
}
