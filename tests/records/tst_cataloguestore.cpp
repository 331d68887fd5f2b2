#include "CatalogueStore.h"
#include "CollectionFile.h"
#include "DataFiles.h"
#include "DiscList.h"
#include "Journal.h"
#include "RescueCopy.h"
#include "SafeFile.h"
#include "SmallFileSystem.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using TestSupport::readFile;
using TestSupport::writeFile;

// A run that ends without writing the catalogue (a crash, a kill, a power
// cut) loses no change, and a restore never damages the catalogue.
class TestCatalogueStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void killedRunIsRestored_data();
    void killedRunIsRestored();
    void cutJournalRestoresEveryWholeChange();
    void damagedJournalRestoresWhatCameBefore();
    void unreadableJournalIsKeptAside_data();
    void unreadableJournalIsKeptAside();
    void restoreBoxSaysWhenSensibly_data();
    void restoreBoxSaysWhenSensibly();
    void restoreThatCannotBeWrittenIsKeptForTheNextStart();
    void journalOfAMovedFolderIsFound();
    void cutWriteOfAMovedFolderIsUndoneAndSaid();
    void fullDiskWhileRecordingIsSaidSo();
    void catalogueChangedSinceIsMergedWith_data();
    void catalogueChangedSinceIsMergedWith();
    void catalogueChangedSinceFromAnUnknownVersionKeepsBoth();
    void regularEndLeavesNoJournal();
    void firstRunWithoutCatalogueIsRestored();
    void journalOfTheVersionBefore_data();
    void journalOfTheVersionBefore();
    void journalNamesItsComputer_data();
    void journalNamesItsComputer();

private:
    QString catalogue() const { return m_dir->filePath(DataFiles::kCatalogue.toString()); }
    QString journal() const { return catalogue() + u".journal"_s; }
    // A run killed after script: its store goes without writing anything.
    QList<QByteArray> killedRun(const QString &script, const QString &path = {});
    // The journal's first line, its changes' lines, as the killed run left them.
    QList<QByteArray> journalLines() const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const QByteArray kStart = "A|CD-R|Music|Ann|01.01.2026\r\n"
                          "B|DVD-R|Films||02.02.2026\r\n"
                          "C|DVD-RW|Games|Bob|\r\n";

// Runs commands on the list as the window's commands do: "add T", "edit ROW T",
// "title ROW T", "up ROW", "down ROW", "delete ROW", "clear", separated by ";".
void runScript(DiscList &list, const QString &script, QList<QByteArray> *states)
{
    for (const QString &command : script.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = command.trimmed().split(u' ');
        const QString &verb = words[0];
        if (verb == u"add") {
            list.append({words[1], u"DVD-R"_s, u"Films"_s, u"Eve\tTab"_s, u"03.03.2026"_s});
        } else if (verb == u"clear") {
            list.clear();
        } else if (verb == u"title") {
            list.setTitle(words[1].toInt(), words[2] + u"\\|x"_s);
        } else {
            const int row = words[1].toInt();
            if (verb == u"edit")
                list.replace(row, {words[2], u"BD-R"_s, u"Фото"_s, u"Кто"_s, u"  .  .    "_s});
            else if (verb == u"up")
                list.move(row, -1);
            else if (verb == u"down")
                list.move(row, 1);
            else
                list.remove(row);
        }
        if (states)
            *states << CollectionFile::encode(list);
    }
}

} // namespace

void TestCatalogueStore::initTestCase()
{
    TestSupport::isolateUserFolders();
}

void TestCatalogueStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    writeFile(catalogue(), kStart);
}

QList<QByteArray> TestCatalogueStore::killedRun(const QString &script, const QString &path)
{
    QList<QByteArray> states{kStart};
    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(path.isEmpty() ? catalogue() : path);
    [&] {
        QVERIFY(loaded.found);
        QVERIFY(loaded.notes.isEmpty());
    }();
    runScript(list, script, &states);
    return states; // the store goes without a word, as in a kill
}

