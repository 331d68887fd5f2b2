#pragma once

#include "FileProblem.h"

#include <QString>

class QFileDevice;

// Why a write (or a read) failed, as the cause a user acts on. The system's
// own texts are often English and name a full disk as "access denied" or an
// input/output error; a full disk is said to be one whatever the system said,
// and a file another program holds open is said to be held.
namespace WriteFailure {

// The system's error of the last failed call, read at once after it.
int lastSystemError();

// Why a write of needed bytes to the file at path (or into the folder at
// path) failed; systemText is what the system said, for the errors this
// knows no cause for (when empty, the system's words for systemError).
FileProblem problem(int systemError, const QString &path, qint64 needed, const QString &systemText);

// Why a read of the file at path failed.
FileProblem readProblem(const QString &path, const QString &systemText);

// The same for a failed write or sync of file, systemError read at once
// after it: a failed sync, which Qt knows nothing of, gets the system's words
// for its error, never an empty "unknown error".
FileProblem problem(const QFileDevice &file, int systemError, qint64 needed);

// The system's own words for an error code, in the user's language where the
// system has them.
QString systemMessage(int systemError);

} // namespace WriteFailure
