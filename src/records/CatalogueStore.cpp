#include "CatalogueStore.h"

#include "CollectionFile.h"
#include "DiscList.h"
#include "FileError.h"
#include "RegularFile.h"
#include "RescueCopy.h"
#include "RussianCount.h"
#include "SafeFile.h"
#include "SideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A moment after a change, long enough to gather a burst of them into one
// wait for the disk, short enough that a power cut finds them there.
constexpr int kSyncDelayMs = 100;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// When the first count changes were made, after the participle that names them.
QString whenMade(const Journal::Contents &contents, qsizetype count,
                 QStringView made = u"сделанные")
{
    // The earliest and the latest time that can be read: a clock set back
    // meanwhile puts a later change before an earlier one. Compared as
    // written, in the order of time, and read only at the end: a journal
    // may hold a hundred thousand, and reading one as local time is slow.
    qsizetype earliest = -1;
    qsizetype latest = -1;
    bool clockSetBack = false;
    for (qsizetype i = 0; i < count; ++i) {
        const QString &time = contents.times.at(i);
        if (!Journal::isTimeText(time))
            continue;
        // As written, an hour the clock is put back in autumn looks so too.
        clockSetBack = clockSetBack || (latest >= 0 && time < contents.times.at(latest) &&
                                        contents.timeOf(i) < contents.timeOf(latest));
        if (earliest < 0 || time < contents.times.at(earliest))
            earliest = i;
        if (latest < 0 || time > contents.times.at(latest))
            latest = i;
    }
    const QDateTime first = earliest >= 0 ? contents.timeOf(earliest) : QDateTime();
    const QDateTime last = latest >= 0 ? contents.timeOf(latest) : QDateTime();
    if (!first.isValid() || !last.isValid())
        return u"время неизвестно"_s;
    const auto date = [](const QDateTime &time) { return time.toString(u"dd.MM.yyyy"_s); };
    const auto clock = [](const QDateTime &time) { return time.toString(u"HH:mm"_s); };
    QString text;
    if (first.date() != last.date())
        text =
            u"%1 с %2 %3 по %4 %5"_s.arg(made, date(first), clock(first), date(last), clock(last));
    else if (clock(first) == clock(last))
        text = u"%1 %2 в %3"_s.arg(made, date(first), clock(first));
    else
        text = u"%1 %2 с %3 по %4"_s.arg(made, date(first), clock(first), clock(last));
    if (clockSetBack)
        text += u" (часы компьютера за это время переводились назад)"_s;
    return text;
}

// A cut in-place write of the catalogue at path, over which another program
// wrote since: what it had was kept in keptIn.
QString otherVersionNote(const QString &path, const QStringList &keptIn)
{
    const QString cut =
        u"Запись каталога «%1» при прошлом выходе из программы была прервана, а "
        u"после этого файл изменила другая программа. Он оставлен как есть. "_s.arg(shown(path));
    if (keptIn.size() == 2)
        return cut +
               u"Что было в нём до прерванной записи, сохранено в файле «%1», а что "
               u"записывала Lendora, — в файле «%2»."_s.arg(shown(keptIn[0]), shown(keptIn[1]));
    return cut + u"Копия, сделанная при прерванной записи, сохранена в файле «%1»."_s.arg(
                     shown(keptIn.value(0)));
}

bool sameCatalogue(const FileStamp &a, const FileStamp &b)
{
    return a.exists == b.exists && (!a.exists || (a.size == b.size && a.digest == b.digest));
}

// The catalogue as read, named as the journal names catalogues: a journal of
// the version before names them by SHA-1, so the file is read again (and
// taken only while it holds what was read).
FileStamp inTermsOf(const Journal::Contents &journal, const FileStamp &known, const QString &path)
{
    if (!journal.sha1 || !known.exists)
        return known;
    FileStamp stamp = known;
    stamp.digest.clear(); // names no catalogue, unless it is read again
    try {
        const QByteArray bytes = readRegularFile(path);
        if (known.holds(bytes))
            stamp.digest = journal.digestOf(bytes);
    } catch (const FileError &) {
    }
    return stamp;
}

} // namespace

CatalogueStore::CatalogueStore(DiscList *list, QObject *parent) : QObject(parent), m_list(list)
{
    m_sync.setSingleShot(true);
    m_sync.setInterval(kSyncDelayMs);
    connect(&m_sync, &QTimer::timeout, this, [this] {
        if (m_journal && m_recording)
            guardRecording([this] { m_journal->sync(); });
    });
    connect(m_list, &DiscList::changed, this, &CatalogueStore::record);
}

QStringList CatalogueStore::journalPlaces(const QString &path)
{
    return {path + u".journal"_s, SafeFile::userPlaceFor(path, u"journals"_s, u".journal"_s)};
}

