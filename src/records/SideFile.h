#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A second version of a data file that must not be lost (the run's discs when
// the catalogue cannot be written, another program's version of a file this
// run is about to write) goes under a free name beside it, "Collection-1.dat"
// for "Collection.dat", or in the home folder when that folder takes no new file.
namespace SideFile {

// The first free "<name>-N<.suffix>" in folder (which ends with a separator).
QString freePath(const QString &folder, const QString &fileName);

// The folders a side file of the data file at path may go to, in order:
// beside it, then the home folder.
QStringList places(const QString &path);

// Where keep(path, ...) would put a side file now; empty when neither place
// takes a new file. Touches nothing that stays.
QString placeFor(const QString &path);

// Writes bytes as a side file of the data file at path; returns where.
// Throws FileError when neither place takes it.
QString keep(const QString &path, const QByteArray &bytes);

} // namespace SideFile
