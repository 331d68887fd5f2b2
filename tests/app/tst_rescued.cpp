#include "Controls.h"
#include "DataFiles.h"
#include "DiscList.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "ProgramFixture.h"
#include "ReferenceList.h"
#include "RescuedCopies.h"
#include "RunWindows.h"
#include "SideFile.h"
#include "SpeedButton.h"

#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;
using TestSupport::cp1251;

// A copy the program kept when it could not write a file (or when another
// program changed it) is offered back at the next start, never taken in
// without asking, and never lost.
class TestRescued : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rescuedDiscsAreOffered_data();
    void rescuedDiscsAreOffered();
    void copiesNotProvenAreLeftAlone_data();
    void copiesNotProvenAreLeftAlone();
    void copyWithNothingNewIsPutAway();
    void rescuedListIsOffered();
};

namespace {

const QByteArray kA = "A|CD-R|Music|Ann|01.01.2026\r\n";
const QByteArray kN = "N|DVD-R|Films|Bob|02.02.2026\r\n";

QByteArray discs(const QStringList &titles)
{
    QByteArray bytes;
    for (const QString &title : titles)
        bytes += cp1251(title) + "|CD-R|Music|Ann|\r\n";
    return bytes;
}

// A run of the program in run's folder that added N and could not write the
// catalogue at its end, whose own version (other) it kept as Collection-1.dat
// (another program's version is merged now, not kept aside).
void runWhoseSaveFailed(ProgramFixture &run, const QByteArray &other)
{
    run.write(DataFiles::kCatalogue, kA + kN);
    QCOMPARE(SideFile::keep(run.file(DataFiles::kCatalogue), other),
             run.file(u"Collection-1.dat"_s));
    QCOMPARE(run.read(u"Collection-1.dat"_s), other);
}

QStringList titles(const DiscList &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result << list.entry(row).name;
    return result;
}

} // namespace

void TestRescued::initTestCase()
{
    TestSupport::useRussianLocale();
}

void TestRescued::rescuedDiscsAreOffered_data()
{
    QTest::addColumn<QStringList>("other"); // what another program wrote
    QTest::addColumn<bool>("takeIn");       // the answer
    QTest::addColumn<QString>("said");      // what the question says of the new discs
    QTest::newRow("one disc, taken in")
        << QStringList{u"A"_s, u"X"_s} << true << u"1 диск, которого нет в каталоге: «X»"_s;
    QTest::newRow("one disc, left")
        << QStringList{u"A"_s, u"X"_s} << false << u"1 диск, которого нет в каталоге: «X»"_s;
    // Equal rows count: one A is in the catalogue, the second is new.
    QTest::newRow("seven discs, in their order")
        << QStringList{u"Б"_s, u"A"_s, u"A"_s, u"В"_s, u"Г"_s, u"Д"_s, u"Е"_s, u"Ж"_s} << true
        << u"7 дисков, которых нет в каталоге: «Б», «A», «В», «Г», «Д» и ещё 2"_s;
}

void TestRescued::rescuedDiscsAreOffered()
{
    QFETCH(QStringList, other);
    QFETCH(bool, takeIn);
    QFETCH(QString, said);
    ProgramFixture run;
    QByteArray otherBytes = discs(other);
    otherBytes.replace(discs({u"A"_s}), kA); // the catalogue's own A
    runWhoseSaveFailed(run, otherBytes);

    run.system.answers = {takeIn ? QMessageBox::Yes : QMessageBox::No};
    run.start();
    QCOMPARE(run.system.asked.size(), 1);
    const QString side = run.file(u"Collection-1.dat"_s);
    const QString question = run.system.asked[0].text;
    QVERIFY2(question.contains(QDir::toNativeSeparators(side)), qPrintable(question));
    QVERIFY2(question.contains(said), qPrintable(question));
    QCOMPARE(run.system.asked[0].buttons, QMessageBox::Yes | QMessageBox::No);

    QStringList expected{u"A"_s, u"N"_s};
    if (takeIn) {
        QStringList added = other;
        added.removeOne(u"A"_s); // the catalogue's own A matches one of them
        expected << added;
        // Added as commands add, so the journal has them at once.
        QVERIFY(QFile::exists(run.file(u"Collection.dat.journal"_s)));
        // The copy goes out of the way, whole.
        QVERIFY(!QFile::exists(side));
        const QDir putAway(RescuedCopies::putAwayFolder(run.file(DataFiles::kCatalogue)));
        const QStringList there =
            putAway.entryList({u"*-Collection-1.dat"_s}, QDir::Files, QDir::Time);
        QVERIFY(!there.isEmpty());
        QCOMPARE(TestSupport::readFile(putAway.filePath(there[0])), otherBytes);
    } else {
        QCOMPARE(run.read(u"Collection-1.dat"_s), otherBytes); // left as it is
    }
    QCOMPARE(titles(shownDiscs()), expected);
    run.stop();

    // Taken in, the question does not come back; left, it does.
    run.system.asked.clear();
    run.system.answers = {QMessageBox::No};
    run.start();
    QCOMPARE(run.system.asked.size(), takeIn ? 0 : 1);
    QCOMPARE(titles(shownDiscs()), expected);
    run.stop();
}

