#include "CatalogueMerge.h"
#include "ConflictCopies.h"
#include "DiscList.h"
#include "ListMerge.h"
#include "RowMatch.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// "Title" or "Title:Person": a disc lent to that person.
DiscEntry disc(const QString &text)
{
    const QStringList parts = text.split(u':');
    return {parts.at(0), u"CD"_s, u"Фильм"_s, parts.value(1), u"01.02.2026"_s};
}

QString textOf(const DiscEntry &entry)
{
    return entry.people.isEmpty() ? entry.name : entry.name + u':' + entry.people;
}

// How many rows RowMatch::match pairs; -1 when it pairs unequal rows or
// breaks their order.
int rowsMatched(const std::vector<quint64> &a, const std::vector<quint64> &b)
{
    const std::vector<int> partner = RowMatch::match(a, b);
    int matched = 0;
    int last = -1;
    for (size_t i = 0; i < a.size(); ++i) {
        if (partner[i] < 0)
            continue;
        if (partner[i] <= last || b[size_t(partner[i])] != a[i])
            return -1;
        last = partner[i];
        ++matched;
    }
    return matched;
}

void fill(DiscList &list, const QStringList &discs)
{
    for (const QString &text : discs)
        list.append(disc(text));
}

// Gives the commands a user gives: "edit 1 B:Иван", "title 1 Б", "del 2",
// "up 1", "down 0", "add E", "clear".
void command(DiscList &list, const QString &text)
{
    const QStringList words = text.split(u' ');
    const QString &verb = words.at(0);
    if (verb == u"add"_s)
        return list.append(disc(words.at(1)));
    if (verb == u"clear"_s)
        return list.clear();
    const int row = words.at(1).toInt();
    if (verb == u"title"_s)
        return list.setTitle(row, words.at(2));
    if (verb == u"edit"_s)
        list.replace(row, disc(words.at(2)));
    else if (verb == u"del"_s)
        list.remove(row);
    else if (verb == u"up"_s)
        list.move(row, -1);
    else if (verb == u"down"_s)
        list.move(row, 1);
    else
        QFAIL(qPrintable(u"no such command: "_s + text));
}

QStringList textsOf(const DiscList &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << textOf(list.entry(row));
    return texts;
}

QStringList mergedTexts(const CatalogueMerge::Merged &merged, const DiscList &mine,
                        const DiscList &theirs)
{
    QStringList texts;
    for (const int row : merged.rows)
        texts << textOf(row >= 0 ? mine.entry(row) : theirs.entry(-1 - row));
    return texts;
}

QStringList conflictsOf(const CatalogueMerge::Report &report)
{
    static const char *const kinds[] = {"both changed", "removed here", "removed there"};
    QStringList texts;
    for (const CatalogueMerge::Conflict &conflict : report.conflicts)
        texts << QString::fromLatin1(kinds[conflict.kind]) + u": "_s + conflict.title;
    return texts;
}

} // namespace

class TestCatalogueMerge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mergesTheRunsChangesWithTheOtherVersion_data();
    void mergesTheRunsChangesWithTheOtherVersion();
    void mergesByRowsWhenTheRunsChangesDoNotLeadToMine();
    void keepsEveryRowOfBothWithoutABase();
    void takesTheMergeKeepingTheSelectedDisc();
    void matchesLargeVersionsWithRepeatedRows();
    void matchesAsManyRowsAsALongestCommonRun();
    void mergesLists_data();
    void mergesLists();
    void knowsTheSyncToolsConflictCopies_data();
    void knowsTheSyncToolsConflictCopies();
};

