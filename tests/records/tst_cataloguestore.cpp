#include "CatalogueStore.h"
#include "CollectionFile.h"
#include "DiscList.h"
#include "TestSupport.h"

#include <QDir>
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
    void catalogueChangedSinceKeepsBoth();
    void regularEndLeavesNoJournal();
    void firstRunWithoutCatalogueIsRestored();

private:
    QString catalogue() const { return m_dir->filePath(u"Collection.dat"_s); }
    QString journal() const { return catalogue() + u".journal"_s; }
    // A run killed after script: its store goes without writing anything.
    QList<QByteArray> killedRun(const QString &script);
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
            list.setSelectedIndex(words[1].toInt());
            if (verb == u"edit")
                list.overwriteSelected({words[2], u"BD-R"_s, u"Фото"_s, u"Кто"_s, u"  .  .    "_s});
            else if (verb == u"up")
                list.moveSelectedUp();
            else if (verb == u"down")
                list.moveSelectedDown();
            else
                list.deleteSelected();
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

QList<QByteArray> TestCatalogueStore::killedRun(const QString &script)
{
    QList<QByteArray> states{kStart};
    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    [&] {
        QVERIFY(loaded.found);
        QVERIFY(loaded.notes.isEmpty());
    }();
    runScript(list, script, &states);
    return states; // the store goes without a word, as in a kill
}

void TestCatalogueStore::killedRunIsRestored_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("changes");
    QTest::newRow("add") << u"add New"_s << 1;
    QTest::newRow("edit") << u"edit 1 Changed"_s << 1;
    QTest::newRow("title") << u"title 2 Renamed"_s << 1;
    QTest::newRow("delete") << u"delete 0"_s << 1;
    QTest::newRow("moves") << u"up 2; down 0; up 1"_s << 3;
    QTest::newRow("clear then add") << u"clear; add Only"_s << 2;
    QTest::newRow("a session")
        << u"add D; add E; edit 3 D2; title 0 A2; up 4; down 0; delete 2; add F; up 1"_s << 9;
    QTest::newRow("moves that do nothing") << u"up 0; down 2; add G"_s << 1;
}

void TestCatalogueStore::killedRunIsRestored()
{
    QFETCH(QString, script);
    QFETCH(int, changes);
    const QList<QByteArray> states = killedRun(script);
    QVERIFY(QFile::exists(journal()));
    QCOMPARE(readFile(catalogue()), kStart); // nothing written by the killed run

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    QCOMPARE(CollectionFile::encode(list), states.constLast());
    QCOMPARE(readFile(catalogue()), states.constLast());
    QCOMPARE(loaded.notes.size(), 1);
    QVERIFY2(loaded.notes[0].contains(u"восстановлены: %1,"_s.arg(changes)),
             qPrintable(loaded.notes[0]));
    QVERIFY(!QFile::exists(journal()));
    QCOMPARE(list.selectedIndex(), -1);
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
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"Collection.dat"_s});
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
    const QString kept = m_dir->filePath(u"Collection.dat-1.journal"_s);
    QVERIFY2(loaded.notes[1].contains(QDir::toNativeSeparators(kept)), qPrintable(loaded.notes[1]));
    QCOMPARE(readFile(kept), bytes);
}

void TestCatalogueStore::catalogueChangedSinceKeepsBoth()
{
    killedRun(u"add D"_s);
    const QByteArray journalBytes = readFile(journal());
    const QByteArray theirs = kStart + "Z|CD-R|||\r\n";
    writeFile(catalogue(), theirs); // another program, before the next start

    DiscList list;
    CatalogueStore store(&list);
    const CatalogueStore::Loaded loaded = store.load(catalogue());
    QCOMPARE(readFile(catalogue()), theirs);
    QCOMPARE(CollectionFile::encode(list), theirs);
    const QString kept = m_dir->filePath(u"Collection.dat-1.journal"_s);
    QCOMPARE(readFile(kept), journalBytes);
    QCOMPARE(loaded.notes.size(), 1);
    QVERIFY2(loaded.notes[0].contains(QDir::toNativeSeparators(kept)), qPrintable(loaded.notes[0]));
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
        QVERIFY(store.save(catalogue()).touched);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"Collection.dat"_s});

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

QTEST_GUILESS_MAIN(TestCatalogueStore)
#include "tst_cataloguestore.moc"