void TestRescued::copiesNotProvenAreLeftAlone_data()
{
    QTest::addColumn<bool>("madeByLendora");
    QTest::newRow("a copy the user made by hand") << false;
    QTest::newRow("a copy changed since it was kept") << true;
}

void TestRescued::copiesNotProvenAreLeftAlone()
{
    QFETCH(bool, madeByLendora);
    ProgramFixture run;
    if (madeByLendora)
        runWhoseSaveFailed(run, kA + discs({u"X"_s}));
    else
        run.write(DataFiles::kCatalogue, kA);
    const QByteArray users = kA + discs({u"Своё"_s});
    run.write(u"Collection-1.dat"_s, users);

    run.system.answers = {QMessageBox::Yes};
    run.start();
    QVERIFY2(run.system.asked.isEmpty(), qPrintable(run.system.texts().join(u'\n')));
    run.stop();
    QCOMPARE(run.read(u"Collection-1.dat"_s), users);
    QVERIFY(!run.read(DataFiles::kCatalogue).contains(cp1251(u"Своё"_s)));
}

void TestRescued::copyWithNothingNewIsPutAway()
{
    ProgramFixture run;
    runWhoseSaveFailed(run, kN + kA); // the same discs in another order
    run.start();
    // Nothing to ask; the copy is not needed, and the user is told where it went.
    QCOMPARE(run.system.asked.size(), 1);
    QCOMPARE(run.system.asked[0].icon, QMessageBox::Information);
    QVERIFY2(run.system.asked[0].text.contains(u"Collection-1.dat"_s),
             qPrintable(run.system.asked[0].text));
    QVERIFY(!QFile::exists(run.file(u"Collection-1.dat"_s)));
    QCOMPARE(titles(shownDiscs()), (QStringList{u"A"_s, u"N"_s}));
    run.stop();
}

void TestRescued::rescuedListIsOffered()
{
    ProgramFixture run;
    run.write(DataFiles::kPeople, cp1251(u"Анна\r\n"_s));
    run.start();
    // The list's file cannot be written for now: the list goes beside it.
    QVERIFY(QFile::remove(run.file(DataFiles::kPeople)));
    QVERIFY(QDir(run.folder()).mkpath(u"%1/x"_s.arg(DataFiles::kPeople)));
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Олег"_s);
    clickCommand(listEditor(), Names::applyButton);
    QCOMPARE(run.read(u"Peoples-1.dat"_s), cp1251(u"Анна\r\nОлег\r\n"_s));
    run.stop();
    QCOMPARE(run.system.asked.size(), 1); // no second box at the end for the same list
    QVERIFY(QDir(run.file(DataFiles::kPeople)).removeRecursively());
    run.write(DataFiles::kPeople, cp1251(u"Анна\r\nИра\r\n"_s));

    run.system.asked.clear();
    run.system.answers = {QMessageBox::Yes};
    run.start();
    QCOMPARE(run.system.asked.size(), 1);
    QVERIFY2(run.system.asked[0].text.contains(u"1 запись, которой нет в списке: «Олег»"_s),
             qPrintable(run.system.asked[0].text));
    QCOMPARE(run.read(DataFiles::kPeople), cp1251(u"Анна\r\nИра\r\nОлег\r\n"_s));
    QVERIFY(!QFile::exists(run.file(u"Peoples-1.dat"_s)));
    // The list editor, made after, shows it.
    QCOMPARE(listEditor()->list().entries(), (QStringList{u"Анна"_s, u"Ира"_s, u"Олег"_s}));
    run.stop();
    QCOMPARE(run.system.asked.size(), 1);
}

QTEST_MAIN(TestRescued)
#include "tst_rescued.moc"