CatalogueStore::Loaded CatalogueStore::load(const QString &path)
{
    m_path = path;
    m_recording = false;
    m_unwritten.reset();
    Loaded loaded;
    try {
        const RescueCopy::Recovered recovered = RescueCopy::recover(path);
        if (!recovered.madeFor.isEmpty())
            loaded.notes << u"В папке данных программы найдена копия, сделанная при записи "
                            u"каталога «%1», которая была прервана. Каталог «%2» совпадает с "
                            u"ней по содержимому: видимо, папку каталога перенесли."_s.arg(
                                shown(recovered.madeFor), shown(path));
        if (recovered.outcome == RescueCopy::Recovered::Undone)
            loaded.notes << u"Запись каталога «%1» при прошлом выходе из программы была "
                            u"прервана. Каталог восстановлен в том виде, каким был до неё."_s.arg(
                                shown(path));
        if (recovered.outcome == RescueCopy::Recovered::OtherVersion)
            loaded.notes << otherVersionNote(path, recovered.keptIn);
        const std::optional<FileStamp> stamp = CollectionFile::load(path, *m_list);
        loaded.found = stamp.has_value();
        m_known = stamp.value_or(FileStamp::missing());
    } catch (const FileError &) {
        // The run's changes are still recorded; a journal of them names a
        // catalogue no file matches, so it is kept, never applied.
        m_known.reset();
        m_unwritten.reset();
        FileStamp noFile;
        noFile.exists = true;
        noFile.size = -1;
        startRecording(noFile);
        throw;
    }
    for (const QString &place : journalPlaces(path)) {
        if (!m_unwritten && QFileInfo::exists(place))
            loaded.notes << restore(place);
    }
    for (const auto &[journal, madeFor] : journalsOfMovedCatalogue()) {
        if (m_unwritten)
            break;
        loaded.notes << u"В папке данных программы найден файл изменений каталога «%1», "
                        u"которого там больше нет. Каталог «%2» совпадает с тем, для которого "
                        u"этот файл сделан: видимо, папку каталога перенесли."_s.arg(shown(madeFor),
                                                                                     shown(path));
        const QStringList notes = restore(journal);
        if (notes.isEmpty())
            loaded.notes << u"Все изменения из него уже есть в каталоге."_s;
        loaded.notes << notes;
    }
    loaded.found = loaded.found || QFileInfo::exists(path);
    startRecording(*m_known);
    return loaded;
}

QList<std::pair<QString, QString>> CatalogueStore::journalsOfMovedCatalogue() const
{
    QList<std::pair<QString, QString>> found;
    const QFileInfo own(journalPlaces(m_path).constLast());
    const QFileInfoList journals =
        QDir(own.absolutePath())
            .entryInfoList({u"*-"_s + QFileInfo(m_path).fileName() + u".journal"_s},
                           QDir::Files | QDir::Hidden);
    for (const QFileInfo &journal : journals) {
        if (journal.fileName() == own.fileName())
            continue;
        std::optional<Journal::Contents> contents;
        try {
            contents = Journal::read(journal.filePath());
        } catch (const FileError &) {
            continue;
        }
        // Its catalogue is gone from where it was, and this one is what it
        // was made for, or what the end of its run wrote.
        if (!contents || contents->catalogue.isEmpty() || QFileInfo::exists(contents->catalogue) ||
            !m_known || !m_known->exists)
            continue;
        const FileStamp known = inTermsOf(*contents, *m_known, m_path);
        if (sameCatalogue(contents->base, known) || contents->savingDigest.contains(known.digest))
            found.append({journal.filePath(), contents->catalogue});
    }
    return found;
}

void CatalogueStore::startRecording(const FileStamp &base)
{
    m_journal.emplace(m_path, journalPlaces(m_path), base);
    m_recording = true;
    if (!m_unwritten)
        return;
    guardRecording([this] {
        try {
            for (qsizetype i = 0; i < m_unwritten->changes.size(); ++i)
                m_journal->record(m_unwritten->changes.at(i), m_unwritten->times.at(i));
            m_journal->sync();
        } catch (const FileError &) {
            m_journal->remove(); // the restored journal stays in charge
            throw;
        }
        QFile::remove(m_unwritten->journal);
    });
}

void CatalogueStore::record(const DiscChange &change)
{
    if (!m_recording || !m_journal)
        return;
    guardRecording([&] {
        m_journal->record(change, QDateTime::currentDateTime());
        if (!m_sync.isActive())
            m_sync.start();
    });
}

void CatalogueStore::guardRecording(const std::function<void()> &step)
{
    try {
        step();
    } catch (const FileError &error) {
        m_recording = false;
        Q_EMIT recordingFailed(error.message() +
                               u"\n\nИзменения каталога больше не записываются сразу; "
                               u"они будут сохранены при выходе из программы."_s);
    }
}