QList<QByteArray> TestCatalogueStore::journalLines() const
{
    QList<QByteArray> lines = readFile(journal()).split('\n');
    lines.removeLast();
    for (QByteArray &line : lines)
        line += '\n';
    return lines;
}

void TestCatalogueStore::killedRunIsRestored_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("restored"); // how many changes the box counts
    QTest::newRow("add") << u"add New"_s << 1;
    QTest::newRow("edit") << u"edit 1 Changed"_s << 1;
    QTest::newRow("title") << u"title 2 Renamed"_s << 1;
    QTest::newRow("delete") << u"delete 0"_s << 1;
    QTest::newRow("moves") << u"up 2; down 0; up 1"_s << 3;
    QTest::newRow("clear then add") << u"clear; add Only"_s << 2;
    QTest::newRow("a session")
        << u"add D; add E; edit 3 D2; title 0 A2; up 4; down 0; delete 2; add F; up 1"_s << 9;
    QTest::newRow("moves that do nothing") << u"up 0; down 2; add G"_s << 1;
    const auto adds = [](int n) {
        QStringList script;
        for (int i = 0; i < n; ++i)
            script << u"add N%1"_s.arg(i);
        return script.join(u';');
    };
    QTest::newRow("5") << adds(5) << 5;
    QTest::newRow("11") << adds(11) << 11;
    QTest::newRow("21") << adds(21) << 21;
    QTest::newRow("22") << adds(22) << 22;
}

void TestCatalogueStore::killedRunIsRestored()
{
    QFETCH(QString, script);
    QFETCH(int, restored);
    const QList<QByteArray> states = killedRun(script);
    QVERIFY(QFile::exists(journal()));
    QCOMPARE(readFile(catalogue()), kStart); // nothing written by the killed run

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    QCOMPARE(CollectionFile::encode(list), states.constLast());
    QCOMPARE(readFile(catalogue()), states.constLast());
    QCOMPARE(loaded.notes.size(), 1);
    QCOMPARE(loaded.notes[0].kind, CatalogueNote::Kind::ChangesRestored);
    QCOMPARE(loaded.notes[0].changes.count, restored);
    QVERIFY(loaded.notes[0].changes.first.isValid());
    QVERIFY(!QFile::exists(journal()));
}

void TestCatalogueStore::cutJournalRestoresEveryWholeChange()
{
    const QList<QByteArray> states = killedRun(u"add D; edit 0 X; up 3; delete 1; title 0 T"_s);
    const QByteArray whole = readFile(journal());

    // A power cut can leave any first part of the journal on the disk.
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        writeFile(catalogue(), kStart);
        writeFile(journal(), whole.first(cut));
        const qsizetype lines = whole.first(cut).count('\n');
        const qsizetype restored = std::max<qsizetype>(lines - 1, 0); // after the header

        DiscList list;
        CatalogueStore store(&list);
        store.load(catalogue());
        QCOMPARE(readFile(catalogue()), states.at(restored));
        QCOMPARE(CollectionFile::encode(list), states.at(restored));
        QVERIFY(!QFile::exists(journal()));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
                 QStringList{DataFiles::kCatalogue.toString()});
    }
}

void TestCatalogueStore::damagedJournalRestoresWhatCameBefore()
{
    const QList<QByteArray> states = killedRun(u"add D; add E; add F"_s);
    QByteArray bytes = readFile(journal());
    // The second change's line, damaged in the middle of the file.
    const qsizetype second = bytes.indexOf('\n', bytes.indexOf('\n') + 1) + 1;
    bytes[second + 6] = 'Z';
    writeFile(journal(), bytes);

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    QCOMPARE(readFile(catalogue()), states.at(1));
    QCOMPARE(loaded.notes.size(), 2);
    QCOMPARE(loaded.notes[0].changes.count, 1);
    QCOMPARE(loaded.notes[1].kind, CatalogueNote::Kind::JournalDamagedPartly);
    const QString kept = m_dir->filePath(u"Collection.dat-1.journal"_s);
    QCOMPARE(loaded.notes[1].keptIn, QStringList{kept});
    QCOMPARE(readFile(kept), bytes);
}

