// Any bytes read as a line file: decoded by its mark, NULs dropped, split into
// lines; the lines written back in that encoding, and in ANSI, read back the
// same (a text ANSI cannot carry, or whose bytes would begin like a mark, is
// written as UTF-8 with its mark).
#include "LineFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TextEncoding encoding;
    const QStringList lines = LineFile::splitLines(LineFile::decode(bytes, &encoding));
    for (const QString &line : lines) {
        if (line.contains(u'\n') || line.contains(u'\r') || line.contains(QChar(u'\0')))
            std::abort();
    }
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    for (const TextEncoding written : {encoding, TextEncoding::Ansi}) {
        if (LineFile::splitLines(LineFile::decode(LineFile::encode(text, written))) != lines)
            std::abort();
    }
    return 0;
}
