#pragma once

// The encodings a line file can be in. Ansi is the system's code page on
// Windows and Windows-1251 elsewhere; the others carry a byte-order mark.
enum class TextEncoding
{
    Ansi,
    Utf8,
    Utf16LE,
    Utf16BE
};