QStringList CatalogueStore::restore(const QString &journalPath)
{
    const QString keptName = m_path + u".journal"_s; // side files go beside the catalogue
    // A copy of the journal as a side file; the journal itself goes unless
    // it is still to be restored from.
    auto keepAside = [&](bool removeJournal = true) -> QString {
        const QString kept = SideFile::keep(keptName, readRegularFile(journalPath));
        if (removeJournal)
            QFile::remove(journalPath);
        return kept;
    };

    try {
        const std::optional<Journal::Contents> contents = Journal::read(journalPath);
        if (!contents) {
            if (Journal::holdsNoChange(readRegularFile(journalPath))) {
                QFile::remove(journalPath);
                return {};
            }
            return {u"Файл «%1» не похож на файл изменений Lendora. Он не применён и сохранён "
                    u"как «%2»."_s.arg(shown(journalPath), shown(keepAside()))};
        }
        const qsizetype count = contents->changes.size();
        const FileStamp known = inTermsOf(*contents, *m_known, m_path);
        const bool saved = known.exists && contents->savingDigest.contains(known.digest);
        if (contents->damaged && count == 0)
            return {u"Файл изменений прошлого сеанса «%1» повреждён с первого же изменения, "
                    u"поэтому ничего не восстановлено. Файл сохранён как «%2»."_s.arg(
                        shown(journalPath), shown(keepAside()))};
        if (contents->damaged && saved)
            return {u"Файл изменений прошлого сеанса «%1» повреждён; все изменения до "
                    u"повреждения уже есть в каталоге. Файл сохранён как «%2»."_s.arg(
                        shown(journalPath), shown(keepAside()))};
        if (saved || count == 0) {
            QFile::remove(journalPath); // nothing of it is missing from the catalogue
            return {};
        }
        const auto counted = [&](qsizetype n) {
            const bool one = russianFormOf(n) == RussianForm::One;
            return u"%1 каталога, %2"_s.arg(
                russianCount(n, u"изменение", u"изменения", u"изменений"),
                whenMade(*contents, n, one ? u"сделанное" : u"сделанных"));
        };
        if (!sameCatalogue(contents->base, known)) {
            return {u"Изменения из прошлого сеанса (%1) не применены: с тех пор каталог «%2» "
                    u"изменила другая программа. Они сохранены в файле «%3»."_s.arg(
                        counted(count), shown(m_path), shown(keepAside()))};
        }

        Q_EMIT restoreProgress(0, count);
        const qsizetype applied = m_list->replay(
            contents->changes, [&](qsizetype made) { Q_EMIT restoreProgress(made, count); });
        Q_EMIT restoreProgress(count, count); // the catalogue is written now
        QStringList notes{
            u"Прошлый сеанс Lendora завершился не как обычно (сбой, принудительное закрытие или "
            u"отключение питания): восстановлено %1."_s.arg(counted(applied))};
        if (contents->damaged || applied < count)
            notes << u"Файл изменений прошлого сеанса повреждён: восстановлены изменения до "
                     u"повреждения. Сам файл сохранён как «%1»."_s.arg(shown(keepAside(false)));
        // The journal first says what the catalogue will hold (its cut end
        // dropped), so a run cut off after the write does not restore twice.
        const QByteArray bytes = CollectionFile::encode(*m_list);
        const QByteArray digest = FileStamp::digestOf(bytes);
        try {
            const QByteArray whole = readRegularFile(journalPath).first(contents->wholeSize);
            SafeFile::write(
                journalPath,
                whole + Journal::savingLine(contents->sha1 ? contents->digestOf(bytes) : digest));
            DataFile::write(m_path, bytes, m_known, digest);
        } catch (const FileError &error) {
            // The catalogue stays as it was: this run's journal, made for
            // it, starts with the restored changes, so the next start applies
            // them and this run's together.
            QList<QDateTime> times;
            for (qsizetype i = 0; i < applied; ++i)
                times << contents->timeOf(i);
            m_unwritten = Unwritten{journalPath, contents->changes.first(applied), times};
            notes << error.message() +
                         u"\n\nВосстановленные изменения показаны в таблице, но в каталог пока "
                         u"не записаны: это будет сделано при выходе из программы, а до тех пор "
                         u"они хранятся в файле изменений, как и новые."_s;
            return notes;
        }
        QFile::remove(journalPath);
        return notes;
    } catch (const FileError &error) {
        // The journal stays where it is for the next run.
        return {error.message()};
    }
}

DataFile::Written CatalogueStore::save(const QString &path)
{
    if (path != m_path) {
        CollectionFile::save(path, *m_list);
        return {true, {}};
    }
    const QByteArray bytes = CollectionFile::encode(*m_list);
    const QByteArray digest = FileStamp::digestOf(bytes);
    if (m_journal) {
        try {
            m_journal->recordSaving(digest);
        } catch (const FileError &) {
            // Without it a run cut off after the write keeps its journal
            // aside at the next start: nothing is lost either way.
        }
    }
    const DataFile::Written written = DataFile::write(path, bytes, m_known, digest);
    discardJournal();
    return written;
}

void CatalogueStore::discardJournal()
{
    if (!m_journal)
        return;
    m_sync.stop();
    m_journal->remove();
    m_journal.emplace(m_path, journalPlaces(m_path), m_known.value_or(FileStamp::missing()));
}

QString CatalogueStore::journalOfRun() const
{
    return m_recording && m_journal ? m_journal->path() : QString();
}
