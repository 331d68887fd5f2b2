#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The versions of a data file this computer last read or wrote, kept in this
// user's cache folder (never in the data folder, which a sync tool may carry
// to another computer), each named by the file's path and its digest.
// Another version of the file (from another computer, a sync tool's conflict
// copy) is merged with this computer's against the one both started from.
//
// A help, not a promise: a copy that cannot be kept only makes a later merge
// keep more (both versions of a disc, a removed one back), never lose any.
namespace BaseCopies {

// Keeps bytes (whose digest is FileStamp::digestOf(bytes)) as a version of
// the data file at dataPath; the few newest are kept. Throws nothing.
void keep(const QString &dataPath, const QByteArray &bytes, const QByteArray &digest);
// The same for the file as it is now, if it still has that digest.
void keepFile(const QString &dataPath, const QByteArray &digest);

// Where the version with that digest is kept; nothing when it is not.
std::optional<QString> version(const QString &dataPath, const QByteArray &digest);
// The newest version kept that is none of digests: what two versions both
// started from, when neither is one this computer had.
std::optional<QString> newestOtherThan(const QString &dataPath, const QList<QByteArray> &digests);

} // namespace BaseCopies