namespace {

// A journal line with a good check: whatever its fields, it passes as whole.
QByteArray checkedLine(const QByteArray &body)
{
    return body + '\t' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(8) +
           '\n';
}

} // namespace

void TestCatalogueStore::unreadableJournalIsKeptAside_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("kept");
    // Damage to the first change: nothing can be restored, and the journal,
    // every whole change after it too, is the user's to look at.
    QTest::newRow("a bit flipped in the first change") << u"flip"_s << true;
    QTest::newRow("its check missing") << u"no check"_s << true;
    QTest::newRow("its line zeroed") << u"zeroed"_s << true;
    QTest::newRow("a second first line") << u"second header"_s << true;
    QTest::newRow("an add with five fields") << u"five fields"_s << true;
    QTest::newRow("4096 zero bytes") << u"zeros"_s << true;
    // What some file systems leave after a power cut: the length of the
    // lines written, zeros in their place.
    QTest::newRow("its first line whole, the rest zeroed") << u"zeroed after header"_s << true;
    QTest::newRow("random bytes") << u"random"_s << true;
    QTest::newRow("random bytes, no line break") << u"random line"_s << true;
    // Provably no change in it.
    QTest::newRow("cut in its first line") << u"cut header"_s << false;
    QTest::newRow("empty") << u"empty"_s << false;
}

void TestCatalogueStore::unreadableJournalIsKeptAside()
{
    QFETCH(QString, damage);
    QFETCH(bool, kept);
    killedRun(u"add D; add E; add F"_s);
    QList<QByteArray> lines = journalLines();
    QCOMPARE(lines.size(), 4);
    QByteArray &first = lines[1];
    if (damage == u"flip"_s)
        first[5] = char(first[5] ^ 0x04);
    else if (damage == u"no check"_s)
        first = first.first(first.lastIndexOf('\t')) + '\n';
    else if (damage == u"zeroed"_s)
        first = QByteArray(first.size() - 1, '\0') + '\n';
    else if (damage == u"second header"_s)
        lines.insert(1, lines[0]);
    else if (damage == u"zeroed after header"_s)
        lines = {lines[0], QByteArray(lines[1].size() + lines[2].size() + lines[3].size(), '\0')};
    else if (damage == u"five fields"_s)
        first = checkedLine(first.first(first.lastIndexOf('\t')).split('\t').first(5).join('\t'));
    QByteArray bytes = lines.join();
    QRandomGenerator random(27);
    if (damage == u"zeros"_s)
        bytes = QByteArray(4096, '\0');
    else if (damage.startsWith(u"random"_s)) {
        bytes.resize(4096);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        if (damage == u"random line"_s)
            bytes.replace('\n', 'x');
    } else if (damage == u"cut header"_s)
        bytes = lines[0].first(lines[0].size() / 2);
    else if (damage == u"empty"_s)
        bytes.clear();
    writeFile(journal(), bytes);

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    QCOMPARE(readFile(catalogue()), kStart);
    QCOMPARE(CollectionFile::encode(list), kStart);
    QVERIFY(!QFile::exists(journal()));
    const QString side = m_dir->filePath(u"Collection.dat-1.journal"_s);
    if (!kept) {
        QCOMPARE(loaded.notes.size(), 0);
        QVERIFY(!QFile::exists(side));
        return;
    }
    QCOMPARE(readFile(side), bytes);
    QCOMPARE(loaded.notes.size(), 1);
    QCOMPARE(loaded.notes[0].keptIn, QStringList{side});
}

