#include "FileError.h"

FileError::FileError(FileProblem problem)
    : m_problem(std::move(problem)),
      m_what(m_problem.path.toUtf8() + ": cause " + QByteArray::number(int(m_problem.cause)) +
             (m_problem.systemText.isEmpty() ? QByteArray() : ": " + m_problem.systemText.toUtf8()))
{
}

FileError::FileError(const QString &path, const QString &systemText)
    : FileError(FileProblem::system(path, systemText))
{
}
