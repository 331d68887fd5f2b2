// Any bytes read as the catalogue: every line one row by the splitting rule,
// and the rows written as the file's bytes and read again give the same values.
#include "DiscList.h"
#include "LineFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = LineFile::decode(bytes);
    DiscList list;
    list.replaceWithLines(text);
    if (list.count() != LineFile::splitLines(text).size())
        std::abort();

    QString written;
    list.writeLines([&written](QStringView piece) { written += piece; });
    if (written.size() != list.linesSize())
        std::abort();
    DiscList reread;
    reread.replaceWithLines(LineFile::decode(LineFile::encode(written, TextEncoding::Ansi)));
    if (reread.count() != list.count())
        std::abort();
    for (int row = 0; row < list.count(); ++row) {
        if (!(reread.entry(row) == list.entry(row)))
            std::abort();
    }
    return 0;
}