void TestCatalogueStore::restoreBoxSaysWhenSensibly_data()
{
    // The box names the earliest and the latest time it can read (the words
    // are the windows' own).
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("clockSetBack");
    QTest::newRow("in order") << QStringList{u"2026-12-13T11:00:00.000"_s,
                                             u"2026-12-13T12:00:00.000"_s}
                              << u"2026-12-13T11:00:00.000"_s << u"2026-12-13T12:00:00.000"_s
                              << false;
    QTest::newRow("the clock set back")
        << QStringList{u"2026-12-13T12:00:00.000"_s, u"2026-12-13T11:00:00.000"_s}
        << u"2026-12-13T11:00:00.000"_s << u"2026-12-13T12:00:00.000"_s << true;
    QTest::newRow("over two days")
        << QStringList{u"2026-12-13T23:50:00.000"_s, u"2026-12-14T00:10:00.000"_s}
        << u"2026-12-13T23:50:00.000"_s << u"2026-12-14T00:10:00.000"_s << false;
    QTest::newRow("the last time unreadable")
        << QStringList{u"2026-12-13T12:00:00.000"_s, u"вчера"_s} << u"2026-12-13T12:00:00.000"_s
        << u"2026-12-13T12:00:00.000"_s << false;
    QTest::newRow("no time readable")
        << QStringList{u"?"_s, u""_s} << QString() << QString() << false;
}

void TestCatalogueStore::restoreBoxSaysWhenSensibly()
{
    QFETCH(QStringList, times);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, clockSetBack);
    killedRun(u"add D; add E"_s);
    QList<QByteArray> lines = journalLines();
    // Each change's time is its second field.
    for (int i = 0; i < 2; ++i) {
        QList<QByteArray> fields = lines[i + 1].first(lines[i + 1].lastIndexOf('\t')).split('\t');
        fields[1] = times[i].toUtf8();
        lines[i + 1] = checkedLine(fields.join('\t'));
    }
    writeFile(journal(), lines.join());

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    QCOMPARE(list.count(), 5);
    QCOMPARE(loaded.notes.size(), 1);
    const ChangeSpan &span = loaded.notes[0].changes;
    QCOMPARE(span.count, 2);
    QCOMPARE(span.first, QDateTime::fromString(first, Qt::ISODateWithMs));
    QCOMPARE(span.last, QDateTime::fromString(last, Qt::ISODateWithMs));
    QCOMPARE(span.clockSetBack, clockSetBack);
}

void TestCatalogueStore::restoreThatCannotBeWrittenIsKeptForTheNextStart()
{
    SmallFileSystem disk(256);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    const QString path = disk.path(DataFiles::kCatalogue);
    writeFile(path, kStart);
    killedRun(u"add D; edit 0 A2"_s, path);
    QByteArray expected;
    QVERIFY(QFile::exists(path + u".journal"_s));
    disk.fill();
    {
        // The restore cannot be written: the rows are shown, the box says so,
        // and the run goes on; then it is killed too.
        DiscList list;
        CatalogueStore store(&list);
        const CatalogueStore::Loaded loaded = store.load(path);
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.value(0, 0), u"A2"_s);
        QCOMPARE(readFile(path), kStart);
        QCOMPARE(loaded.notes.size(), 2);
        QCOMPARE(loaded.notes[1].kind, CatalogueNote::Kind::RestoredNotWritten);
        QVERIFY(loaded.notes[1].problem);
        QCOMPARE(loaded.notes[1].problem->cause, FileProblem::Cause::NoSpace);
        runScript(list, u"delete 1"_s, nullptr);
        expected = CollectionFile::encode(list);
    }
    QFile::remove(disk.path(u"filler"_s));

    // Both runs' changes, in order, onto the catalogue as it still is; no
    // word of another program.
    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(path);
    QCOMPARE(readFile(path), expected);
    QCOMPARE(loaded.notes.size(), 1);
    QCOMPARE(loaded.notes[0].kind, CatalogueNote::Kind::ChangesRestored);
    QCOMPARE(loaded.notes[0].changes.count, 3);
    QVERIFY(!QFile::exists(path + u".journal"_s));
    QVERIFY(!QFile::exists(CatalogueStore::journalPlaces(path).constLast()));
}