void TestCatalogueMerge::mergesTheRunsChangesWithTheOtherVersion_data()
{
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("commands"); // this run's, on base
    QTest::addColumn<QStringList>("theirs");
    QTest::addColumn<QStringList>("merged");
    QTest::addColumn<QList<int>>("addedChangedRemoved"); // from theirs
    QTest::addColumn<QStringList>("conflicts");

    const QStringList abc{u"A"_s, u"B"_s, u"C"_s};
    QTest::newRow("nothing changed")
        << abc << QStringList{} << abc << abc << QList<int>{0, 0, 0} << QStringList{};
    QTest::newRow("only theirs changed a borrower")
        << abc << QStringList{} << QStringList{u"A"_s, u"B:Пётр"_s, u"C"_s}
        << QStringList{u"A"_s, u"B:Пётр"_s, u"C"_s} << QList<int>{0, 1, 0} << QStringList{};
    QTest::newRow("added here, deleted there")
        << abc << QStringList{u"add D"_s} << QStringList{u"A"_s, u"C"_s}
        << QStringList{u"A"_s, u"C"_s, u"D"_s} << QList<int>{0, 0, 1} << QStringList{};
    QTest::newRow("the same disc changed on both sides")
        << abc << QStringList{u"edit 1 B:Иван"_s} << QStringList{u"A"_s, u"B:Пётр"_s, u"C"_s}
        << QStringList{u"A"_s, u"B:Иван"_s, u"B:Пётр"_s, u"C"_s} << QList<int>{0, 0, 0}
        << QStringList{u"both changed: B"_s};
    QTest::newRow("the same change on both sides")
        << abc << QStringList{u"edit 1 B:Иван"_s} << QStringList{u"A"_s, u"B:Иван"_s, u"C"_s}
        << QStringList{u"A"_s, u"B:Иван"_s, u"C"_s} << QList<int>{0, 0, 0} << QStringList{};
    QTest::newRow("a title changed in place here, the borrower there")
        << abc << QStringList{u"title 1 Б"_s} << QStringList{u"A"_s, u"B:Пётр"_s, u"C"_s}
        << QStringList{u"A"_s, u"Б"_s, u"B:Пётр"_s, u"C"_s} << QList<int>{0, 0, 0}
        << QStringList{u"both changed: Б"_s};
    QTest::newRow("moved here, changed there")
        << abc << QStringList{u"down 0"_s} << QStringList{u"A:Пётр"_s, u"B"_s, u"C"_s}
        << QStringList{u"B"_s, u"A:Пётр"_s, u"C"_s} << QList<int>{0, 1, 0} << QStringList{};
    QTest::newRow("changed here, moved there")
        << abc << QStringList{u"edit 0 A:Иван"_s} << QStringList{u"B"_s, u"C"_s, u"A"_s}
        << QStringList{u"B"_s, u"C"_s, u"A:Иван"_s} << QList<int>{0, 0, 0} << QStringList{};
    QTest::newRow("moved on both sides, other rows")
        << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s} << QStringList{u"up 1"_s}
        << QStringList{u"A"_s, u"B"_s, u"D"_s, u"C"_s}
        << QStringList{u"B"_s, u"A"_s, u"D"_s, u"C"_s} << QList<int>{0, 0, 0} << QStringList{};
    QTest::newRow("deleted here, changed there")
        << abc << QStringList{u"del 1"_s} << QStringList{u"A"_s, u"B:Пётр"_s, u"C"_s}
        << QStringList{u"A"_s, u"B:Пётр"_s, u"C"_s} << QList<int>{0, 0, 0}
        << QStringList{u"removed here: B"_s};
    QTest::newRow("changed here, deleted there")
        << abc << QStringList{u"edit 1 B:Иван"_s} << QStringList{u"A"_s, u"C"_s}
        << QStringList{u"A"_s, u"B:Иван"_s, u"C"_s} << QList<int>{0, 0, 0}
        << QStringList{u"removed there: B"_s};
    QTest::newRow("deleted on both sides")
        << abc << QStringList{u"del 1"_s} << QStringList{u"A"_s, u"C"_s}
        << QStringList{u"A"_s, u"C"_s} << QList<int>{0, 0, 0} << QStringList{};
    QTest::newRow("cleared here, added there")
        << abc << QStringList{u"clear"_s, u"add X"_s} << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}
        << QStringList{u"D"_s, u"X"_s} << QList<int>{1, 0, 0} << QStringList{};
    QTest::newRow("cleared there, changed here")
        << abc << QStringList{u"edit 1 B:Иван"_s} << QStringList{} << QStringList{u"B:Иван"_s}
        << QList<int>{0, 0, 2} << QStringList{u"removed there: B"_s};
    QTest::newRow("the same disc added on both sides")
        << abc << QStringList{u"add D"_s} << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}
        << abc + QStringList{u"D"_s} << QList<int>{0, 0, 0} << QStringList{};
    QTest::newRow("other discs added on both sides")
        << abc << QStringList{u"add D"_s} << QStringList{u"A"_s, u"B"_s, u"C"_s, u"E"_s}
        << QStringList{u"A"_s, u"B"_s, u"C"_s, u"E"_s, u"D"_s} << QList<int>{1, 0, 0}
        << QStringList{};
    QTest::newRow("equal rows: the one deleted here goes, the one added there comes")
        << QStringList{u"A"_s, u"A"_s, u"B"_s} << QStringList{u"del 1"_s}
        << QStringList{u"A"_s, u"A"_s, u"B"_s, u"A"_s} << QStringList{u"A"_s, u"B"_s, u"A"_s}
        << QList<int>{1, 0, 0} << QStringList{};
    QTest::newRow("an edit here makes a disc equal to another")
        << abc << QStringList{u"edit 2 A"_s} << QStringList{u"A"_s, u"B:Пётр"_s, u"C"_s}
        << QStringList{u"A"_s, u"B:Пётр"_s, u"A"_s} << QList<int>{0, 1, 0} << QStringList{};
    QTest::newRow("moved here, its neighbours changed and removed there, added on both")
        << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}
        << QStringList{u"up 3"_s, u"title 0 A2"_s, u"add M"_s}
        << QStringList{u"A"_s, u"B:Bob"_s, u"D"_s, u"L"_s}
        << QStringList{u"A2"_s, u"B:Bob"_s, u"D"_s, u"L"_s, u"M"_s} << QList<int>{1, 1, 1}
        << QStringList{};
    QTest::newRow("a disc deleted there and one added in its place here")
        << abc << QStringList{u"add D"_s, u"up 3"_s} << QStringList{u"A"_s, u"B"_s}
        << QStringList{u"A"_s, u"B"_s, u"D"_s} << QList<int>{0, 0, 1} << QStringList{};
}

