#pragma once

#include <QString>

class QFileDevice;

// Why a write failed, in words a user acts on. The system's own texts are
// often English and name a full disk as "access denied" or an input/output
// error; a full disk is said to be one whatever the system said.
namespace WriteFailure {

// The system's error of the last failed call, read at once after it.
int lastSystemError();

// The reason for a failed write of needed bytes into folder; systemText is
// what the system said, for the errors this knows no better words for (when
// empty, the system's words for systemError).
QString reason(int systemError, const QString &folder, qint64 needed, const QString &systemText);

// The same for a failed write or sync of file, systemError read at once
// after it: a failed sync, which Qt knows nothing of, gets the system's words
// for its error, never an empty "unknown error".
QString reason(const QFileDevice &file, int systemError, qint64 needed);

// The system's own words for an error code, in the user's language where the
// system has them.
QString systemMessage(int systemError);

} // namespace WriteFailure
