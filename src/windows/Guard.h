#pragma once

#include "FileError.h"
#include "MessageBoxes.h"
#include "Wording.h"

// Runs a body that may fail on a file and says whether it ran to its end; why
// it failed goes to *problem. For a caller that tries another way before it
// tells the user.
template <typename Body> bool guardedQuietly(Body &&body, FileProblem *problem = nullptr)
{
    try {
        body();
        return true;
    } catch (const FileError &error) {
        if (problem)
            *problem = error.problem();
        return false;
    }
}

// Runs a handler's body; a file error ends the body and shows the error box,
// and the program goes on. No exception ever reaches Qt's event loop.
template <typename Body> bool guarded(Body &&body)
{
    FileProblem problem;
    if (guardedQuietly(std::forward<Body>(body), &problem))
        return true;
    showError(Wording::fileError(problem));
    return false;
}
