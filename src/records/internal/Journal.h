#pragma once

#include "DiscChange.h"
#include "FileStamp.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A run's changes to the catalogue, one line each, appended as each command
// makes it: a run that ends without writing the catalogue (a crash, a kill, a
// power cut) loses none of them. The journal names the catalogue it applies
// to by its size and digest (FileStamp's; SHA-1 in the journals of version 1,
// which are still read), so it is never applied to another one.
//
// Each line is UTF-8, its fields separated by tabs (tab, line breaks and the
// backslash escaped), and ends with a check of the line, so a line cut off by
// a power cut, or damaged, is known as such.
class Journal
{
public:
    // A journal to be made at the first of places that takes a new file, for
    // changes to the catalogue at path, read as base.
    Journal(QString catalogue, QStringList places, FileStamp base);

    // Appends one change, handed to the system at once: a kill of the program
    // loses none. The file is made at the first change. Throws FileError.
    void record(const DiscChange &change, const QDateTime &when);
    // Has the system put what was recorded on the disk itself. Throws
    // FileError when the disk refuses.
    void sync();
    // Says, before the catalogue is written at the end of the run, what it
    // will hold (its FileStamp digest): a run cut off after that write finds
    // its changes there. Throws FileError.
    void recordSaving(const QByteArray &digest);
    // The same line, for a journal being restored.
    static QByteArray savingLine(const QByteArray &digest);
    // Says that the end of the run could not write the catalogue: the
    // journal is how its changes get there, at the next start. Throws
    // FileError.
    void recordUnwritten();
    // Whether text is a time as a journal writes it (ISO 8601 to the
    // millisecond: such texts sort in the order of time).
    static bool isTimeText(QStringView text);
    // Removes the file, if one was made.
    void remove();
    // Where the file was made; empty before the first change.
    QString path() const { return m_file.isOpen() ? m_file.fileName() : QString(); }

    struct Contents
    {
        FileStamp base;
        QString catalogue; // the path it was made for; empty in older journals
        // The computer whose run made it (see thisComputer); empty in older
        // journals and where the system has no id.
        QByteArray computer;
        // Made by a run on another computer (the folder synced or shared):
        // never restored here, since that computer restores it.
        bool madeElsewhere() const;
        QDateTime started;
        QList<DiscChange> changes;
        QStringList times; // when each change was made, as written
        // Of the change at index; read when asked for (a journal may hold a
        // hundred thousand, and turning a time into local time is slow).
        QDateTime timeOf(qsizetype index) const;
        QList<QByteArray> savingDigest; // digests of catalogues an end was writing
        bool endedUnwritten = false;    // the run ended, its catalogue not written
        qsizetype wholeSize = 0;        // bytes of the lines read, before any cut or damage
        // A line could not be read, and no cut write explains it: the
        // changes stop before it.
        bool damaged = false;
        bool sha1 = false; // version 1: its digests are SHA-1

        // What names bytes in this journal, as base and savingDigest do.
        QByteArray digestOf(QByteArrayView bytes) const;
    };
    // This computer, as a journal names the computer that made it: a
    // digest of its machine id, empty where the system has none.
    static QByteArray thisComputer();
    // Reads a journal. Nothing when the file does not begin as a journal.
    // Throws FileError when it cannot be read.
    static std::optional<Contents> read(const QString &path);
    // Whether bytes are a journal cut off before its first line was whole:
    // provably no change in it.
    static bool holdsNoChange(QByteArrayView bytes);

private:
    // Makes the file at the first place that takes it, with its first line.
    void open(const QDateTime &when);
    void append(const QStringList &fields);
    static QByteArray lineOf(const QStringList &fields);

    QString m_catalogue;
    QStringList m_places;
    FileStamp m_base;
    QFile m_file;
};
