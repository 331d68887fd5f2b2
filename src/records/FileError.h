#pragma once

#include <QString>

#include <exception>

// A data file that could not be opened, read or written. The message names the
// file and gives the system's reason; the windows show it in the error box.
class FileError : public std::exception
{
public:
    FileError(const QString &path, const QString &reason);

    const QString &message() const { return m_message; }
    // The system's reason alone, without the file's name.
    const QString &reason() const { return m_reason; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_reason;
    QString m_message;
    QByteArray m_utf8;
};
