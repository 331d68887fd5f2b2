#pragma once

#include "FileError.h"
#include "MessageBoxes.h"

// Runs a handler's body; a file error ends the body and shows the error box,
// and the program goes on. No exception ever reaches Qt's event loop.
template <typename Body> bool guarded(Body &&body)
{
    try {
        body();
        return true;
    } catch (const FileError &error) {
        showError(error.message());
        return false;
    }
}
