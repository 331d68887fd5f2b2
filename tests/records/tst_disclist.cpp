/*
 * Tests the DiscList row model and the line text that CollectionFile reads into it and writes from
 * it. Each test starts from three rows A, B and C made in init, while a QAbstractItemModelTester
 * watches the list and fails the test on any breach of the model contract. The tests cover the
 * editing commands (append, replace, setData, setTitle, remove, move, clear), the splitting and
 * joining of lines, the cutting of long cells for display, and replay. Replay takes the DiscChange
 * values the list sends through its changed signal and makes the same changes on a second list.
 */
#include "CollectionFile.h"
#include "DiscList.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Every field is made from the name, so a row can be told by its content: disc("A") gives A,
// A-type, A-content, A-person, A-date.
DiscEntry disc(const QString &name)
{
    return {name, name + u"-type"_s, name + u"-content"_s, name + u"-person"_s, name + u"-date"_s};
}

// Gathers every piece writeText hands over and checks the total against textSize. On a mismatch it
// returns a marker naming both sizes, so any comparison with the expected text fails and shows
// why.
QString allLines(const DiscList &list)
{
    QString text;
    CollectionFile::writeText(list, [&text](QStringView piece) { text += piece; });
    const qsizetype announced = CollectionFile::textSize(list);
    if (text.size() != announced)
        return u"<size %1 announced, %2 written>"_s.arg(announced).arg(text.size());
    return text;
}

// Reads the name column through the model's value access, so tests check the order of rows by
// their titles alone.
QStringList titles(const DiscList &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result << list.value(row, DiscList::NameColumn).toString();
    return result;
}

} // namespace

class TestDiscList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void appendAddsAtTheEnd();
    void replaceChangesOnlyItsRow();
    void setTitleInPlace();
    void removeTakesOnlyItsRow();
    void moves_data();
    void moves();
    void upThenDownRestoresOrder();
    void clearEmpties();
    void splitsLines_data();
    void splitsLines();
    void linesRoundTrip();
    void longLinesInParts_data();
    void longLinesInParts();
    void modelShowsRows();
    void cellsCutLongValues_data();
    void cellsCutLongValues();
    void replayMakesTheCommandsChanges_data();
    void replayMakesTheCommandsChanges();
    void replayStopsWhereARowIsMissing();

private:
    DiscList *m_list = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
};

