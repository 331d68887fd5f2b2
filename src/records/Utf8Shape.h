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
