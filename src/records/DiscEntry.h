#pragma once

#include <QString>

// One disc of the catalogue. Values are kept exactly as entered: any length,
// nothing trimmed or checked.
struct DiscEntry
{
    QString name;    // the disc's title
    QString type;    // its type
    QString content; // what is on it
    QString people;  // whom it was lent to
    QString date;    // when, as typed in the date box

    friend bool operator==(const DiscEntry &, const DiscEntry &) = default;
};
