#pragma once

#include <QString>
#include <QStringList>

// A save that is killed half-way leaves its temporary file beside the data
// file (QSaveFile names it after the file: "Collection.dat.mEXTNh"); a large
// catalogue's is as large as the catalogue. Once no other copy of the program
// can be saving in the folder, these are removed: only regular files named as
// a save of one of fileNames names them (the name, a dot and six letters of
// mixed case), nothing else. Returns the names removed.
//
// Six letters of one case, or a capital and five small ones, read as a word:
// "Collection.dat.backup" is the user's copy, not a leftover. A save's random
// letters look like that once in twenty-one; such a leftover stays.
QStringList removeSaveLeftovers(const QString &folder, const QStringList &fileNames);
