#pragma once

#include "DataFile.h"
#include "FileProblem.h"
#include "ListMerge.h"
#include "TextEncoding.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// One of the three suggestion lists, each in its own file of the data folder.
enum class ListKind
{
    People,
    Content,
    Types
};

// The three, in the order of ListKind.
inline constexpr ListKind kListKinds[] = {ListKind::People, ListKind::Content, ListKind::Types};

QString listFileName(ListKind kind);

// The built-in entries start-up writes when the file is missing.
QStringList listDefaults(ListKind kind);

// An ordered list of suggestions together with the encoding in which this
// object last read a file. It writes back in that encoding, so a list read
// from a UTF-8 or UTF-16 file keeps it, and a list whose file was missing
// takes the encoding of the file read before it.
class ReferenceList
{
public:
    explicit ReferenceList(QString dataFolder);

    const QStringList &entries() const { return m_entries; }
    // Changes to the entries; written by the next saveList.
    void append(const QString &entry) { m_entries.append(entry); }
    void replace(qsizetype at, const QString &entry) { m_entries[at] = entry; }
    void removeAt(qsizetype at) { m_entries.removeAt(at); }
    void clear() { m_entries.clear(); }
    std::optional<TextEncoding> rememberedEncoding() const { return m_encoding; }

    // A missing file empties the entries and keeps the remembered encoding.
    // A file that cannot be read throws FileError and changes nothing. A write
    // of the file in place that was cut off is undone first (see SafeFile).
    void loadList(ListKind kind);
    // Rewrites the whole file unless it already holds the list. A file that
    // another program changed since this object read or wrote it is merged
    // with the list first (see ListMerge; against the version this object
    // last had); where that version is not kept, it is never silently
    // overwritten (see DataFile::write). Throws FileError, leaving the old
    // file whole.
    DataFile::Written saveList(ListKind kind);
    // What a write of a list came to: when its file could not be written the
    // list goes to a side file instead, as the catalogue's discs do.
    struct ListWrite
    {
        enum Outcome
        {
            Written,       // the file holds the list (see written)
            Kept,          // the file could not be written; the list went to keptIn
            KeptAgain,     // ... to the side file it went to before in this run
            NotKept,       // ... nor any side file
            NothingToKeep, // ... but the list is empty and had no file, or one not
                           // read and never kept aside: nothing is lost
        };
        Outcome outcome = Written;
        DataFile::Written written;
        FileProblem failure; // why the file could not be written
        QString keptIn;
    };
    // Writes the list as saveList does; when that fails, the list goes to a
    // side file (see keepList). Throws nothing.
    ListWrite saveListOrKeep(ListKind kind);
    // Writes the list to a side file of its file, for a file that cannot be
    // written (failure says why): the one it went to before in this run, else
    // a new one beside the file or in the home folder (see SideFile).
    ListWrite keepList(ListKind kind, const FileProblem &failure);

    // Merges a sync tool's conflict copy of the list's file (see
    // ConflictCopies) into the list as read now, and writes it; returns what
    // came from the copy. Throws FileError, the file as it was.
    ListMerge::Merged mergeCopy(ListKind kind, const QString &copyPath);

    // Writes the built-in entries when the file is missing (content and types).
    void ensureListDefaults(ListKind kind) const;

    QString pathOf(ListKind kind) const;

private:
    // The file's bytes for the entries, in the remembered encoding.
    QByteArray encoded() const;

    QString m_dataFolder;
    QStringList m_entries;
    std::optional<TextEncoding> m_encoding;
    // What each list's file held when this object last read or wrote it.
    std::array<std::optional<FileStamp>, 3> m_known;
    // Where each list went in this run while its file could not be written.
    struct SideCopy
    {
        QString path;
        std::optional<FileStamp> known;
    };
    std::array<SideCopy, 3> m_kept;
};
