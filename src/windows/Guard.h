#pragma once

#include "FileError.h"
#include "MessageBoxes.h"

// Runs a body that may fail on a file and says whether it ran to its end; the
// file error's message goes to *message. For a caller that tries another way
// before it tells the user.
template <typename Body> bool guardedQuietly(Body &&body, QString *message = nullptr)
{
    try {
        body();
        return true;
    } catch (const FileError &error) {
        if (message)
            *message = error.message();
        return false;
    }
}

// Runs a handler's body; a file error ends the body and shows the error box,
// and the program goes on. No exception ever reaches Qt's event loop.
template <typename Body> bool guarded(Body &&body)
{
    QString message;
    if (guardedQuietly(std::forward<Body>(body), &message))
        return true;
    showError(message);
    return false;
}
