#pragma once

#include <QByteArrayView>

// What a run of bytes is as UTF-8: plain ASCII (the same text in any code
// page), well-formed UTF-8 with other characters, or not UTF-8 at all.
enum class Utf8Shape
{
    Ascii,
    Utf8,
    NotUtf8
};

// Stops at the first ill-formed byte, so a long file in a code page costs
// next to nothing. Well-formed as Unicode defines it: no overlong forms, no
// surrogates, nothing above U+10FFFF, exactly what the UTF-8 decoder takes.
Utf8Shape utf8Shape(QByteArrayView bytes);

// The length of the well-formed character that bytes begin with (1 for
// ASCII); 0 when their first byte begins none, as a stray or damaged byte.
// Inline: a file in a code page asks it of every byte beyond ASCII.
inline int utf8CharLength(QByteArrayView bytes)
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

// How many well-formed characters beyond ASCII, and how many bytes that begin
// none, a run of bytes holds (a damaged byte is counted, and the search goes
// on after it).
struct Utf8Count
{
    qsizetype characters = 0;
    qsizetype damagedBytes = 0;
};
Utf8Count utf8Count(QByteArrayView bytes);
