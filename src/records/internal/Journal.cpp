#include "Journal.h"

#include "FileError.h"
#include "RegularFile.h"
#include "SafeFile.h"
#include "WriteFailure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QSysInfo>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString kMagic = u"LENDORA-JOURNAL"_s;
const QString kVersion = u"2"_s;     // digests of FileStamp
const QString kSha1Version = u"1"_s; // digests of SHA-1
const QString kSaving = u"saving"_s;
const QString kUnwritten = u"unwritten"_s;

// Names of DiscChange::Kind, in its order.
const std::array<QString, 7> kKinds = {u"add"_s, u"edit"_s, u"title"_s, u"delete"_s,
                                       u"up"_s,  u"down"_s, u"clear"_s};

QString escaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\t':
            out += u"\\t"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString unescaped(QStringView field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != u'\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const QChar next = field[++i];
        out += next == u't'   ? QChar(u'\t')
               : next == u'n' ? QChar(u'\n')
               : next == u'r' ? QChar(u'\r')
                              : next;
    }
    return out;
}

QByteArray checkOf(QByteArrayView body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(8);
}

QString timeText(const QDateTime &when)
{
    return when.toString(Qt::ISODateWithMs);
}

// The fields of one whole line, nothing when its check fails.
std::optional<QStringList> fieldsOf(QByteArrayView line)
{
    const qsizetype tab = line.lastIndexOf('\t');
    if (tab < 0 || line.sliced(tab + 1) != checkOf(line.first(tab)))
        return std::nullopt;
    QStringList fields = QString::fromUtf8(line.first(tab)).split(u'\t');
    for (QString &field : fields)
        field = unescaped(field);
    return fields;
}

std::optional<DiscChange> changeOf(const QStringList &fields)
{
    const auto kind = std::find(kKinds.begin(), kKinds.end(), fields[0]);
    if (kind == kKinds.end() || fields.size() < 3)
        return std::nullopt;
    DiscChange change;
    change.kind = DiscChange::Kind(kind - kKinds.begin());
    bool number = false;
    change.row = fields[2].toInt(&number);
    if (!number)
        return std::nullopt;
    const qsizetype values = fields.size() - 3;
    switch (change.kind) {
    case DiscChange::Append:
    case DiscChange::Overwrite:
        if (values != 5)
            return std::nullopt;
        change.entry = {fields[3], fields[4], fields[5], fields[6], fields[7]};
        break;
    case DiscChange::SetTitle:
        if (values != 1)
            return std::nullopt;
        change.entry.name = fields[3];
        break;
    default:
        if (values != 0)
            return std::nullopt;
    }
    return change;
}

// A failed write or sync of the journal, in words a user acts on: a full
// disk said to be one, never an empty "unknown error".
[[noreturn]] void failed(const QFile &file, qint64 needed)
{
    const int error = WriteFailure::lastSystemError();
    throw FileError(WriteFailure::problem(file, error, needed));
}

} // namespace

Journal::Journal(QString catalogue, QStringList places, FileStamp base)
    : m_catalogue(std::move(catalogue)), m_places(std::move(places)), m_base(std::move(base))
{
}

QByteArray Journal::lineOf(const QStringList &fields)
{
    QStringList escapedFields;
    for (const QString &field : fields)
        escapedFields << escaped(field);
    const QByteArray body = escapedFields.join(u'\t').toUtf8();
    return body + '\t' + checkOf(body) + '\n';
}

void Journal::append(const QStringList &fields)
{
    const QByteArray line = lineOf(fields);
    if (m_file.write(line) != line.size())
        failed(m_file, line.size());
}

void Journal::open(const QDateTime &when)
{
    std::optional<FileError> failure;
    for (const QString &place : std::as_const(m_places)) {
        SafeFile::makeFolders(QFileInfo(place).absolutePath());
        m_file.setFileName(place);
        // Never onto an older journal: that one is still to be restored.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            try {
                append({kMagic, kVersion, m_base.exists ? u"1"_s : u"0"_s,
                        QString::number(m_base.size), QString::fromLatin1(m_base.digest.toHex()),
                        timeText(when), QFileInfo(m_catalogue).absoluteFilePath(),
                        QString::fromLatin1(thisComputer())});
                SafeFile::syncFolderOf(place); // the new name, too, survives a power cut
                return;
            } catch (const FileError &error) {
                // A full disk takes the name but not the line: try the next place.
                m_file.close();
                m_file.remove();
                if (!failure)
                    failure = error;
                continue;
            }
        }
        if (!failure)
            failure = FileError(place, m_file.errorString());
    }
    throw *failure;
}

void Journal::record(const DiscChange &change, const QDateTime &when)
{
    if (!m_file.isOpen())
        open(when);
    QStringList fields{kKinds[size_t(change.kind)], timeText(when), QString::number(change.row)};
    switch (change.kind) {
    case DiscChange::Append:
    case DiscChange::Overwrite:
        fields << change.entry.name << change.entry.type << change.entry.content
               << change.entry.people << change.entry.date;
        break;
    case DiscChange::SetTitle:
        fields << change.entry.name;
        break;
    default:
        break;
    }
    append(fields);
}

void Journal::sync()
{
    if (m_file.isOpen() && !SafeFile::writeAndSync(m_file, {}))
        failed(m_file, 0);
}