void TestCatalogueMerge::mergesTheRunsChangesWithTheOtherVersion()
{
    QFETCH(QStringList, base);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, theirs);
    QFETCH(QStringList, merged);
    QFETCH(QList<int>, addedChangedRemoved);
    QFETCH(QStringList, conflicts);

    DiscList baseList;
    fill(baseList, base);
    DiscList mine;
    fill(mine, base);
    QList<DiscChange> changes;
    connect(&mine, &DiscList::changed, this, [&changes](const DiscChange &c) { changes << c; });
    for (const QString &text : commands)
        command(mine, text);
    DiscList theirList;
    fill(theirList, theirs);

    const CatalogueMerge::Merged result = CatalogueMerge::merge(baseList, changes, mine, theirList);
    QCOMPARE(mergedTexts(result, mine, theirList), merged);
    QCOMPARE((QList<int>{result.report.added, result.report.changed, result.report.removed}),
             addedChangedRemoved);
    QCOMPARE(conflictsOf(result.report), conflicts);

    // Merged again on this computer, the other way round: the same discs.
    const CatalogueMerge::Merged back = CatalogueMerge::merge(&baseList, theirList, mine);
    QStringList backTexts = mergedTexts(back, theirList, mine);
    QStringList sorted = merged;
    backTexts.sort();
    sorted.sort();
    QCOMPARE(backTexts, sorted);
}

void TestCatalogueMerge::mergesByRowsWhenTheRunsChangesDoNotLeadToMine()
{
    DiscList base;
    fill(base, {u"A"_s, u"B"_s, u"C"_s});
    DiscList mine;
    fill(mine, {u"A"_s, u"B:Иван"_s, u"C"_s, u"D"_s});
    DiscList theirs;
    fill(theirs, {u"C"_s, u"A"_s, u"B"_s});
    // A delete of a row that is not there: the journal is of another list.
    const QList<DiscChange> changes{{DiscChange::Delete, 7, {}}};
    QVERIFY(!CatalogueMerge::originsOfRun(3, changes, 4));
    const CatalogueMerge::Merged merged = CatalogueMerge::merge(base, changes, mine, theirs);
    QCOMPARE(mergedTexts(merged, mine, theirs), (QStringList{u"C"_s, u"A"_s, u"B:Иван"_s, u"D"_s}));
    QVERIFY(merged.report.conflicts.isEmpty());
}

