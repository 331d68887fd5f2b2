#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Why a data file could not be read or written: which file, the cause the
// program words differently, and the facts a message needs. The data library
// only says what happened; the windows put it in words, in one place.
struct FileProblem
{
    enum class Cause
    {
        NoSpace,        // the disk (or the user's quota) is full
        NoRights,       // no rights to write
        HeldByOther,    // another program keeps the file open (holders: their names, if known)
        WriteProtected, // the disk is protected against writing
        ReadOnlyDisk,   // the file system is mounted read-only
        DiskFailure,    // an input/output error of the disk
        NotRegularFile, // something else stands in the file's place (kind, linkTarget)
        NoPlaceForCopy, // written in place, but no copy of the old content can be kept (inner)
        NotMovedAway,   // a side file taken in stays where it was
        NotReadSoKept,  // the file could not be read, so it is not written over
        System,         // anything else: systemText holds the system's own words
    };
    // What stands in the place of a data file that is no regular file.
    enum class Kind
    {
        Folder,
        Pipe,
        Device,
        Socket,
        Special,
        ForeignLink, // a link that another user made: never followed
    };

    QString path;
    Cause cause = Cause::System;
    QString systemText;
    QStringList holders;
    Kind kind = Kind::Special;
    QString linkTarget; // NotRegularFile through a link: where it leads
    // NoPlaceForCopy: why the copy could not be made.
    std::shared_ptr<const FileProblem> inner;

    static FileProblem system(const QString &path, const QString &systemText)
    {
        FileProblem problem;
        problem.path = path;
        problem.systemText = systemText;
        return problem;
    }
    static FileProblem of(const QString &path, Cause cause)
    {
        FileProblem problem;
        problem.path = path;
        problem.cause = cause;
        return problem;
    }
};
