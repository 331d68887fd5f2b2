#include "CollectionFile.h"

#include "DiscList.h"
#include "LineFile.h"

#include <QFileInfo>

namespace CollectionFile {

bool load(const QString &path, DiscList &list)
{
    if (!QFileInfo::exists(path))
        return false;
    list.clear();
    list.replaceWithLines(LineFile::read(path).text);
    return true;
}

void save(const QString &path, const DiscList &list)
{
    const QByteArray bytes = LineFile::encodeProduced(
        TextEncoding::Ansi, list.linesSize(), [&list](LineFile::PieceEncoder &out) {
            list.writeLines([&out](QStringView piece) { out.append(piece); });
        });
    LineFile::writeBytes(path, bytes);
}

} // namespace CollectionFile
