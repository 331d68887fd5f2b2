#pragma once

// The encodings a line file can be in. Ansi is the system's code page on
// Windows and Windows-1251 elsewhere; the UTF ones carry a byte-order mark,
// except Utf8NoMark: UTF-8 without one, as Notepad writes by default.
enum class TextEncoding
{
    Ansi,
    Utf8,
    Utf16LE,
    Utf16BE,
    Utf8NoMark
};
