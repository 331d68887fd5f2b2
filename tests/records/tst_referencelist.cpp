/*
 * Tests ReferenceList against files in a fresh temporary folder: writing default lists, leaving
 * existing files alone, writing a list back in the encoding it was read in, keeping that encoding
 * when a file is missing or unreadable, and undoing a cut-short in-place write at read time.
 * QtTest calls init before every test function, so each test gets a new QTemporaryDir and no file
 * carries over between tests. initTestCase isolates the user folders once, before any test runs.
 */
#include "DataFiles.h"
#include "FileError.h"
#include "ReferenceList.h"
#include "RescueCopy.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using TestSupport::cp1251;
using TestSupport::readFile;
using TestSupport::writeFile;

class TestReferenceList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void writesDefaults();
    void keepsExistingFiles();
    void writesBackInEncodingRead_data();
    void writesBackInEncodingRead();
    void missingFileKeepsEncoding();
    void unreadableFileChangesNothing();
    void cutInPlaceWriteIsUndoneAtRead();

private:
    // Ends in a slash, the form the tests pass to the ReferenceList constructor.
    QString folder() const { return m_dir->path() + u'/'; }
    QString file(QStringView name) const { return m_dir->filePath(name.toString()); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestReferenceList::initTestCase()
{
    TestSupport::isolateUserFolders();
}

void TestReferenceList::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestReferenceList::writesDefaults()
{
    ReferenceList list(folder());
    list.ensureListDefaults(ListKind::Types);
    list.ensureListDefaults(ListKind::Content);
    list.ensureListDefaults(ListKind::People);

    // The sizes pin the exact bytes: 6 + 7 + 7 + 8 + 10 for the five lines with their CRLFs gives
    // 38.
    const QByteArray types = "CD-R\r\nCD-RW\r\nDVD-R\r\nDVD-RW\r\nBlue-Ray\r\n";
    QCOMPARE(types.size(), 38);
    QCOMPARE(readFile(file(DataFiles::kTypes)), types);
    // Windows-1251 takes one byte per letter, so the six lines give 8 + 8 + 12 + 6 + 6 + 8 = 48
    // bytes.
    const QByteArray content =
        cp1251(u"Музыка\r\nФильмы\r\nФотографии\r\nИгры\r\nСофт\r\nПрочее\r\n"_s);
    QCOMPARE(content.size(), 48);
    QCOMPARE(readFile(file(DataFiles::kContent)), content);
    // The People list gets no default file, and ensuring defaults loads nothing, so no encoding is
    // remembered.
    QVERIFY(!QFile::exists(file(DataFiles::kPeople)));
    QVERIFY(list.entries().isEmpty());
    QVERIFY(!list.rememberedEncoding());
}

void TestReferenceList::keepsExistingFiles()
{
    writeFile(file(DataFiles::kTypes), "");
    writeFile(file(DataFiles::kContent), "Mine\r\n");
    ReferenceList list(folder());
    list.ensureListDefaults(ListKind::Types);
    list.ensureListDefaults(ListKind::Content);
    QCOMPARE(readFile(file(DataFiles::kTypes)), QByteArray());
    QCOMPARE(readFile(file(DataFiles::kContent)), "Mine\r\n"_ba);
}

void TestReferenceList::writesBackInEncodingRead_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("cleared");

    // Lone LF and CR are written back as CRLF, blanks inside lines are kept, and a final break is
    // added. Cleared, an ANSI list is zero bytes, while the Unicode rows keep only their mark.
    QTest::newRow("ansi") << cp1251(u"Иван\nИван\r  Пётр "_s)
                          << cp1251(u"Иван\r\nИван\r\n  Пётр \r\n"_s) << QByteArray();
    QTest::newRow("utf-8") << "\xEF\xBB\xBF"_ba + u"Иван\r\n\r\nЁ"_s.toUtf8()
                           << "\xEF\xBB\xBF"_ba + u"Иван\r\n\r\nЁ\r\n"_s.toUtf8()
                           << "\xEF\xBB\xBF"_ba;
    QTest::newRow("utf-16le") << QByteArray::fromHex("fffe41000a004200")
                              << QByteArray::fromHex("fffe41000d000a0042000d000a00")
                              << "\xFF\xFE"_ba;
    QTest::newRow("utf-16be") << QByteArray::fromHex("feff0041")
                              << QByteArray::fromHex("feff0041000d000a") << "\xFE\xFF"_ba;
}

