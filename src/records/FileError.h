#pragma once

#include "FileProblem.h"

#include <QByteArray>

#include <exception>

// A data file that could not be opened, read or written, and why. The
// windows say it in words (see FileProblem).
class FileError : public std::exception
{
public:
    explicit FileError(FileProblem problem);
    // The system's (or Qt's) own words for why the file at path failed.
    FileError(const QString &path, const QString &systemText);

    const FileProblem &problem() const { return m_problem; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    FileProblem m_problem;
    QByteArray m_what;
};