void TestCatalogueStore::journalOfAMovedFolderIsFound()
{
    // A folder that takes no new file keeps its journal in the user's folder,
    // named after the folder's path: here, such a journal, its folder since
    // renamed.
    const QString before = m_dir->filePath(u"Lendora/%1"_s.arg(DataFiles::kCatalogue));
    const QString after = m_dir->filePath(u"Lendora-moved/%1"_s.arg(DataFiles::kCatalogue));
    QVERIFY(QDir(m_dir->path()).mkpath(u"Lendora"_s));
    writeFile(before, kStart);
    const QByteArray expected = killedRun(u"add D"_s, before).constLast();
    const QString moved = CatalogueStore::journalPlaces(before).constLast();
    const QString other = m_dir->filePath(u"Other/%1"_s.arg(DataFiles::kCatalogue));
    QVERIFY(QDir(m_dir->path()).mkpath(u"Other"_s));
    const QString othersJournal = CatalogueStore::journalPlaces(other).constLast();
    // Nothing of this test stays in the user's folder for another to find.
    auto cleanUp = qScopeGuard([&] {
        QFile::remove(moved);
        QFile::remove(othersJournal);
    });
    QVERIFY(QDir().mkpath(QFileInfo(moved).absolutePath()));
    QVERIFY(QFile::rename(before + u".journal"_s, moved));
    // Another catalogue's journal, whose folder is still there, is its own.
    writeFile(other, kStart);
    killedRun(u"add Z"_s, other);
    QVERIFY(QFile::rename(other + u".journal"_s, othersJournal));
    QVERIFY(QDir(m_dir->path()).rename(u"Lendora"_s, u"Lendora-moved"_s));

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(after);
    QCOMPARE(readFile(after), expected);
    QCOMPARE(loaded.notes.size(), 2);
    QCOMPARE(loaded.notes[0].kind, CatalogueNote::Kind::MovedJournalFound);
    QCOMPARE(loaded.notes[0].file, before);
    QCOMPARE(loaded.notes[1].kind, CatalogueNote::Kind::ChangesRestored);
    QCOMPARE(loaded.notes[1].changes.count, 1);
    QVERIFY(!QFile::exists(moved));
    QVERIFY(QFile::exists(othersJournal));
}

void TestCatalogueStore::cutWriteOfAMovedFolderIsUndoneAndSaid()
{
    // An in-place write of the catalogue cut off after its new tail, then the
    // folder renamed before the next start.
    const QString before = m_dir->filePath(u"Lendora/%1"_s.arg(DataFiles::kCatalogue));
    const QString after = m_dir->filePath(u"Lendora-moved/%1"_s.arg(DataFiles::kCatalogue));
    QVERIFY(QDir(m_dir->path()).mkpath(u"Lendora"_s));
    const QByteArray next = kStart + "D|CD-R|Music|Eve|04.04.2026\r\n";
    RescueCopy::make(before, kStart, next);
    auto cleanUp = qScopeGuard([&] { QFile::remove(RescueCopy::pathFor(before)); });
    writeFile(before, next.first(kStart.size() + 9));
    QVERIFY(QDir(m_dir->path()).rename(u"Lendora"_s, u"Lendora-moved"_s));

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(after);
    QCOMPARE(readFile(after), kStart);
    QCOMPARE(CollectionFile::encode(list), kStart);
    QCOMPARE(loaded.notes.size(), 2);
    QCOMPARE(loaded.notes[0].kind, CatalogueNote::Kind::MovedCopyFound);
    QCOMPARE(loaded.notes[0].file, QFileInfo(before).absoluteFilePath());
    QCOMPARE(loaded.notes[1].kind, CatalogueNote::Kind::CutWriteUndone);
    QVERIFY(!QFile::exists(RescueCopy::pathFor(before)));
}