// A new list and tester for each test function, so no test sees rows or signals left by another.
void TestDiscList::init()
{
    m_list = new DiscList;
    // The QtTest mode turns the tester's findings into failures of the running test.
    m_tester = new QAbstractItemModelTester(m_list,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
        m_list->append(disc(name));
}

// Deletes in reverse order of creation, so the tester goes before the list it watches.
void TestDiscList::cleanup()
{
    delete m_tester;
    delete m_list;
}

void TestDiscList::appendAddsAtTheEnd()
{
    m_list->append(disc(u"D"_s));
    QCOMPARE(titles(*m_list), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    QCOMPARE(m_list->entry(3), disc(u"D"_s));
}

void TestDiscList::replaceChangesOnlyItsRow()
{
    const DiscEntry changed{u" x "_s, u""_s, u"c"_s, u"p"_s, u"  .  .    "_s};
    m_list->replace(1, changed);
    QCOMPARE(m_list->entry(1), changed);
    QCOMPARE(m_list->entry(0), disc(u"A"_s));
    QCOMPARE(m_list->entry(2), disc(u"C"_s));

    // A row that is not there: nothing changes, nothing is reported.
    QSignalSpy reported(m_list, &DiscList::changed);
    m_list->replace(-1, changed);
    m_list->replace(3, changed);
    QCOMPARE(reported.size(), 0);
    QCOMPARE(m_list->count(), 3);
}

void TestDiscList::setTitleInPlace()
{
    // Only the name column takes edits; setData on the type column returns false and leaves the
    // entry as it was.
    QVERIFY(m_list->setData(m_list->index(0, DiscList::NameColumn), u""_s));
    QVERIFY(!m_list->setData(m_list->index(0, DiscList::TypeColumn), u"no"_s));
    DiscEntry expected = disc(u"A"_s);
    expected.name.clear();
    QCOMPARE(m_list->entry(0), expected);
    QCOMPARE(m_list->count(), 3);
}

void TestDiscList::removeTakesOnlyItsRow()
{
    // Both -1 and 3 lie outside the three rows, so neither call may remove anything.
    m_list->remove(-1); // no row: nothing happens
    m_list->remove(3);
    QCOMPARE(m_list->count(), 3);

    m_list->remove(1);
    QCOMPARE(titles(*m_list), (QStringList{u"A"_s, u"C"_s}));
}

// Only a step of -1 or 1 moves a row; other steps, rows at the edge and missing rows leave the
// order as it was. A rowAfter of -1 means the persistent index was never valid.
void TestDiscList::moves_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("by");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("rowAfter");

    QTest::newRow("up from middle") << 1 << -1 << QStringList{u"B"_s, u"A"_s, u"C"_s} << 0;
    // C moves up over B, giving A, C, B, and the selected B now sits at row 1.
    QTest::newRow("up from last") << 2 << -1 << QStringList{u"A"_s, u"C"_s, u"B"_s} << 1;
    QTest::newRow("up on first") << 0 << -1 << QStringList{u"A"_s, u"B"_s, u"C"_s} << 0;
    QTest::newRow("up without a row") << -1 << -1 << QStringList{u"A"_s, u"B"_s, u"C"_s} << -1;
    QTest::newRow("down from first") << 0 << 1 << QStringList{u"B"_s, u"A"_s, u"C"_s} << 1;
    QTest::newRow("down to the end") << 1 << 1 << QStringList{u"A"_s, u"C"_s, u"B"_s} << 2;
    QTest::newRow("down on last") << 2 << 1 << QStringList{u"A"_s, u"B"_s, u"C"_s} << 2;
    QTest::newRow("down past the rows") << 3 << 1 << QStringList{u"A"_s, u"B"_s, u"C"_s} << -1;
    QTest::newRow("by two") << 0 << 2 << QStringList{u"A"_s, u"B"_s, u"C"_s} << 0;
    QTest::newRow("by nothing") << 1 << 0 << QStringList{u"A"_s, u"B"_s, u"C"_s} << 1;
}

void TestDiscList::moves()
{
    QFETCH(int, row);
    QFETCH(int, by);
    QFETCH(QStringList, order);
    QFETCH(int, rowAfter);

    // A view's selection is a persistent index: it follows the moved row.
    const QPersistentModelIndex moved(m_list->index(row, 0));
    QSignalSpy reported(m_list, &DiscList::changed);
    m_list->move(row, by);
    QCOMPARE(titles(*m_list), order);
    // A persistent index made for a row that does not exist stays invalid, which is read here as
    // -1.
    QCOMPARE(moved.isValid() ? moved.row() : -1, rowAfter);
    // A change is reported only when the order differs, so a move that does nothing sends no
    // signal.
    const bool changed = order != QStringList{u"A"_s, u"B"_s, u"C"_s};
    QCOMPARE(reported.size(), changed ? 1 : 0);
    for (int at = 0; at < m_list->count(); ++at)
        QCOMPARE(m_list->entry(at), disc(order[at]));
}

void TestDiscList::upThenDownRestoresOrder()
{
    // C moves up to give A, C, B; moving row 1, now C, down again restores A, B, C.
    m_list->move(2, -1);
    m_list->move(1, 1);
    QCOMPARE(titles(*m_list), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
}

void TestDiscList::clearEmpties()
{
    m_list->clear();
    QCOMPARE(m_list->count(), 0);
    // allLines also checks that the cleared list announces a size of zero.
    QCOMPARE(allLines(*m_list), QString());
}

void TestDiscList::splitsLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("four separators")
        << u"A|B|C|D|E"_s << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
    QTest::newRow("five: date keeps the rest")
        << u"A|B|C|D|E|F"_s << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E|F"_s};
    QTest::newRow("three: no person")
        << u"A|B|C|D"_s << QStringList{u"A"_s, u"B"_s, u"C"_s, u""_s, u"D"_s};
    QTest::newRow("two") << u"A|B|C"_s << QStringList{u"A"_s, u"B"_s, u""_s, u""_s, u"C"_s};
    QTest::newRow("one") << u"A|B"_s << QStringList{u"A"_s, u""_s, u""_s, u""_s, u"B"_s};
    QTest::newRow("none: only a date")
        << u"ABC"_s << QStringList{u""_s, u""_s, u""_s, u""_s, u"ABC"_s};
    QTest::newRow("empty line") << u""_s << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s};
    QTest::newRow("leading separator")
        << u"|B|C|D|E"_s << QStringList{u""_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
    QTest::newRow("empty pieces") << u"||||"_s << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s};
    QTest::newRow("blanks kept") << u" A | B |C|D| E "_s
                                 << QStringList{u" A "_s, u" B "_s, u"C"_s, u"D"_s, u" E "_s};
}

