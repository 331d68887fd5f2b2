#include "CollectionFile.h"
#include "DiscList.h"
#include "FileError.h"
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
    void unreadableFileEmptiesList();
    void failedSaveKeepsOldFile();

private:
    QString path() const { return m_dir->filePath(u"Collection.dat"_s); }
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
}

void TestCollectionFile::rewritesAsAnsi()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, rows);
    QFETCH(QByteArray, written);

    writeFile(path(), stored);
    DiscList list;
    list.append({u"gone"_s, {}, {}, {}, {}});
    list.setSelectedIndex(0);
    QVERIFY(CollectionFile::load(path(), list));
    QCOMPARE(list.count(), rows);
    QCOMPARE(list.selectedIndex(), -1);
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

void TestCollectionFile::unreadableFileEmptiesList()
{
    QVERIFY(QDir(m_dir->path()).mkdir(u"Collection.dat"_s));
    DiscList list;
    list.append({u"A"_s, {}, {}, {}, {}});
    QVERIFY_THROWS_EXCEPTION(FileError, CollectionFile::load(path(), list));
    QCOMPARE(list.count(), 0);
}

void TestCollectionFile::failedSaveKeepsOldFile()
{
    // A folder in the file's place cannot be replaced by a file.
    QVERIFY(QDir(m_dir->path()).mkpath(u"Collection.dat/inside"_s));
    DiscList list;
    list.append({u"A"_s, {}, {}, {}, {}});
    QVERIFY_THROWS_EXCEPTION(FileError, CollectionFile::save(path(), list));
    QVERIFY(QFileInfo(path() + u"/inside"_s).isDir());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{u"Collection.dat"_s}); // no temporary file left behind
}

QTEST_GUILESS_MAIN(TestCollectionFile)
#include "tst_collectionfile.moc"
