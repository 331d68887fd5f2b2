#pragma once

#include "TextEncoding.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Text files read and written as lines.
//
// Reading: a leading EF BB BF, FF FE or FE FF selects UTF-8, UTF-16LE or
// UTF-16BE, anything else is read in the ANSI code page; a NUL ends the text;
// CR LF, a lone CR and a lone LF end lines, and a break at the very end adds
// no empty line.
//
// Writing: every line is followed by CR LF; a UTF encoding starts with its
// mark. An ANSI write of characters the code page lacks would lose them, so
// such a text is written as UTF-8 with its mark instead. Writes are atomic:
// the old file stays whole until the new one is complete.
namespace LineFile {

struct Text
{
    QString text; // the decoded text, cut at the first NUL
    TextEncoding encoding = TextEncoding::Ansi;
};

// Throws FileError when the file exists but cannot be read.
Text read(const QString &path);

QString decode(const QByteArray &bytes, TextEncoding *encoding = nullptr);

// Calls f(QStringView line) for every line of text, in order.
template <typename F> void forEachLine(QStringView text, F &&f)
{
    const qsizetype n = text.size();
    const QChar *data = text.data();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        f(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        f(text.sliced(start));
}

QStringList splitLines(QStringView text);

// The bytes of text in encoding, with the fallback to UTF-8 described above.
// text must already hold its line breaks.
QByteArray encode(QStringView text, TextEncoding encoding);

// Writes the bytes atomically; throws FileError on failure, leaving the old file.
void writeBytes(const QString &path, const QByteArray &bytes);

// Joins lines, each followed by CR LF, encodes and writes them.
void write(const QString &path, const QStringList &lines, TextEncoding encoding);

} // namespace LineFile
