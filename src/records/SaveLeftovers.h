#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// A save that is killed half-way leaves its temporary file beside the data
// file ("Collection.dat.Lendora-temp-mEXTNh"); a large catalogue's is as large
// as the catalogue. Once no other copy of the program can be saving in the
// folder, those of a run that was cut off (which began at runSince) are
// removed: only regular files named as this program names the temporaries of
// fileNames (SafeFile::temporaryPrefix and six letters or digits) and written
// during that run. Nothing is guessed from a suffix: "Collection.dat.MyCopy"
// or "Peoples.dat.ToMama" is the user's, and so is a file of such a name
// from before that run. Returns the names removed.
QStringList removeSaveLeftovers(const QString &folder, const QStringList &fileNames,
                                const QDateTime &runSince);