void TestCatalogueStore::fullDiskWhileRecordingIsSaidSo()
{
    SmallFileSystem disk(64);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    const QString path = disk.path(DataFiles::kCatalogue);
    writeFile(path, kStart);
    DiscList list;
    CatalogueStore store(&list);
    QList<FileProblem> said;
    connect(&store, &CatalogueStore::recordingFailed, this,
            [&said](const FileProblem &problem) { said << problem; });
    store.load(path);
    runScript(list, u"add D"_s, nullptr); // the journal is made beside
    disk.fill();
    for (int i = 0; i < 1000 && said.isEmpty(); ++i)
        runScript(list, u"add E"_s, nullptr);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said[0].cause, FileProblem::Cause::NoSpace);
}

void TestCatalogueStore::catalogueChangedSinceIsMergedWith_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("theirs");
    QTest::addColumn<QByteArray>("merged");
    QTest::addColumn<int>("conflicts");
    const QByteArray a = "A|CD-R|Music|Ann|01.01.2026\r\n";
    const QByteArray b = "B|DVD-R|Films||02.02.2026\r\n";
    const QByteArray c = "C|DVD-RW|Games|Bob|\r\n";
    const QByteArray d = "D|DVD-R|Films|Eve\tTab|03.03.2026\r\n";
    const QByteArray z = "Z|CD-R|||\r\n";
    const QByteArray bLent = "B|DVD-R|Films|Kim|02.02.2026\r\n";
    // What "edit" types, in the file's Windows-1251.
    const QByteArray edited = "|BD-R|\xD4\xEE\xF2\xEE|\xCA\xF2\xEE|  .  .    \r\n";
    QTest::newRow("both added") << u"add D"_s << a + b + c + z << a + b + c + z + d << 0;
    QTest::newRow("edited here, deleted there")
        << u"edit 2 C"_s << a + b << a + b + "C" + edited << 1;
    QTest::newRow("deleted here, edited there") << u"delete 0"_s << a + bLent + c << bLent + c << 0;
    QTest::newRow("edited here, another edited there")
        << u"edit 1 X"_s << a + b + "C|DVD-RW|Games||\r\n"
        << a + "X" + edited + "C|DVD-RW|Games||\r\n"
        << 0;
    QTest::newRow("the same disc edited on both")
        << u"edit 1 B"_s << a + bLent + c << a + "B" + edited + bLent + c << 1;
    QTest::newRow("moved here, edited there") << u"down 0"_s << a + bLent + c << bLent + a + c << 0;
    QTest::newRow("cleared here, added there") << u"clear"_s << a + b + c + z << z << 0;
}

// A run cut off, whose catalogue another computer changed before the next
// start: its changes are merged onto that version, as they were made to the
// version the run began from.
void TestCatalogueStore::catalogueChangedSinceIsMergedWith()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, theirs);
    QFETCH(QByteArray, merged);
    QFETCH(int, conflicts);
    killedRun(script);
    writeFile(catalogue(), theirs); // brought by a sync tool before the next start

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    QCOMPARE(CollectionFile::encode(list), merged);
    QCOMPARE(readFile(catalogue()), merged);
    QCOMPARE(loaded.notes.size(), 1);
    QCOMPARE(loaded.notes[0].kind, CatalogueNote::Kind::ChangesRestored);
    QCOMPARE(loaded.notes[0].merged.conflicts.size(), conflicts);
    QVERIFY(!QFile::exists(journal()));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             QStringList{DataFiles::kCatalogue.toString()}); // nothing kept aside

    // Restored once: the next start finds nothing to do.
    DiscList again;
    CatalogueStore next(&again);
    QVERIFY(next.load(catalogue()).notes.isEmpty());
    QCOMPARE(CollectionFile::encode(again), merged);
}