void TestCatalogueMerge::keepsEveryRowOfBothWithoutABase()
{
    // A conflict copy of a catalogue this computer never read: nothing goes.
    DiscList mine;
    fill(mine, {u"A"_s, u"B:Иван"_s, u"C"_s});
    DiscList theirs;
    fill(theirs, {u"A"_s, u"B:Пётр"_s, u"C"_s, u"E"_s});
    const CatalogueMerge::Merged merged = CatalogueMerge::merge(nullptr, mine, theirs);
    QCOMPARE(mergedTexts(merged, mine, theirs),
             (QStringList{u"A"_s, u"B:Иван"_s, u"B:Пётр"_s, u"C"_s, u"E"_s}));
    QCOMPARE(merged.report.added, 2);
    QCOMPARE(merged.report.removed, 0);
}

void TestCatalogueMerge::takesTheMergeKeepingTheSelectedDisc()
{
    DiscList base;
    fill(base, {u"A"_s, u"B"_s, u"C"_s});
    DiscList mine;
    fill(mine, {u"A"_s, u"B"_s, u"C"_s});
    DiscList theirs;
    fill(theirs, {u"Z"_s, u"B"_s, u"C:Пётр"_s});
    const QPersistentModelIndex current(mine.index(2, 0)); // as a view's current row
    const QPersistentModelIndex first(mine.index(0, 0));
    const CatalogueMerge::Merged merged = CatalogueMerge::merge(base, {}, mine, theirs);
    QSignalSpy changed(&mine, &DiscList::changed);
    mine.takeMerged(merged.rows, theirs, merged.placeOfMine);
    QCOMPARE(textsOf(mine), (QStringList{u"Z"_s, u"B"_s, u"C:Пётр"_s}));
    QCOMPARE(current.row(), 2); // the same disc, in the other's version
    QCOMPARE(first.row(), 0);
    QCOMPARE(changed.count(), 0); // not a command of this run
    mine.takeMerged({-1, 2}, theirs, {-1, -1, 1});
    QCOMPARE(textsOf(mine), (QStringList{u"Z"_s, u"C:Пётр"_s}));
    QCOMPARE(current.row(), 1);
    QVERIFY(!first.isValid()); // gone
}

void TestCatalogueMerge::matchesLargeVersionsWithRepeatedRows()
{
    // Many equal rows around few that differ: the match stays in order and
    // keeps every equal row it can.
    QRandomGenerator random(32);
    std::vector<quint64> a;
    for (int i = 0; i < 20000; ++i)
        a.push_back(random.bounded(i % 3 == 0 ? 5 : 1000000));
    std::vector<quint64> b = a;
    for (int k = 0; k < 50; ++k) {
        const size_t at = random.bounded(quint32(b.size()));
        if (k % 2 == 0)
            b.erase(b.begin() + qsizetype(at));
        else
            b.insert(b.begin() + qsizetype(at), 2000000 + quint64(k));
    }
    QCOMPARE(rowsMatched(a, b), int(a.size()) - 25);
}

void TestCatalogueMerge::matchesAsManyRowsAsALongestCommonRun()
{
    // Versions a few edits apart, with rows that repeat: the match is in
    // order, pairs equal rows only, and misses none a longest common run has.
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<quint64> a;
        const int rows = int(random.bounded(1, 60));
        for (int i = 0; i < rows; ++i)
            a.push_back(random.bounded(round % 2 == 0 ? 4 : 1000));
        std::vector<quint64> b = a;
        for (int edits = int(random.bounded(0, 8)); edits > 0; --edits) {
            const size_t at = random.bounded(quint32(b.size() + 1));
            if (random.bounded(2) == 0 && at < b.size())
                b.erase(b.begin() + qsizetype(at));
            else
                b.insert(b.begin() + qsizetype(at), random.bounded(6));
        }
        std::vector<int> longest((a.size() + 1) * (b.size() + 1), 0);
        const auto cell = [&](size_t i, size_t j) -> int & { return longest[i * (b.size() + 1) + j]; };
        for (size_t i = a.size(); i-- > 0;) {
            for (size_t j = b.size(); j-- > 0;)
                cell(i, j) = a[i] == b[j] ? cell(i + 1, j + 1) + 1
                                          : std::max(cell(i + 1, j), cell(i, j + 1));
        }
        QCOMPARE(rowsMatched(a, b), cell(0, 0));
    }
}

