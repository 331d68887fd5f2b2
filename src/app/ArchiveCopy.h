#pragma once

#include <QString>

// A program opened straight from an archive (a double click on Lendora.exe
// inside the zip) runs from a copy that the archiver makes in the temporary
// folder and removes later, with every file written beside it. Known by the
// names that Windows' own zip folders, 7-Zip and WinRAR give those copies.
//
// The archiver's folder (directly in tempFolder) that holds dataFolder, or
// empty when dataFolder lies in none.
QString archiveCopyFolder(const QString &dataFolder, const QString &tempFolder);
