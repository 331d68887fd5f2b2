#pragma once

#include "FileProblem.h"

#include <QString>

#include <optional>

// Makes one folder, for this user alone, named on the disk (synced into the
// folder above it) before anything is written into it. Nothing when it is
// there now (made by another copy meanwhile too); otherwise why the system
// refused, naming the folder above it.
std::optional<FileProblem> makeOwnFolder(const QString &folder);

// Makes folder and every missing folder above it the same way; false when it
// cannot be made.
bool makeOwnFolders(const QString &folder);
