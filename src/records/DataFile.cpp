#include "DataFile.h"

#include "FileError.h"
#include "RegularFile.h"
#include "SafeFile.h"
#include "SideFile.h"

#include <QFileInfo>

namespace DataFile {

Written write(const QString &path, const QByteArray &bytes, std::optional<FileStamp> &known,
              QByteArray digest)
{
    const auto ours = [&]() -> const QByteArray & {
        if (digest.isEmpty())
            digest = FileStamp::digestOf(bytes);
        return digest;
    };
    const auto knownHoldsOurs = [&] {
        return known->size == bytes.size() && known->holds(bytes.size(), ours());
    };
    Written written;
    const QFileInfo now(path);
    if (known && now.exists()) {
        bool changedByOthers = false;
        if (!known->looksUnchanged(now)) {
            const QByteArray onDisk = readRegularFile(path);
            if (onDisk == bytes) {
                known = FileStamp::of(path, onDisk.size(), ours());
                return written;
            }
            changedByOthers = !known->holds(onDisk);
            if (changedByOthers) {
                if (knownHoldsOurs())
                    return written; // nothing new here: the newer version stays
                written.otherVersionKeptIn = SideFile::keep(path, onDisk);
            }
        }
        if (!changedByOthers && knownHoldsOurs())
            return written;
    }
    SafeFile::write(path, bytes);
    known = FileStamp::of(path, bytes.size(), ours());
    written.touched = true;
    return written;
}

} // namespace DataFile