void TestDiscList::splitsLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, values);

    const DiscEntry expected{values[0], values[1], values[2], values[3], values[4]};
    // The line comes twice, the second time with no break after it, so an unbroken last line still
    // counts as a row unless it is empty.
    CollectionFile::readText(line + u"\r\n"_s + line, *m_list);
    QCOMPARE(m_list->count(), line.isEmpty() ? 1 : 2); // a final empty line adds no row
    QCOMPARE(m_list->entry(0), expected);
}

void TestDiscList::linesRoundTrip()
{
    // Gives six rows: "A|B|C|D|E", "x", the empty line between the CR and the CR LF, "|||| ",
    // "A|B|C|D" and "A|B|C|D|E|F". The writer always uses four separators and CR LF, so "x" comes
    // back as "||||x".
    CollectionFile::readText(u"A|B|C|D|E\nx\r\r\n|||| \nA|B|C|D\nA|B|C|D|E|F"_s, *m_list);
    QCOMPARE(m_list->count(), 6);
    QCOMPARE(allLines(*m_list),
             u"A|B|C|D|E\r\n||||x\r\n||||\r\n|||| \r\nA|B|C||D\r\nA|B|C|D|E|F\r\n"_s);

    // Rows read from a file and rows added later live side by side.
    m_list->append(disc(u"N"_s));
    m_list->replace(0, disc(u"O"_s));
    QCOMPARE(m_list->entry(0), disc(u"O"_s));
    // A line without separators holds only a date.
    QCOMPARE(m_list->entry(1).date, u"x"_s);
    QCOMPARE(m_list->entry(6), disc(u"N"_s));
    QCOMPARE(allLines(*m_list),
             u"O|O-type|O-content|O-person|O-date\r\n||||x\r\n||||\r\n|||| \r\n"
             u"A|B|C||D\r\nA|B|C|D|E|F\r\nN|N-type|N-content|N-person|N-date\r\n"_s);
}

void TestDiscList::longLinesInParts_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("letters") << QString(200000, u'Ж');
    // Whatever the parity, no part ends between the halves of a pair.
    for (const QString &lead : {u""_s, u"x"_s})
        QTest::addRow("surrogate pairs after %d", int(lead.size()))
            << lead + u"😀"_s.repeated(100000);
}

