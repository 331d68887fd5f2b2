#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// Append-only storage for many small texts. A stored text never moves, so
// callers may keep plain pointers into it until clear(). This keeps a large
// catalogue at one allocation per chunk instead of one per value.
class TextArena
{
public:
    // Copies text in; returns where it now starts.
    const QChar *store(QStringView text);
    // Takes a whole buffer over as one chunk (the decoded collection file).
    const QChar *adopt(QString text);
    void clear();

private:
    static constexpr qsizetype kChunkSize = 64 * 1024;
    std::vector<QString> m_chunks;
    qsizetype m_open = -1; // the chunk store() appends to
};
