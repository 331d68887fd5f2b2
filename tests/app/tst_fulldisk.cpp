#include "CollectionFile.h"
#include "Controls.h"
#include "DataFiles.h"
#include "DiscList.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "Program.h"
#include "ProgramFixture.h"
#include "RunWindows.h"
#include "SmallFileSystem.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TestSupport::readFile;
using TestSupport::writeFile;

// A disk with no room left empties no file, and the user is told why.
class TestFullDisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fullDiskEmptiesNothing();
    void restoreThatCannotBeWrittenLosesNothing();
    void fullDiskKeepsTheJournal_data();
    void fullDiskKeepsTheJournal();
};

void TestFullDisk::initTestCase()
{
    TestSupport::useRussianLocale();
    TestSupport::isolateUserFolders();
    QApplication::setApplicationName(u"Lendora"_s);
}

void TestFullDisk::fullDiskEmptiesNothing()
{
    SmallFileSystem disk(256);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    QByteArray catalogue;
    for (int i = 0; i < 250; ++i)
        catalogue += "Disc " + QByteArray::number(i) + "|DVD-R|Films|Ann|01.02.2026\r\n";
    const QByteArray people = "Ann\r\nBob\r\n";
    writeFile(disk.path(DataFiles::kCatalogue), catalogue);
    writeFile(disk.path(DataFiles::kPeople), people);
    writeFile(disk.path(DataFiles::kTypes), "CD-R\r\n");
    writeFile(disk.path(DataFiles::kContent), "Films\r\n");
    QTemporaryDir home;
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    auto homeBack = qScopeGuard([&] { qputenv("HOME", realHome); });

    ScriptedSystem boxes;
    auto program = openProgram(disk.folder(), boxes);
    QCOMPARE(boxes.asked.size(), 0);
    disk.fill();

    // A change to a list: the old file stays whole, the list goes to the home
    // folder, and the box says why and where.
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Eve"_s);
    clickCommand(listEditor(), Names::applyButton); // Apply
    QCOMPARE(boxes.asked.size(), 1);
    QVERIFY2(boxes.asked[0].text.contains(u"не хватает места"_s), qPrintable(boxes.asked[0].text));
    QCOMPARE(readFile(disk.path(DataFiles::kPeople)), people);
    const QString keptList = home.filePath(u"Peoples-1.dat"_s);
    QCOMPARE(readFile(keptList), people + "Eve\r\n");
    QVERIFY2(boxes.asked[0].text.contains(QDir::toNativeSeparators(keptList)),
             qPrintable(boxes.asked[0].text));

    // The run's new disc is journalled where there is room, without a word.
    mainWindow()->appendDisc(DiscEntry{u"New"_s, u"CD-R"_s, u"Films"_s, u"Eve"_s, u"03.03.2026"_s});
    QCOMPARE(boxes.asked.size(), 1);
    QVERIFY(!QFile::exists(disk.path(u"Collection.dat.journal"_s)));

    // It cannot go into the catalogue: that stays whole, and the run's
    // journal waits in the user's folder, which the box names.
    program->finish();
    program.reset();
    QCOMPARE(readFile(disk.path(DataFiles::kCatalogue)), catalogue);
    QCOMPARE(readFile(disk.path(DataFiles::kPeople)), people);
    QCOMPARE(readFile(keptList), people + "Eve\r\n");
    QVERIFY(!QFile::exists(home.filePath(u"Collection-1.dat"_s)));
    const QStringList journals =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
             u"/journals"_s)
            .entryList({u"*.journal"_s}, QDir::Files);
    QCOMPARE(journals.size(), 1);
    const QStringList texts = boxes.texts();
    QCOMPARE(texts.size(), 2); // the list is where the first box said: no second box
    QVERIFY2(texts.constLast().contains(u"не хватает места"_s) &&
                 texts.constLast().contains(journals[0]),
             qPrintable(texts.constLast()));

    // With room again, the next start puts the run's disc into the catalogue
    // and says why now.
    QVERIFY(QFile::remove(disk.path(u"filler"_s)));
    boxes.asked.clear();
    program = openProgram(disk.folder(), boxes);
    QCOMPARE(readFile(disk.path(DataFiles::kCatalogue)),
             catalogue + "New|CD-R|Films|Eve|03.03.2026\r\n");
    QVERIFY(!boxes.asked.isEmpty());
    QVERIFY2(boxes.asked[0].text.contains(u"не смогла записать каталог"_s),
             qPrintable(boxes.asked[0].text));
    program->finish();
    program.reset();
}

