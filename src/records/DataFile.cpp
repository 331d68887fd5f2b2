#include "DataFile.h"

#include "FileError.h"
#include "SafeFile.h"
#include "SideFile.h"

#include <QFile>
#include <QFileInfo>

namespace DataFile {

namespace {

QByteArray readExisting(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, file.errorString());
    return bytes;
}

} // namespace

Written write(const QString &path, const QByteArray &bytes, std::optional<FileStamp> &known)
{
    Written written;
    const QFileInfo now(path);
    if (known && now.exists()) {
        bool changedByOthers = false;
        if (!known->looksUnchanged(now)) {
            const QByteArray onDisk = readExisting(path);
            if (onDisk == bytes) {
                known = FileStamp::of(path, onDisk);
                return written;
            }
            changedByOthers = !known->holds(onDisk);
            if (changedByOthers) {
                if (known->holds(bytes))
                    return written; // nothing new here: the newer version stays
                written.otherVersionKeptIn = SideFile::keep(path, onDisk);
            }
        }
        if (!changedByOthers && known->holds(bytes))
            return written;
    }
    SafeFile::write(path, bytes);
    known = FileStamp::of(path, bytes);
    written.touched = true;
    return written;
}

} // namespace DataFile
