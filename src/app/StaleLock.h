#pragma once

#include <QString>

// What stood where a lock file is to be made.
enum class LockPlace
{
    Free, // nothing, or a leftover that is gone now
    Held, // the lock of a running copy, here or on another computer
    Stuck // a leftover that cannot be removed
};

// Clears the place of a lock file unless a running copy of the program holds
// the lock there. A running copy keeps its lock file open for its whole run
// (locked with flock() on Unix, opened without delete sharing on Windows), so
// the system tells which lock is held, whatever the file says: a lock that
// names this very process (Wine gives a killed copy's process id to the next
// one), names a process that is no copy of the program, or names nothing is a
// leftover once no process holds it, and so is anything that is no plain file
// (a link, a folder, a pipe). A lock that names a copy on another computer is
// kept while that copy makes it new (see kLockRefreshMs): a shared folder's
// file system need not pass the lock between computers.
LockPlace clearStaleLock(const QString &path);

// The computer whose running copy holds the lock at path, when that is
// another computer (a shared or synced folder); empty otherwise.
QString otherComputerHolding(const QString &path);

// How often a running copy makes its lock new: a lock of another computer
// left older than a few times that is of a copy that no longer runs (a crash,
// a link that dropped) and is passed.
inline constexpr int kLockRefreshMs = 30000;

// This computer's name as a lock file names it.
QString thisComputer();