QByteArray Journal::savingLine(const QByteArray &digest)
{
    return lineOf({kSaving, QString::fromLatin1(digest.toHex())});
}

void Journal::recordSaving(const QByteArray &digest)
{
    if (!m_file.isOpen())
        return;
    const QByteArray line = savingLine(digest);
    if (m_file.write(line) != line.size())
        failed(m_file, line.size());
    sync();
}

void Journal::recordUnwritten()
{
    if (!m_file.isOpen())
        return;
    const QByteArray line = lineOf({kUnwritten});
    if (m_file.write(line) != line.size())
        failed(m_file, line.size());
    sync();
}

void Journal::remove()
{
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

bool Journal::isTimeText(QStringView text)
{
    static const QString kShape = u"0000-00-00T00:00:00.000"_s;
    if (text.size() != kShape.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (kShape[i] == u'0' ? !text[i].isDigit() || text[i].unicode() > u'9'
                              : text[i] != kShape[i])
            return false;
    }
    return true;
}

QDateTime Journal::Contents::timeOf(qsizetype index) const
{
    return QDateTime::fromString(times.at(index), Qt::ISODateWithMs);
}

QByteArray Journal::Contents::digestOf(QByteArrayView bytes) const
{
    return sha1 ? QCryptographicHash::hash(bytes, QCryptographicHash::Sha1)
                : FileStamp::digestOf(bytes);
}

QByteArray Journal::thisComputer()
{
    // The machine id is kept private, as its makers ask: a journal, which a
    // sync tool carries to other computers, names this computer by a digest
    // of it that only tells one computer from another.
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        return {};
    return QMessageAuthenticationCode::hash(machine, "Lendora journal",
                                            QCryptographicHash::Sha256)
        .toHex()
        .left(32);
}

bool Journal::Contents::madeElsewhere() const
{
    return !computer.isEmpty() && computer != thisComputer();
}

std::optional<Journal::Contents> Journal::read(const QString &path)
{
    const QByteArray bytes = readRegularFile(path);

    // Only whole lines count: what follows the last break was cut off.
    QList<QByteArrayView> lines;
    for (qsizetype start = 0, end; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1)
        lines << QByteArrayView(bytes).sliced(start, end - start);
    // Where a line ends, its break included.
    const auto endOf = [&](qsizetype i) {
        return lines[i].data() - bytes.constData() + lines[i].size() + 1;
    };
    if (lines.isEmpty())
        return std::nullopt;

    const std::optional<QStringList> header = fieldsOf(lines[0]);
    if (!header || header->size() < 6 || header->size() > 8 || (*header)[0] != kMagic ||
        ((*header)[1] != kVersion && (*header)[1] != kSha1Version))
        return std::nullopt;
    Contents contents;
    contents.sha1 = (*header)[1] == kSha1Version;
    if (header->size() >= 7)
        contents.catalogue = (*header)[6];
    if (header->size() >= 8)
        contents.computer = (*header)[7].toLatin1();
    contents.base.exists = (*header)[2] == u"1"_s;
    contents.base.size = (*header)[3].toLongLong();
    contents.base.digest = QByteArray::fromHex((*header)[4].toLatin1());
    contents.started = QDateTime::fromString((*header)[5], Qt::ISODateWithMs);
    contents.wholeSize = endOf(0);

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const std::optional<QStringList> fields = fieldsOf(lines[i]);
        std::optional<DiscChange> change;
        if (fields && fields->size() == 2 && (*fields)[0] == kSaving) {
            contents.savingDigest << QByteArray::fromHex((*fields)[1].toLatin1());
            contents.wholeSize = endOf(i);
            continue;
        }
        if (fields && fields->size() == 1 && (*fields)[0] == kUnwritten) {
            contents.endedUnwritten = true;
            contents.wholeSize = endOf(i);
            continue;
        }
        if (fields)
            change = changeOf(*fields);
        if (!change) {
            // A last line that fails its check is a write cut off by a power
            // cut; one before it, or a whole line that is no change, is damage.
            contents.damaged = i + 1 < lines.size() || fields.has_value();
            break;
        }
        contents.changes << *change;
        contents.times << (*fields)[1];
        contents.wholeSize = endOf(i);
    }
    // A line cut off holds the beginning of what was written; zeros after the
    // last whole line are what some file systems leave of lines written
    // after it, so the journal may have held more changes.
    if (bytes.indexOf('\0', bytes.lastIndexOf('\n') + 1) >= 0)
        contents.damaged = true;
    return contents;
}

bool Journal::holdsNoChange(QByteArrayView bytes)
{
    // The first line goes out whole in one write, the file's name with it: a
    // cut file holds its beginning and nothing else.
    if (bytes.contains('\n'))
        return false;
    for (const QString &version : {kVersion, kSha1Version}) {
        const QByteArray start = (kMagic + u'\t' + version + u'\t').toUtf8();
        if (bytes.size() <= start.size()) {
            if (start.startsWith(bytes))
                return true;
            continue;
        }
        const QByteArrayView rest = bytes.sliced(start.size());
        if (bytes.startsWith(start) && !rest.contains('\0') && rest.isValidUtf8())
            return true;
    }
    return false;
}
