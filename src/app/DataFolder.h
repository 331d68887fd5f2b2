#pragma once

#include <QString>

#include <optional>

// The folder of the running executable, ending with a separator. Every data
// file lives there; the working directory plays no part.
QString DataFolder(const QString &executablePath);

// The data folder of this run, or nothing when the executable's folder cannot
// be found: then no file may be touched anywhere.
std::optional<QString> findDataFolder();