namespace {

// Runs work in a process of its own that is then killed, as a crash or a kill
// ends a run: nothing of the program's own ending runs, so work leaves its
// Program undestroyed. False when work failed.
bool inKilledRun(const std::function<bool()> &work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (!work())
            ::_exit(1);
        ::raise(SIGKILL);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

} // namespace

void TestFullDisk::restoreThatCannotBeWrittenLosesNothing()
{
    SmallFileSystem disk(256);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    QByteArray catalogue;
    for (int i = 0; i < 100; ++i)
        catalogue += "Disc " + QByteArray::number(i) + "|DVD-R|Films|Ann|01.02.2026\r\n";
    writeFile(disk.path(DataFiles::kCatalogue), catalogue);
    for (const QStringView list : {DataFiles::kPeople, DataFiles::kTypes, DataFiles::kContent})
        writeFile(disk.path(list), "X\r\n");
    QTemporaryDir elsewhere;
    const QString expected = elsewhere.filePath(u"expected"_s);

    // A run adds a disc and is killed.
    QVERIFY(inKilledRun([&] {
        openProgram(disk.folder(), *new ScriptedSystem).release();
        mainWindow()->appendDisc(
            DiscEntry{u"First"_s, u"CD-R"_s, u"Films"_s, u"Eve"_s, u"03.03.2026"_s});
        return true;
    }));
    disk.fill();

    // The next start restores it but cannot write it; that run adds a disc
    // and is killed too.
    QVERIFY(inKilledRun([&] {
        auto &boxes = *new ScriptedSystem; // the run is killed with it
        openProgram(disk.folder(), boxes).release();
        const QStringList texts = boxes.texts();
        if (shownDiscs().count() != 101 || texts.size() != 2 ||
            !texts[1].contains(u"не хватает места"_s) || !texts[1].contains(u"при выходе"_s))
            return false;
        mainWindow()->appendDisc(
            DiscEntry{u"Second"_s, u"CD-R"_s, u"Films"_s, u"Eve"_s, u"04.03.2026"_s});
        QFile file(expected);
        return file.open(QIODevice::WriteOnly) &&
               file.write(CollectionFile::encode(shownDiscs())) > 0;
    }));
    QCOMPARE(readFile(disk.path(DataFiles::kCatalogue)), catalogue);
    QFile::remove(disk.path(u"filler"_s));

    // With room again, both runs' discs are restored, and no other program is
    // blamed.
    ScriptedSystem boxes;
    auto program = openProgram(disk.folder(), boxes);
    QCOMPARE(readFile(disk.path(DataFiles::kCatalogue)), readFile(expected));
    QCOMPARE(boxes.asked.size(), 1);
    QVERIFY2(boxes.asked[0].text.contains(u"восстановлено 2 изменения каталога"_s),
             qPrintable(boxes.asked[0].text));
    QVERIFY(!boxes.asked[0].text.contains(u"другая программа"_s));
    program->finish();
    program.reset();
    QVERIFY(!QFile::exists(disk.path(u"Collection.dat.journal"_s)));
}

void TestFullDisk::fullDiskKeepsTheJournal_data()
{
    QTest::addColumn<bool>("homeOnTheDisk");
    QTest::newRow("the home folder full too") << true;
    // A side file would fit there, but the journal is the way back.
    QTest::newRow("the home folder elsewhere") << false;
}

void TestFullDisk::fullDiskKeepsTheJournal()
{
    QFETCH(bool, homeOnTheDisk);
    SmallFileSystem disk(256);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    const QByteArray catalogue = "A|DVD-R|Films|Ann|01.02.2026\r\n";
    writeFile(disk.path(DataFiles::kCatalogue), catalogue);
    for (const QStringView list : {DataFiles::kPeople, DataFiles::kTypes, DataFiles::kContent})
        writeFile(disk.path(list), "X\r\n");
    QTemporaryDir elsewhere;
    const QString home = homeOnTheDisk ? disk.path(u"home"_s) : elsewhere.path();
    QVERIFY(QDir().mkpath(home));
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    auto homeBack = qScopeGuard([&] { qputenv("HOME", realHome); });

    ScriptedSystem boxes;
    auto program = openProgram(disk.folder(), boxes);
    mainWindow()->appendDisc(DiscEntry{u"New"_s, u"CD-R"_s, u"Films"_s, u"Eve"_s, u"03.03.2026"_s});
    const QString journal = disk.path(u"Collection.dat.journal"_s);
    QVERIFY(QFile::exists(journal));
    disk.fill();
    program->finish();
    program.reset();
    // The catalogue could not be written; the journal has the run, and the
    // box says where and what comes of it, promising no other file.
    QCOMPARE(readFile(disk.path(DataFiles::kCatalogue)), catalogue);
    QVERIFY(!QFile::exists(disk.path(u"Collection-1.dat"_s)));
    QVERIFY(!QFile::exists(home + u"/Collection-1.dat"_s));
    QCOMPARE(boxes.asked.size(), 1);
    const QString text = boxes.asked[0].text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(journal)) && text.contains(u"внесёт их"_s) &&
                 !text.contains(u"Collection-1.dat"_s),
             qPrintable(text));

    // With room again, the next start restores the run from it.
    QVERIFY(QFile::remove(disk.path(u"filler"_s)));
    program = openProgram(disk.folder(), boxes);
    QCOMPARE(shownDiscs().count(), 2);
    program->finish();
    program.reset();
    QCOMPARE(readFile(disk.path(DataFiles::kCatalogue)),
             catalogue + "New|CD-R|Films|Eve|03.03.2026\r\n");
}

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
