#include "CatalogueStore.h"

#include "CollectionFile.h"
#include "DiscList.h"
#include "FileError.h"
#include "RegularFile.h"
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

QString whenMade(const Journal::Contents &contents, qsizetype count)
{
    if (count == 0 || !contents.times.first().isValid())
        return u"время неизвестно"_s;
    const QDateTime first = contents.times.first();
    const QDateTime last = contents.times.at(count - 1);
    const auto date = [](const QDateTime &time) { return time.toString(u"dd.MM.yyyy"_s); };
    const auto clock = [](const QDateTime &time) { return time.toString(u"HH:mm"_s); };
    if (first.date() != last.date())
        return u"сделанные с %1 %2 по %3 %4"_s.arg(date(first), clock(first), date(last),
                                                   clock(last));
    if (clock(first) == clock(last))
        return u"сделанные %1 в %2"_s.arg(date(first), clock(first));
    return u"сделанные %1 с %2 по %3"_s.arg(date(first), clock(first), clock(last));
}

bool sameCatalogue(const FileStamp &a, const FileStamp &b)
{
    return a.exists == b.exists && (!a.exists || (a.size == b.size && a.digest == b.digest));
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
    Loaded loaded;
    try {
        if (SafeFile::recoverUnfinished(path))
            loaded.notes << u"Запись каталога «%1» при прошлом выходе из программы была "
                            u"прервана. Каталог восстановлен в том виде, каким был до неё."_s.arg(
                                shown(path));
        const std::optional<FileStamp> stamp = CollectionFile::load(path, *m_list);
        loaded.found = stamp.has_value();
        m_known = stamp.value_or(FileStamp::missing());
    } catch (const FileError &) {
        // The run's changes are still recorded; a journal of them names a
        // catalogue no file matches, so it is kept, never applied.
        m_known.reset();
        startRecording({true, -1, {}, {}});
        throw;
    }
    for (const QString &place : journalPlaces(path)) {
        if (QFileInfo::exists(place))
            loaded.notes << restore(place);
    }
    loaded.found = loaded.found || QFileInfo::exists(path);
    startRecording(*m_known);
    return loaded;
}

void CatalogueStore::startRecording(const FileStamp &base)
{
    m_journal.emplace(journalPlaces(m_path), base);
    m_recording = true;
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
            if (!readRegularFile(journalPath).contains('\n')) {
                // Cut off before its first line was whole: nothing was recorded.
                QFile::remove(journalPath);
                return {};
            }
            return {u"Файл «%1» не похож на файл изменений Lendora. Он не применён и сохранён "
                    u"как «%2»."_s.arg(shown(journalPath), shown(keepAside()))};
        }
        const qsizetype count = contents->changes.size();
        const bool saved = m_known->exists && contents->savingDigest.contains(m_known->digest);
        if (saved || count == 0) {
            QFile::remove(journalPath); // nothing of it is missing from the catalogue
            return {};
        }
        if (!sameCatalogue(contents->base, *m_known)) {
            return {u"Изменения каталога из прошлого сеанса (%1, %2) не применены: с тех пор "
                    u"каталог «%3» изменила другая программа. Они сохранены в файле «%4»."_s.arg(
                        QString::number(count), whenMade(*contents, count), shown(m_path),
                        shown(keepAside()))};
        }

        qsizetype applied = 0;
        while (applied < count && applyChange(*m_list, contents->changes.at(applied)))
            ++applied;
        m_list->setSelectedIndex(-1);
        QStringList notes{
            u"Прошлый сеанс Lendora завершился не как обычно (сбой, принудительное закрытие или "
            u"отключение питания). Его изменения каталога восстановлены: %1, %2."_s.arg(
                QString::number(applied), whenMade(*contents, applied))};
        if (contents->damaged || applied < count)
            notes << u"Файл изменений прошлого сеанса повреждён: восстановлены изменения до "
                     u"повреждения. Сам файл сохранён как «%1»."_s.arg(shown(keepAside(false)));
        // The journal first says what the catalogue will hold (its cut end
        // dropped), so a run cut off after the write does not restore twice.
        const QByteArray bytes = CollectionFile::encode(*m_list);
        const QByteArray digest = FileStamp::digestOf(bytes);
        const QByteArray whole = readRegularFile(journalPath).first(contents->wholeSize);
        SafeFile::write(journalPath, whole + Journal::savingLine(digest));
        DataFile::write(m_path, bytes, m_known, digest);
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
    m_journal.emplace(journalPlaces(m_path), m_known.value_or(FileStamp::missing()));
}