void TestCatalogueMerge::mergesLists_data()
{
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("mine");
    QTest::addColumn<QStringList>("theirs");
    QTest::addColumn<QStringList>("merged");

    const QStringList people{u"Аня"_s, u"Боря"_s, u"Вера"_s};
    QTest::newRow("removed here, added there")
        << people << QStringList{u"Аня"_s, u"Вера"_s}
        << QStringList{u"Аня"_s, u"Боря"_s, u"Вера"_s, u"Гоша"_s}
        << QStringList{u"Аня"_s, u"Вера"_s, u"Гоша"_s};
    QTest::newRow("removed there stays removed")
        << people << QStringList{u"Аня"_s, u"Боря"_s, u"Вера"_s, u"Дима"_s}
        << QStringList{u"Аня"_s, u"Вера"_s} << QStringList{u"Аня"_s, u"Вера"_s, u"Дима"_s};
    QTest::newRow("renamed there, another added here")
        << people << QStringList{u"Аня"_s, u"Боря"_s, u"Вера"_s, u"Дима"_s}
        << QStringList{u"Аня"_s, u"Борис"_s, u"Вера"_s}
        << QStringList{u"Аня"_s, u"Борис"_s, u"Вера"_s, u"Дима"_s};
    QTest::newRow("the same entry added on both sides")
        << people << people + QStringList{u"Дима"_s} << people + QStringList{u"Дима"_s}
        << people + QStringList{u"Дима"_s};
}

void TestCatalogueMerge::mergesLists()
{
    QFETCH(QStringList, base);
    QFETCH(QStringList, mine);
    QFETCH(QStringList, theirs);
    QFETCH(QStringList, merged);
    QCOMPARE(ListMerge::merge(&base, mine, theirs).entries, merged);
}

void TestCatalogueMerge::knowsTheSyncToolsConflictCopies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("of");
    QTest::addColumn<bool>("copy");

    const QString collection = u"Collection.dat"_s;
    QTest::newRow("Syncthing") << u"Collection.sync-conflict-20260105-143012-ABCDEFG.dat"_s
                               << collection << true;
    QTest::newRow("Syncthing, of a list")
        << u"Peoples.sync-conflict-20260105-143012-ABCDEFG.dat"_s << u"Peoples.dat"_s << true;
    QTest::newRow("Syncthing, of another file")
        << u"Peoples.sync-conflict-20260105-143012-ABCDEFG.dat"_s << collection << false;
    QTest::newRow("Nextcloud, ownCloud")
        << u"Collection (conflicted copy 2026-01-05 143012).dat"_s << collection << true;
    QTest::newRow("Nextcloud with the user")
        << u"Collection (conflicted copy anna 2026-01-05 143012).dat"_s << collection << true;
    QTest::newRow("older ownCloud")
        << u"Collection_conflict-20260105-143012.dat"_s << collection << true;
    QTest::newRow("Dropbox") << u"Collection (Anna's conflicted copy 2026-01-05).dat"_s
                             << collection << true;
    QTest::newRow("Dropbox, a second")
        << u"Collection (Anna's conflicted copy 2026-01-05 (1)).dat"_s << collection << true;
    QTest::newRow("letters' case, as Windows has it")
        << u"collection.SYNC-CONFLICT-20260105-143012-ABCDEFG.DAT"_s << collection << true;
    QTest::newRow("the file itself") << collection << collection << false;
    QTest::newRow("a side file of ours") << u"Collection-1.dat"_s << collection << false;
    QTest::newRow("a user's copy") << u"Collection (copy).dat"_s << collection << false;
    QTest::newRow("a journal") << u"Collection.dat.journal"_s << collection << false;
    QTest::newRow("another extension")
        << u"Collection.sync-conflict-20260105-143012-ABCDEFG.txt"_s << collection << false;
    QTest::newRow("a name that only begins alike")
        << u"Collection2.sync-conflict-20260105-143012-ABCDEFG.dat"_s << collection << false;
    QTest::newRow("Syncthing's temporary file")
        << u".syncthing.Collection.dat.tmp"_s << collection << false;
}

void TestCatalogueMerge::knowsTheSyncToolsConflictCopies()
{
    QFETCH(QString, name);
    QFETCH(QString, of);
    QFETCH(bool, copy);
    QCOMPARE(ConflictCopies::isCopyOf(name, of), copy);
}

QTEST_GUILESS_MAIN(TestCatalogueMerge)
#include "tst_cataloguemerge.moc"
