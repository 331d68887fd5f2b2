#pragma once

#include "DataFolderProblem.h"

#include <QString>

#include <optional>

// Where a build keeps the catalogue, chosen when it is built, never at run
// time: a portable folder (a copied folder, the Windows zip) keeps it beside
// the program; an installed program, whose folder is not the user's to write,
// keeps it in the user's data folder.
enum class DataPlace
{
    BesideProgram,
    UserFolder
};

// The folder of the running executable, ending with a separator. The working
// directory plays no part.
QString folderOfExecutable(const QString &executablePath);

// A run's data folder, or why it has none: then no file may be touched anywhere.
struct FoundDataFolder
{
    QString folder; // ends with a separator; empty when there is none
    std::optional<DataFolderProblem> problem; // when there is none
};

// The user's data folder, ~/.local/share/Lendora/ (%LOCALAPPDATA%\Lendora\ on
// Windows), made with the folders above it that are missing. A home folder is
// never made: a user without one gets none.
FoundDataFolder userDataFolder();

// The data folder of this run in the place the build chose.
FoundDataFolder findDataFolder(DataPlace place);