void TestCatalogueStore::catalogueChangedSinceFromAnUnknownVersionKeepsBoth()
{
    killedRun(u"add D"_s);
    const QByteArray journalBytes = readFile(journal());
    const QByteArray theirs = kStart + "Z|CD-R|||\r\n";
    writeFile(catalogue(), theirs); // another program, before the next start
    // The version the run began from is no longer kept (the cache emptied).
    QVERIFY(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/bases"_s)
                .removeRecursively());

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    QCOMPARE(readFile(catalogue()), theirs);
    QCOMPARE(CollectionFile::encode(list), theirs);
    const QString kept = m_dir->filePath(u"Collection.dat-1.journal"_s);
    QCOMPARE(readFile(kept), journalBytes);
    QCOMPARE(loaded.notes.size(), 1);
    QCOMPARE(loaded.notes[0].kind, CatalogueNote::Kind::CatalogueChangedSince);
    QCOMPARE(loaded.notes[0].changes.count, 1);
    QCOMPARE(loaded.notes[0].keptIn, QStringList{kept});
    QVERIFY(!QFile::exists(journal()));
}

void TestCatalogueStore::regularEndLeavesNoJournal()
{
    QByteArray expected;
    {
        DiscList list;
        CatalogueStore store(&list);
        store.load(catalogue());
        QVERIFY(!QFile::exists(journal())); // nothing changed, nothing made
        runScript(list, u"add D; delete 0"_s, nullptr);
        QVERIFY(QFile::exists(journal()));
        QVERIFY(store.save(catalogue()).written.touched);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
                 QStringList{DataFiles::kCatalogue.toString()});

        // The run goes on after a save, and is then killed: its next change
        // was journalled for the catalogue as written, and is restored onto it.
        runScript(list, u"add E"_s, nullptr);
        expected = CollectionFile::encode(list);
    }
    DiscList next;
    CatalogueStore nextStore(&next);
    nextStore.load(catalogue());
    QCOMPARE(readFile(catalogue()), expected);
}

void TestCatalogueStore::firstRunWithoutCatalogueIsRestored()
{
    QFile::remove(catalogue());
    {
        DiscList list;
        CatalogueStore store(&list);
        QVERIFY(!store.load(catalogue()).found);
        runScript(list, u"add First"_s, nullptr);
    }
    DiscList list;
    CatalogueStore store(&list);
    QVERIFY(store.load(catalogue()).found);
    QCOMPARE(readFile(catalogue()), "First|DVD-R|Films|Eve\tTab|03.03.2026\r\n"_ba);
}

namespace {

// A journal line as the program writes it: fields joined by tabs, then a
// tab and the first eight hex digits of the SHA-1 of what came before.
QByteArray journalLine(const QList<QByteArray> &fields)
{
    const QByteArray body = fields.join('\t');
    return body + '\t' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(8) +
           '\n';
}

// The journal as the version before wrote it: the same lines, with the
// catalogues it names by SHA-1 under version 1.
QByteArray asVersionOne(const QByteArray &journal, const QByteArray &catalogue)
{
    QList<QByteArray> lines = journal.split('\n');
    lines.removeLast(); // after the last break
    QList<QByteArray> header = lines[0].split('\t');
    header.removeLast(); // its check
    header[1] = "1";
    header[4] = QCryptographicHash::hash(catalogue, QCryptographicHash::Sha1).toHex();
    QByteArray result = journalLine(header);
    for (qsizetype i = 1; i < lines.size(); ++i)
        result += lines[i] + '\n';
    return result;
}

} // namespace

void TestCatalogueStore::journalOfTheVersionBefore_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("restored") << u"restored"_s;
    QTest::newRow("catalogue changed since") << u"changed"_s;
    QTest::newRow("cut off after its save") << u"saved"_s;
}

