// Any bytes as a list file: loaded, saved in the encoding it was read in and
// loaded again, the entries and the encoding stay.
#include "ReferenceList.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A memory-backed folder: the saves sync to disk, which tmpfs makes free.
    static const QString folder = [] {
        const QString path = QStringLiteral("/dev/shm/lendora-fuzz-%1/").arg(::getpid());
        QDir().mkpath(path);
        return path;
    }();
    {
        QFile file(folder + listFileName(ListKind::People));
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    ReferenceList list(folder);
    list.loadList(ListKind::People);
    const QStringList entries = list.entries();
    const auto encoding = list.rememberedEncoding();
    list.saveList(ListKind::People);
    ReferenceList again(folder);
    again.loadList(ListKind::People);
    if (again.entries() != entries)
        std::abort();
    // The encoding changes only to UTF-8 with its mark, where the first could
    // not carry the text: an ANSI list with characters the code page lacks, or
    // a list without a mark that begins like one.
    const bool keptAsUtf8 =
        again.rememberedEncoding() == TextEncoding::Utf8 &&
        (encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8NoMark);
    if (again.rememberedEncoding() != encoding && !keptAsUtf8)
        std::abort();
    return 0;
}
