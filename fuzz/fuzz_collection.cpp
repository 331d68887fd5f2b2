// Any bytes read as the catalogue: every line one row by the splitting rule,
// and the rows written as the file's bytes and read again give the same values.
#include "CollectionFile.h"
#include "DiscList.h"
#include "LineFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = LineFile::decode(bytes);
    DiscList list;
    CollectionFile::readText(text, list);
    if (list.count() != LineFile::splitLines(text).size())
        std::abort();

    QString written;
    CollectionFile::writeText(list, [&written](QStringView piece) { written += piece; });
    if (written.size() != CollectionFile::textSize(list))
        std::abort();
    DiscList reread;
    CollectionFile::readText(LineFile::decode(LineFile::encode(written, TextEncoding::Ansi)),
                             reread);
    if (reread.count() != list.count())
        std::abort();
    for (int row = 0; row < list.count(); ++row) {
        if (!(reread.entry(row) == list.entry(row)))
            std::abort();
    }
    return 0;
}
