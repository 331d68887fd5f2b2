#pragma once

#include <QString>

class QFileDevice;

// Why a write (or a read) failed, in words a user acts on. The system's own
// texts are often English and name a full disk as "access denied" or an
// input/output error; a full disk is said to be one whatever the system said,
// and a file another program holds open is said to be held.
namespace WriteFailure {

// The system's error of the last failed call, read at once after it.
int lastSystemError();

// The reason for a failed write of needed bytes to the file at path (or into
// the folder at path); systemText is what the system said, for the errors
// this knows no better words for (when empty, the system's words for
// systemError).
QString reason(int systemError, const QString &path, qint64 needed, const QString &systemText);

// The reason for a failed read of the file at path.
QString readReason(const QString &path, const QString &systemText);

// A reason as one sentence: the system's and Qt's texts come as they are,
// some in lower case, most without a full stop, and Qt's own name the file at
// path in its form, with forward slashes; this gives them a capital, a full
// stop and the system's form of the path.
QString asSentence(QString text, const QString &path);

// The same for a failed write or sync of file, systemError read at once
// after it: a failed sync, which Qt knows nothing of, gets the system's words
// for its error, never an empty "unknown error".
QString reason(const QFileDevice &file, int systemError, qint64 needed);

// The system's own words for an error code, in the user's language where the
// system has them.
QString systemMessage(int systemError);

} // namespace WriteFailure
