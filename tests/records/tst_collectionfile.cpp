#include "CollectionFile.h"
#include "DataFiles.h"
#include "DiscList.h"
#include "FileError.h"
#include "LineDecoder.h"
#include "LineFile.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using TestSupport::cp1251;
using TestSupport::readFile;
using TestSupport::writeFile;

class TestCollectionFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void missingFileLeavesList();
    void rewritesAsAnsi_data();
    void rewritesAsAnsi();
    void keepsCharactersOutsideCodePage();
    void largeCatalogueRoundTrip_data();
    void largeCatalogueRoundTrip();
    void readsInAnyPieces_data();
    void readsInAnyPieces();
    void unreadableFileEmptiesList();
    void failedSaveKeepsOldFile();

private:
    QString path() const { return m_dir->filePath(DataFiles::kCatalogue.toString()); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCollectionFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestCollectionFile::missingFileLeavesList()
{
    DiscList list;
    list.append({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s});
    QVERIFY(!CollectionFile::load(path(), list));
    QCOMPARE(list.count(), 1);
    QVERIFY(!QFile::exists(path()));

    list.clear();
    CollectionFile::save(path(), list);
    QCOMPARE(readFile(path()), QByteArray()); // an empty list is a 0-byte file
}

void TestCollectionFile::rewritesAsAnsi_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("written");

    const QByteArray ansi = cp1251(u"Фильм|DVD-R|Фильмы|Иван|01.02.2024\r\n"_s);
    QTest::newRow("ansi") << ansi << 1 << ansi;
    QTest::newRow("utf-8 mark dropped")
        << "\xEF\xBB\xBF"_ba + u"Фильм|DVD-R|Фильмы|Иван|01.02.2024"_s.toUtf8() << 1 << ansi;
    QTest::newRow("lone lf and cr")
        << "A|B|C|D|E\nF|G|H|I|J\rK"_ba << 3 << "A|B|C|D|E\r\nF|G|H|I|J\r\n||||K\r\n"_ba;
    QTest::newRow("empty file") << QByteArray() << 0 << QByteArray();
    QTest::newRow("empty line is a row") << "\r\n"_ba << 1 << "||||\r\n"_ba;
    QTest::newRow("blanks kept") << " A |B|C|D| E \r\n"_ba << 1 << " A |B|C|D| E \r\n"_ba;
    QTest::newRow("separators normalised") << "A|B|C|D\r\n"_ba << 1 << "A|B|C||D\r\n"_ba;
    // A damaged byte costs only itself: the line is written as it was.
    const QByteArray damaged = "\xEF\xBB\xBF"_ba + u"Björk"_s.toUtf8() + "\xFF|DVD-R|"_ba +
                               u"Фильмы|Пётр|\r\nA|B|C|D|E\r\n"_s.toUtf8();
    QTest::newRow("a damaged byte in a utf-8 line") << damaged << 2 << damaged;
    const QByteArray cut = "\xEF\xBB\xBF"_ba + u"Björk|DVD-R|Фильмы||Пё"_s.toUtf8() + "\xD1"_ba;
    QTest::newRow("a utf-8 line cut inside a letter") << cut << 1 << cut + "\r\n"_ba;
    QTest::newRow("a damaged byte in utf-8 without mark")
        << damaged.sliced(3) << 2 << damaged;
}

void TestCollectionFile::rewritesAsAnsi()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, rows);
    QFETCH(QByteArray, written);

    writeFile(path(), stored);
    DiscList list;
    list.append({u"gone"_s, {}, {}, {}, {}});
    QVERIFY(CollectionFile::load(path(), list));
    QCOMPARE(list.count(), rows);
    CollectionFile::save(path(), list);
    QCOMPARE(readFile(path()), written);
}

void TestCollectionFile::keepsCharactersOutsideCodePage()
{
    DiscList list;
    const DiscEntry entry{u"Ёлка €"_s, u"CD"_s, u"日本"_s, u"Zoë"_s, u"  .  .    "_s};
    list.append(entry);
    CollectionFile::save(path(), list);
    QVERIFY(readFile(path()).startsWith("\xEF\xBB\xBF"));

    DiscList reread;
    QVERIFY(CollectionFile::load(path(), reread));
    QCOMPARE(reread.count(), 1);
    QCOMPARE(reread.entry(0), entry);
}

void TestCollectionFile::largeCatalogueRoundTrip_data()
{
    QTest::addColumn<QString>("longTitle");
    QTest::addColumn<QString>("lastTitle");
    QTest::addColumn<QByteArray>("start");
    const QString letters(100000, u'Ж');
    QTest::newRow("all in the code page") << letters << u"Конец"_s << QByteArray("Row 0|");
    // The character that does not fit comes after many pieces were encoded.
    QTest::newRow("falls back at the end")
        << letters << u"終"_s << QByteArray("\xEF\xBB\xBFRow 0|");
    // The long line is encoded in parts: none may part a surrogate pair, at
    // either parity.
    for (const QString &lead : {u""_s, u"x"_s}) {
        QTest::addRow("surrogate pairs after %d", int(lead.size()))
            << lead + u"😀"_s.repeated(50000) << u"Конец"_s << QByteArray("\xEF\xBB\xBFRow 0|");
    }
}

