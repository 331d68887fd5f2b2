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

// How many of the bytes, from the start, are well-formed UTF-8: all of them,
// or up to the first byte that begins no character.
qsizetype utf8WellFormedPrefix(QByteArrayView bytes);

// How many well-formed characters beyond ASCII, and how many bytes that begin
// none, a run of bytes holds (a damaged byte is counted, and the search goes
// on after it).
struct Utf8Count
{
    qsizetype characters = 0;
    qsizetype damagedBytes = 0;
};
Utf8Count utf8Count(QByteArrayView bytes);
