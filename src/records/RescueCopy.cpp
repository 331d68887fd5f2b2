#include "RescueCopy.h"

#include "FileError.h"
#include "RegularFile.h"
#include "SafeFile.h"
#include "SideFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace RescueCopy {

namespace {

const QByteArray kHeader = "Lendora in-place write 2";

QByteArray digestOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

struct Copy
{
    QString file;    // the copy itself
    QString madeFor; // the data file it was made for
    QByteArray old;  // empty with valid false: a copy that cannot be read as one
    QByteArray next;
    QByteArray body; // all that follows its first line
    bool valid = false;
};

std::optional<Copy> readCopy(const QString &file)
{
    QFile input(file);
    if (!input.exists() || !input.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = input.readAll();
    Copy copy;
    copy.file = file;
    const qsizetype lineEnd = bytes.indexOf('\n');
    copy.body = lineEnd < 0 ? bytes : bytes.sliced(lineEnd + 1);
    const QList<QByteArray> words = bytes.first(std::max<qsizetype>(lineEnd, 0)).split(' ');
    if (lineEnd < 0 || !bytes.startsWith(kHeader + ' ') || words.size() != 9)
        return copy;
    const qsizetype oldSize = words[4].toLongLong();
    const qsizetype newSize = words[6].toLongLong();
    if (oldSize < 0 || oldSize > copy.body.size() || newSize != copy.body.size() - oldSize)
        return copy;
    copy.old = copy.body.first(oldSize);
    copy.next = copy.body.sliced(oldSize);
    copy.madeFor = QString::fromUtf8(QByteArray::fromHex(words[8]));
    copy.valid = digestOf(copy.old) == words[5] && digestOf(copy.next) == words[7];
    return copy;
}

// Copies in the user's folder made for a file of this name elsewhere that is
// gone from there: the folder may have moved, the file with it.
QList<Copy> copiesOfMovedFiles(const QString &path)
{
    QList<Copy> copies;
    const QFileInfo own(pathFor(path));
    const QFileInfoList candidates =
        QDir(own.absolutePath())
            .entryInfoList({u"*-"_s + QFileInfo(path).fileName()}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &candidate : candidates) {
        if (candidate.fileName() == own.fileName())
            continue;
        std::optional<Copy> copy = readCopy(candidate.filePath());
        if (copy && copy->valid && !QFileInfo::exists(copy->madeFor))
            copies << *copy;
    }
    return copies;
}

} // namespace

QString pathFor(const QString &path)
{
    return SafeFile::userPlaceFor(path, u"unfinished"_s);
}

void make(const QString &path, const QByteArray &oldBytes, const QByteArray &newBytes)
{
    const QString copy = pathFor(path);
    SafeFile::makeFolders(QFileInfo(copy).absolutePath());
    const QByteArray header = kHeader + ' ' + QByteArray::number(oldBytes.size()) + ' ' +
                              digestOf(oldBytes) + ' ' + QByteArray::number(newBytes.size()) + ' ' +
                              digestOf(newBytes) + ' ' +
                              QFileInfo(path).absoluteFilePath().toUtf8().toHex() + '\n';
    try {
        SafeFile::writeNewFile(copy, header + oldBytes + newBytes);
    } catch (const FileError &error) {
        FileProblem problem = FileProblem::of(path, FileProblem::Cause::NoPlaceForCopy);
        problem.inner = std::make_shared<const FileProblem>(error.problem());
        throw FileError(problem);
    }
}

void remove(const QString &path)
{
    QFile::remove(pathFor(path));
}

bool isCutState(QByteArrayView bytes, QByteArrayView old, QByteArrayView next)
{
    const qsizetype size = bytes.size();
    // Growing, the part beyond the old end goes first; shrinking, the file is
    // cut to its new length only once its new beginning is written.
    const bool lengthPassed = next.size() > old.size() ? size >= old.size() && size <= next.size()
                                                       : size == old.size() || size == next.size();
    if (!lengthPassed || bytes == next)
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        const char byte = bytes[i];
        if ((i < old.size() && byte == old[i]) || (i < next.size() && byte == next[i]) ||
            (i >= old.size() && byte == 0))
            continue;
        return false;
    }
    return true;
}

Recovered recover(const QString &path)
{
    Recovered recovered;
    std::optional<Copy> copy = readCopy(pathFor(path));
    const QList<Copy> moved = copy ? QList<Copy>() : copiesOfMovedFiles(path);
    if (!copy && moved.isEmpty())
        return recovered;
    if (!QFileInfo(path).isFile() && !QFileInfo(path).isSymLink())
        return recovered; // no file here: its copy waits for it
    const QByteArray now = readRegularFile(path);
    if (!copy) {
        // Only a cut state of that write tells that this is its file.
        for (const Copy &candidate : moved) {
            if (isCutState(now, candidate.old, candidate.next))
                copy = candidate;
        }
        if (!copy)
            return recovered;
        recovered.madeFor = copy->madeFor;
    }

    if (copy->valid && (now == copy->old || now == copy->next)) {
        QFile::remove(copy->file); // the write never began, or finished
        return recovered;
    }
    if (copy->valid && isCutState(now, copy->old, copy->next)) {
        QFile target(path);
        if (!target.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            throw FileError(path, target.errorString());
        SafeFile::overwrite(target, path, copy->old);
        QFile::remove(copy->file);
        recovered.outcome = Recovered::Undone;
        return recovered;
    }
    // Changed since by another program (or a copy of an older kind): that
    // version stays, and what the write had is kept beside it.
    if (copy->valid) {
        recovered.keptIn << SideFile::keep(path, copy->old);
        recovered.keptIn << SideFile::keep(path, copy->next);
    } else {
        recovered.keptIn << SideFile::keep(path, copy->body);
    }
    QFile::remove(copy->file);
    recovered.outcome = Recovered::OtherVersion;
    return recovered;
}

} // namespace RescueCopy