void TestDiscList::longLinesInParts()
{
    QFETCH(QString, title);

    // The long title sits between ordinary rows, so the test also sees that the pieces around it
    // join up correctly.
    m_list->append({title, u"T"_s, u"C"_s, u"P"_s, u"D"_s});
    m_list->append(disc(u"E"_s));
    QStringList pieces;
    CollectionFile::writeText(*m_list,
                              [&pieces](QStringView piece) { pieces << piece.toString(); });

    // 200000 letters or 100000 surrogate pairs give the same length; the lead "x" shifts every
    // pair by one unit, so a part boundary meets both halves.
    QCOMPARE(pieces.join(QString()), allLines(*m_list));
    QVERIFY(allLines(*m_list).contains(u"C|C-type|C-content|C-person|C-date\r\n"_s + title +
                                       u"|T|C|P|D\r\nE|"_s));
    for (const QString &piece : std::as_const(pieces)) {
        // The long value is handed over in parts, never as one copy.
        QVERIFY2(piece.size() < title.size(), qPrintable(QString::number(piece.size())));
        QVERIFY(!piece.isEmpty());
        QVERIFY(!piece.back().isHighSurrogate());
    }
}

namespace {

QList<DiscEntry> entries(const DiscList &list)
{
    QList<DiscEntry> result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.entry(row));
    return result;
}

} // namespace

void TestDiscList::replayMakesTheCommandsChanges_data()
{
    // A letter listed more often is picked more often. e, u and v stand for replace and moves; any
    // other letter picked in the inner choice removes a row.
    QTest::addColumn<QString>("mix"); // the commands' letters, as often as they are to come
    QTest::newRow("every command") << u"aaaeettddduvc"_s;
    QTest::newRow("deletes of the first row") << u"0000000a"_s;
    QTest::newRow("moves") << u"uuuvvva"_s;
    QTest::newRow("clears between") << u"aaaaaaaaaac0"_s;
}

void TestDiscList::replayMakesTheCommandsChanges()
{
    QFETCH(QString, mix);
    // A catalogue as read from a file, with lines of every shape.
    const QString text = u"A|B|C|D|E\r\nF|G\r\n\r\nH|I|J|K|L|M\r\n|N|O|P|Q\r\n"_s.repeated(40);
    DiscList commanded;
    CollectionFile::readText(text, commanded);
    QList<DiscChange> changes;
    connect(&commanded, &DiscList::changed, this,
            [&changes](const DiscChange &change) { changes.append(change); });

    // A fixed seed makes the same sequence of commands on every run.
    QRandomGenerator random(1234);
    for (int i = 0; i < 3000; ++i) {
        const int count = commanded.count();
        // On an empty list the row is -1, so commands also meet a row that is not there.
        const int row = count > 0 ? random.bounded(count) : -1;
        // The title holds a separator, so the changes must carry values as they are, not as split
        // text.
        const DiscEntry disc{u"t%1|x"_s.arg(i), u"T"_s, u"C"_s, u"P%1"_s.arg(i), u"D"_s};
        switch (mix[random.bounded(int(mix.size()))].unicode()) {
        case u'a':
            commanded.append(disc);
            break;
        case u'c':
            commanded.clear();
            break;
        case u't':
            commanded.setTitle(row, u"title %1"_s.arg(i));
            break;
        default: {
            // With 0 in the mix, at is 0 for a non-empty list and -1 for an empty one, so
            // "0000000a" keeps deleting the first row.
            const int at = mix.contains(u'0') ? std::min(row, 0) : row;
            switch (mix[random.bounded(int(mix.size()))].unicode()) {
            case u'e':
                commanded.replace(at, disc);
                break;
            case u'u':
                commanded.move(at, -1);
                break;
            case u'v':
                commanded.move(at, 1);
                break;
            default:
                commanded.remove(at);
            }
        }
        }
    }

    DiscList replayed;
    CollectionFile::readText(text, replayed);
    // Replay returns how many changes it made; both lists start from the same text, so every
    // change must apply.
    QCOMPARE(replayed.replay(changes), changes.size());
    QCOMPARE(replayed.count(), commanded.count());
    QVERIFY(entries(replayed) == entries(commanded));
    // And the list goes on as any other.
    replayed.append({u"Z"_s, {}, {}, {}, {}});
    QCOMPARE(replayed.entry(replayed.count() - 1).name, u"Z"_s);
}