void TestCollectionFile::largeCatalogueRoundTrip()
{
    QFETCH(QString, longTitle);
    QFETCH(QString, lastTitle);
    QFETCH(QByteArray, start);

    // Many lines, a line longer than any piece the writer encodes at once,
    // and a last line that decides the encoding.
    DiscList list;
    for (int i = 0; i < 5000; ++i)
        list.append({u"Row %1"_s.arg(i), u"CD-R"_s, u"Музыка"_s, u"Анна"_s, u"01.02.2026"_s});
    list.append({longTitle, {}, {}, {}, {}});
    list.append({lastTitle, {}, {}, {}, {}});
    CollectionFile::save(path(), list);
    QVERIFY(readFile(path()).startsWith(start));

    DiscList reread;
    QVERIFY(CollectionFile::load(path(), reread));
    QCOMPARE(reread.count(), list.count());
    for (int row : {0, 4999, 5000, 5001})
        QCOMPARE(reread.entry(row), list.entry(row));
}

namespace {

// The splitting rule as stated, line by line: the pieces before the first
// four "|" are title, type, content and person as far as there are
// separators, the rest of the line is the date.
QList<DiscEntry> entriesByTheRule(const QString &text)
{
    QList<DiscEntry> entries;
    for (const QString &line : LineFile::splitLines(text)) {
        const QStringList pieces = line.split(u'|');
        const qsizetype taken = std::min<qsizetype>(pieces.size() - 1, 4);
        QStringList values(5);
        for (qsizetype i = 0; i < taken; ++i)
            values[i] = pieces[i];
        values[4] = pieces.mid(taken).join(u'|');
        entries.append({values[0], values[1], values[2], values[3], values[4]});
    }
    return entries;
}

QList<DiscEntry> entriesOf(const DiscList &list)
{
    QList<DiscEntry> entries;
    for (int row = 0; row < list.count(); ++row)
        entries.append(list.entry(row));
    return entries;
}

} // namespace

void TestCollectionFile::readsInAnyPieces_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QString catalogue;
    for (int i = 0; i < 6000; ++i)
        catalogue += u"Фильм №%1|DVD-R|Фильмы|Иван Петров|%2.02.2026\r\n"_s.arg(i).arg(i % 28);
    QTest::newRow("catalogue") << cp1251(catalogue);
    // Every shape of line, many times over: separators from none to six,
    // empty lines, lone CRs and LFs, an LF before a CR, no break at the end.
    const QString shapes =
        u"A|B|C|D|E\\r\\nA|B|C|D\\n|||| \\rA\\n\\r\\r\\n|B|C|D|E|F\\r\\nA|B\\r\\n"_s
            .replace(u"\\r"_s, u"\r"_s)
            .replace(u"\\n"_s, u"\n"_s);
    QTest::newRow("every shape") << (shapes.repeated(8000) + u"Z|Y"_s).toLatin1();
    // Lines of 29 bytes with no other place to end a piece than their breaks:
    // the first piece ends between a CR and its LF.
    QTest::newRow("a piece ends inside a CR LF")
        << cp1251(u"ЖЖЖЖЖ|ЖЖЖЖЖ|ЖЖЖЖЖ|ЖЖЖЖЖ|ЖЖЖ\r\n"_s.repeated(3000));
    QTest::newRow("utf-8 with mark") << "\xEF\xBB\xBF"_ba + catalogue.toUtf8();
}

void TestCollectionFile::readsInAnyPieces()
{
    QFETCH(QByteArray, bytes);
    const QList<DiscEntry> expected = entriesByTheRule(LineFile::decode(bytes));

    // From the file, in one pass over its bytes.
    writeFile(path(), bytes);
    DiscList list;
    QVERIFY(CollectionFile::load(path(), list));
    QCOMPARE(list.count(), expected.size());
    QVERIFY(entriesOf(list) == expected);

    // Bytes that come in odd amounts, more than was expected: the text moves
    // to larger storage while its rows are split.
    for (const qsizetype amount : {1, 7, 4096, 100000}) {
        CollectionFile::LineSplitter rows(0);
        LineDecoder decoder(0, &rows);
        for (qsizetype at = 0; at < bytes.size(); at += amount)
            decoder.add(QByteArrayView(bytes).sliced(at, std::min(amount, bytes.size() - at)));
        decoder.finish();
        DiscList pieced;
        rows.finish(decoder.takeText(), pieced);
        QVERIFY2(entriesOf(pieced) == expected, qPrintable(u"in amounts of %1"_s.arg(amount)));
    }
}

void TestCollectionFile::unreadableFileEmptiesList()
{
    QVERIFY(QDir(m_dir->path()).mkdir(DataFiles::kCatalogue.toString()));
    DiscList list;
    list.append({u"A"_s, {}, {}, {}, {}});
    QVERIFY_THROWS_EXCEPTION(FileError, CollectionFile::load(path(), list));
    QCOMPARE(list.count(), 0);
}

void TestCollectionFile::failedSaveKeepsOldFile()
{
    // A folder in the file's place cannot be replaced by a file.
    QVERIFY(QDir(m_dir->path()).mkpath(u"%1/inside"_s.arg(DataFiles::kCatalogue)));
    DiscList list;
    list.append({u"A"_s, {}, {}, {}, {}});
    QVERIFY_THROWS_EXCEPTION(FileError, CollectionFile::save(path(), list));
    QVERIFY(QFileInfo(path() + u"/inside"_s).isDir());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{DataFiles::kCatalogue.toString()}); // no temporary file left behind
}

QTEST_GUILESS_MAIN(TestCollectionFile)
#include "tst_collectionfile.moc"