void TestCatalogueStore::journalOfTheVersionBefore()
{
    QFETCH(QString, situation);
    const QList<QByteArray> states = killedRun(u"add D; delete 0"_s);
    QByteArray journalBytes = asVersionOne(readFile(journal()), kStart);
    QByteArray catalogueBytes = kStart;
    if (situation == u"changed")
        catalogueBytes += "Z|CD-R|||\r\n";
    if (situation == u"saved") {
        catalogueBytes = states.constLast();
        journalBytes += journalLine(
            {"saving", QCryptographicHash::hash(catalogueBytes, QCryptographicHash::Sha1).toHex()});
    }
    writeFile(catalogue(), catalogueBytes);
    writeFile(journal(), journalBytes);

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    const QString kept = m_dir->filePath(u"Collection.dat-1.journal"_s);
    if (situation == u"restored") {
        QCOMPARE(readFile(catalogue()), states.constLast());
        QCOMPARE(loaded.notes.size(), 1);
        QCOMPARE(loaded.notes[0].kind, CatalogueNote::Kind::ChangesRestored);
        QCOMPARE(loaded.notes[0].changes.count, 2);
    } else if (situation == u"changed") {
        QCOMPARE(readFile(catalogue()), catalogueBytes);
        QCOMPARE(readFile(kept), journalBytes);
    } else {
        QCOMPARE(readFile(catalogue()), catalogueBytes);
        QCOMPARE(loaded.notes.size(), 0);
    }
    QCOMPARE(CollectionFile::encode(list), readFile(catalogue()));
    QVERIFY(!QFile::exists(journal()));
}

void TestCatalogueStore::journalNamesItsComputer_data()
{
    QTest::addColumn<QByteArrayList>("computer"); // the header's last field: none, or its id
    // A copy on another computer has the folder open (its journal may lie there).
    QTest::addColumn<bool>("shared");
    QTest::addColumn<bool>("restored");
    const QByteArrayList here{Journal::thisComputer()};
    QTest::newRow("this computer") << here << false << true;
    QTest::newRow("this computer, the folder shared") << here << true << true;
    // A synced folder brings the journal of a run cut off on the other
    // computer: that computer restores it, this one leaves it alone.
    const QByteArrayList there{"another-computer-id"};
    QTest::newRow("another computer") << there << false << false;
    QTest::newRow("another computer, the folder shared") << there << true << false;
    QTest::newRow("none (an older journal)") << QByteArrayList{} << false << true;
    QTest::newRow("none, the folder shared") << QByteArrayList{} << true << false;
}

void TestCatalogueStore::journalNamesItsComputer()
{
    QFETCH(QByteArrayList, computer);
    QFETCH(bool, shared);
    QFETCH(bool, restored);
    const QByteArray added = killedRun(u"add D"_s).constLast();
    QList<QByteArray> lines = journalLines();
    QList<QByteArray> header = lines[0].chopped(1).split('\t');
    QCOMPARE(header.size(), 9); // its fields, the computer last, then its check
    QCOMPARE(header[7], Journal::thisComputer());
    // The machine id itself stays private: the journal travels with the folder.
    if (!QSysInfo::machineUniqueId().isEmpty())
        QVERIFY(!lines[0].contains(QSysInfo::machineUniqueId()));
    header = header.first(7) + computer;
    lines[0] = journalLine(header);
    const QByteArray journalBytes = lines.join();
    writeFile(journal(), journalBytes);

    DiscList list;
    CatalogueStore store(&list);
    store.setSharedFolder(shared);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    QCOMPARE(loaded.notes.size(), restored ? 1 : 0);
    QCOMPARE(readFile(catalogue()), restored ? added : kStart);
    QCOMPARE(QFile::exists(journal()), !restored);
    if (restored)
        return;
    // This run's changes go to a journal of its own.
    runScript(list, u"add E"_s, nullptr);
    QCOMPARE(readFile(journal()), journalBytes);
    // A regular end removes its own journal and leaves the other's.
    store.save(catalogue());
    QCOMPARE(readFile(journal()), journalBytes);
}

QTEST_GUILESS_MAIN(TestCatalogueStore)
#include "tst_cataloguestore.moc"
