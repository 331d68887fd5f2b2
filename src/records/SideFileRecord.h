#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The side files this program wrote for each data file (see SideFile),
// recorded in the user's application data folder before each is written. So
// only a file that this program can prove it made is ever offered back to
// the user: not one of the same name that someone made by hand, nor one
// that was changed since.
namespace SideFileRecord {

struct Entry
{
    QString path; // the side file
    qint64 size = 0;
    QByteArray digest; // FileStamp::digestOf its bytes

    friend bool operator==(const Entry &, const Entry &) = default;
};

// Notes that bytes are about to be written as the side file at sidePath of
// the data file at dataPath (replacing what was noted for sidePath before).
// False when the record cannot be written: the side file is then written all
// the same, and only never offered back.
bool note(const QString &dataPath, const QString &sidePath, const QByteArray &bytes);

// Whether any side file of the data file at dataPath was noted: cheap, for
// a start that has none.
bool any(const QString &dataPath);

// What is noted for the data file at dataPath now: found() given it leaves
// out the side files noted after (made at this very start, of which the user
// has just been told).
QList<Entry> noted(const QString &dataPath);

struct Found
{
    QString path;
    QByteArray bytes;
};
// The recorded side files of the data file at dataPath that still hold what
// was recorded, oldest first, with their bytes, but for those not noted as
// they are in notedBefore (see noted()). Those that no longer hold it
// (removed, moved, changed) leave the record.
QList<Found> found(const QString &dataPath, const QList<Entry> &notedBefore);

// The side file at sidePath leaves the record: it has been taken in.
void forget(const QString &dataPath, const QString &sidePath);

} // namespace SideFileRecord
