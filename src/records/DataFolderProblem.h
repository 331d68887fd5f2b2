#pragma once

#include "FileProblem.h"

#include <QString>

#include <optional>

// Why a run has no data folder: then no file may be touched anywhere.
struct DataFolderProblem
{
    enum class Cause
    {
        NoHome,               // the user has no home folder to keep data in
        ProgramFolderUnknown, // the running program's own folder cannot be found
        FileInPlace,          // a file stands where folder (on the way) should be
        Unreachable,          // folder (on the way) cannot be reached at all
        NotMade,              // folder (on the way) could not be made: problem says why
    };

    Cause cause = Cause::NoHome;
    QString dataFolder; // the folder that was to be made
    QString folder;     // the one on the way that failed
    std::optional<FileProblem> problem;
};
