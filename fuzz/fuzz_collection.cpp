// Any bytes read as the catalogue: every line one row by the splitting rule,
// whether the bytes are decoded at once or arrive in pieces of any size, and
// the rows written as the file's bytes and read again give the same values.
#include "CollectionFile.h"
#include "DiscList.h"
#include "LineDecoder.h"
#include "LineFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The rule as stated: the pieces before the first four "|" are title, type,
// content and person as far as there are separators; the rest is the date.
DiscEntry byTheRule(const QString &line)
{
    const QStringList pieces = line.split(u'|');
    const qsizetype taken = std::min<qsizetype>(pieces.size() - 1, 4);
    QStringList values(5);
    for (qsizetype i = 0; i < taken; ++i)
        values[i] = pieces[i];
    values[4] = pieces.mid(taken).join(u'|');
    return {values[0], values[1], values[2], values[3], values[4]};
}

void requireSameRows(const DiscList &a, const DiscList &b)
{
    if (a.count() != b.count())
        std::abort();
    for (int row = 0; row < a.count(); ++row) {
        if (!(a.entry(row) == b.entry(row)))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = LineFile::decode(bytes);
    DiscList list;
    CollectionFile::readText(text, list);
    const QStringList lines = LineFile::splitLines(text);
    if (list.count() != lines.size())
        std::abort();
    for (int row = 0; row < list.count(); ++row) {
        if (!(list.entry(row) == byTheRule(lines[row])))
            std::abort();
    }

    // The same bytes in pieces of a size the first byte picks.
    const qsizetype amount = size > 0 ? 1 + data[0] % 64 : 1;
    CollectionFile::LineSplitter rows(0);
    LineDecoder decoder(0, &rows);
    for (qsizetype at = 0; at < bytes.size(); at += amount)
        decoder.add(QByteArrayView(bytes).sliced(at, std::min(amount, bytes.size() - at)));
    decoder.finish();
    DiscList pieced;
    rows.finish(decoder.takeText(), pieced);
    requireSameRows(pieced, list);

    QString written;
    CollectionFile::writeText(list, [&written](QStringView piece) { written += piece; });
    if (written.size() != CollectionFile::textSize(list))
        std::abort();
    DiscList reread;
    CollectionFile::readText(LineFile::decode(LineFile::encode(written, TextEncoding::Ansi)),
                             reread);
    requireSameRows(reread, list);
    return 0;
}
