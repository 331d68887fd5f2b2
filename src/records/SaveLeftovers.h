#pragma once

#include <QString>
#include <QStringList>

// A save that is killed half-way leaves its temporary file beside the data
// file ("Collection.dat.Lendora-temp-mEXTNh"); a large catalogue's is as large
// as the catalogue. Once no other copy of the program can be saving in the
// folder, these are removed: only regular files named as this program names
// the temporaries of fileNames (SafeFile::temporaryPrefix and six letters or
// digits), which no other program makes. Nothing is guessed from a suffix:
// "Collection.dat.MyCopy" or "Peoples.dat.ToMama" is the user's. Returns the
// names removed.
QStringList removeSaveLeftovers(const QString &folder, const QStringList &fileNames);
