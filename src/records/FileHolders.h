#pragma once

#include <QString>
#include <QStringList>

// Another program that keeps a data file open so that it cannot be read or
// replaced now: Windows refuses both while a program (a spreadsheet, say)
// holds the file without sharing it. Elsewhere no program holds a file so,
// and these say no.
namespace FileHolders {

enum class Use
{
    Reading,
    Replacing, // a new file put in its place, or the file written in place
};

// Whether another program holds the file at path against that use now.
bool holdOpen(const QString &path, Use use);

// The names of the programs that hold the file, as the system names them;
// empty when it cannot tell.
QStringList namesOf(const QString &path);

} // namespace FileHolders