void TestReferenceList::writesBackInEncodingRead()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, cleared);

    const QString path = file(DataFiles::kPeople);
    writeFile(path, stored);
    ReferenceList list(folder());
    list.loadList(ListKind::People);
    list.saveList(ListKind::People);
    QCOMPARE(readFile(path), written);
    list.clear();
    list.saveList(ListKind::People);
    QCOMPARE(readFile(path), cleared);
}

void TestReferenceList::missingFileKeepsEncoding()
{
    writeFile(file(DataFiles::kTypes), "\xEF\xBB\xBF"_ba + "CD\r\n");
    ReferenceList list(folder());
    list.saveList(ListKind::Content); // nothing read yet: ANSI
    QCOMPARE(readFile(file(DataFiles::kContent)), QByteArray());

    list.loadList(ListKind::Types);
    QCOMPARE(list.entries(), QStringList{u"CD"_s});
    list.loadList(ListKind::People); // missing: empty, encoding stays UTF-8
    QVERIFY(list.entries().isEmpty());
    QVERIFY(!QFile::exists(file(DataFiles::kPeople)));
    list.append(u"Анна"_s);
    list.saveList(ListKind::People);
    QCOMPARE(readFile(file(DataFiles::kPeople)), "\xEF\xBB\xBF"_ba + u"Анна\r\n"_s.toUtf8());
}

void TestReferenceList::unreadableFileChangesNothing()
{
    // A file holding only the UTF-16LE mark loads as an empty list but still sets the remembered
    // encoding.
    writeFile(file(DataFiles::kTypes), "\xFF\xFE"_ba);
    ReferenceList list(folder());
    list.loadList(ListKind::Types);
    list.append(u"kept"_s);
    // A folder under the Content file's name makes the load throw.
    QVERIFY(QDir(m_dir->path()).mkdir(DataFiles::kContent.toString()));
    QVERIFY_THROWS_EXCEPTION(FileError, list.loadList(ListKind::Content));
    // The failed load left the appended entry and the earlier encoding as they were.
    QCOMPARE(list.entries(), QStringList{u"kept"_s});
    QCOMPARE(list.rememberedEncoding(), std::optional(TextEncoding::Utf16LE));
    QVERIFY_THROWS_EXCEPTION(FileError, list.saveList(ListKind::Content));
}

void TestReferenceList::cutInPlaceWriteIsUndoneAtRead()
{
    // What a kill leaves of an in-place write of "Ivan, Olga, Petr" over
    // "Anna, Ivan": the part beyond the old end written, the old bytes aside.
    const QString path = file(DataFiles::kPeople);
    // The old bytes are 12 and the next ones 18, so next.mid(12) is "Petr\r\n". The file then
    // holds "Anna\r\nIvan\r\nPetr\r\n", the rescue copy beside it.
    const QByteArray old = "Anna\r\nIvan\r\n";
    const QByteArray next = "Ivan\r\nOlga\r\nPetr\r\n";
    RescueCopy::make(path, old, next);
    const QString backup = RescueCopy::pathFor(path);
    writeFile(path, old + next.mid(old.size()));

    ReferenceList list(folder());
    list.loadList(ListKind::People);
    // Reading restored the old 12 bytes from the rescue copy, cutting off the written tail, and
    // removed the copy.
    QCOMPARE(list.entries(), (QStringList{u"Anna"_s, u"Ivan"_s}));
    QCOMPARE(readFile(path), old);
    QVERIFY(!QFile::exists(backup));
}

QTEST_GUILESS_MAIN(TestReferenceList)
#include "tst_referencelist.moc"