void TestDiscList::replayStopsWhereARowIsMissing()
{
    // Five rows: the second change's row is gone after the first.
    const QList<DiscChange> changes{{DiscChange::Delete, 4, {}},
                                    {DiscChange::MoveDown, 3, {}},
                                    {DiscChange::Append, -1, disc(u"N"_s)}};
    CollectionFile::readText(u"A\r\nB\r\nC\r\nD\r\nE"_s, *m_list);
    QCOMPARE(m_list->replay(changes), 1);
    // The five lines have no separator, so each is a date with an empty title; D stays at row 3
    // because the move was not made.
    QCOMPARE(titles(*m_list), (QStringList{{}, {}, {}, {}}));
    QCOMPARE(m_list->entry(3).date, u"D"_s);

    int heard = 0;
    QList<DiscChange> many(10000, {DiscChange::Append, -1, disc(u"M"_s)});
    // The callback hears how many changes were made so far; the four rows left plus 10000 appends
    // give 10004.
    QCOMPARE(m_list->replay(many, [&heard](qsizetype made) { heard = int(made); }), 10000);
    QVERIFY(heard > 0 && heard <= 10000);
    QCOMPARE(m_list->count(), 10004);
}

void TestDiscList::modelShowsRows()
{
    QCOMPARE(m_list->rowCount(), 3);
    QCOMPARE(m_list->columnCount(), 5);
    QCOMPARE(m_list->data(m_list->index(1, DiscList::PeopleColumn)), QVariant(u"B-person"_s));
    QVERIFY(m_list->flags(m_list->index(0, 0)) & Qt::ItemIsEditable);
    // Matches setData: the name column is editable and the type column is not.
    QVERIFY(!(m_list->flags(m_list->index(0, 1)) & Qt::ItemIsEditable));
}

void TestDiscList::cellsCutLongValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    // ShownChars is the most code units a cell displays; a longer value is cut to that and gets an
    // ellipsis.
    const qsizetype most = DiscList::ShownChars;
    const QString full(most, u'Ж');
    QTest::newRow("short") << u" A "_s << u" A "_s;
    QTest::newRow("as long as a cell shows") << full << full;
    QTest::newRow("one more") << full + u'Я' << full + u'…';
    QTest::newRow("megabytes") << QString(5000000, u'Ж') << full + u'…';
    // The cut never leaves half a character behind.
    const QString pairAtCut = QString(most - 1, u'Ж') + u"😀"_s + u"x"_s;
    // The pair would take units most-1 and most, so the cut falls before it and only most-1
    // letters remain.
    QTest::newRow("pair across the cut") << pairAtCut << QString(most - 1, u'Ж') + u'…';
    const QString pairBeforeCut = QString(most - 2, u'Ж') + u"😀"_s + u"x"_s;
    // Here the pair fills units most-2 and most-1, so it fits whole before the cut.
    QTest::newRow("pair before the cut") << pairBeforeCut << pairBeforeCut.first(most) + u'…';
}

void TestDiscList::cellsCutLongValues()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);

    // Both the name and the date column cut what they display but give the full value for editing,
    // and the stored entry keeps it unchanged.
    for (const int column : {int(DiscList::NameColumn), int(DiscList::DateColumn)}) {
        DiscEntry entry = disc(u"B"_s);
        (column == DiscList::NameColumn ? entry.name : entry.date) = value;
        m_list->replace(1, entry);
        const QModelIndex cell = m_list->index(1, column);
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
        // Editing and the file get the value whole.
        QCOMPARE(cell.data(Qt::EditRole).toString(), value);
        QCOMPARE(m_list->entry(1), entry);
    }
}

QTEST_GUILESS_MAIN(TestDiscList)
#include "tst_disclist.moc"
