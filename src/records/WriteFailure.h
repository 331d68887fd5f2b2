#pragma once

#include <QString>

// Why a write failed, in words a user acts on. The system's own texts are
// often English and name a full disk as "access denied" or an input/output
// error; a full disk is said to be one whatever the system said.
namespace WriteFailure {

// The system's error of the last failed call, read at once after it.
int lastSystemError();

// The reason for a failed write of needed bytes into folder; systemText is
// what the system said, for the errors this knows no better words for.
QString reason(int systemError, const QString &folder, qint64 needed, const QString &systemText);

} // namespace WriteFailure
