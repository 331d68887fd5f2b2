#pragma once

#include "DiscEntry.h"

// One command's change to the catalogue, as the list reports it: enough to
// make the same change again on the same rows.
struct DiscChange
{
    enum Kind
    {
        Append,    // entry added at the end
        Overwrite, // row replaced by entry
        SetTitle,  // row's title set to entry.name
        Delete,    // row removed
        MoveUp,    // row swapped with the one above
        MoveDown,  // row swapped with the one below
        Clear      // every row removed
    };

    Kind kind = Append;
    int row = -1;
    DiscEntry entry;

    friend bool operator==(const DiscChange &, const DiscChange &) = default;
};
