#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program off a catalogue that one copy already
// has open: each would write its own table at exit and the last one would
// throw away what was added in the other.
class CatalogueLock
{
public:
    explicit CatalogueLock(const QString &dataFolder);

    // False only when another running copy holds the folder. A lock left by a
    // crashed copy is taken over; a folder that takes no new file is used
    // without a lock.
    bool take();
    // The process id of the copy that holds the folder, 0 when unknown.
    qint64 holder() const;

    static QString fileName();

private:
    QLockFile m_file;
};
