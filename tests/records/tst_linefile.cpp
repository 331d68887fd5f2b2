#include "FileError.h"
#include "LineFile.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using TestSupport::cp1251;

Q_DECLARE_METATYPE(TextEncoding)

class TestLineFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesLines_data();
    void decodesLines();
    void encodesLines_data();
    void encodesLines();
    void readErrors();
    void writeErrors();
};

void TestLineFile::decodesLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<TextEncoding>("encoding");

    const auto ansi = TextEncoding::Ansi;
    QTest::newRow("empty file") << QByteArray() << QStringList() << ansi;
    QTest::newRow("crlf") << "A\r\nB\r\n"_ba << QStringList{u"A"_s, u"B"_s} << ansi;
    QTest::newRow("lone lf and cr") << "A\nB\rC"_ba << QStringList{u"A"_s, u"B"_s, u"C"_s} << ansi;
    QTest::newRow("no final break") << "A\r\nB"_ba << QStringList{u"A"_s, u"B"_s} << ansi;
    QTest::newRow("blank lines kept")
        << "\r\nA\r\n\r\n"_ba << QStringList{u""_s, u"A"_s, u""_s} << ansi;
    QTest::newRow("cr then crlf") << "A\r\r\n"_ba << QStringList{u"A"_s, u""_s} << ansi;
    QTest::newRow("lf cr is two breaks")
        << "A\n\rB"_ba << QStringList{u"A"_s, u""_s, u"B"_s} << ansi;
    QTest::newRow("blanks kept") << "  A \r\n"_ba << QStringList{u"  A "_s} << ansi;
    QTest::newRow("nul ends the text")
        << QByteArray("A\r\nB\0C\r\nD", 9) << QStringList{u"A"_s, u"B"_s} << ansi;
    QTest::newRow("cp1251") << cp1251(u"Музыка\r\nИгры\r\n"_s)
                            << QStringList{u"Музыка"_s, u"Игры"_s} << ansi;
    QTest::newRow("utf-8 mark") << "\xEF\xBB\xBF"_ba + u"Фото\r\nA"_s.toUtf8()
                                << QStringList{u"Фото"_s, u"A"_s} << TextEncoding::Utf8;
    QTest::newRow("utf-8 mark only") << "\xEF\xBB\xBF"_ba << QStringList() << TextEncoding::Utf8;
    QTest::newRow("utf-16le") << QByteArray::fromHex("fffe41000d000a0012040a00")
                              << QStringList{u"A"_s, u"В"_s} << TextEncoding::Utf16LE;
    QTest::newRow("utf-16be") << QByteArray::fromHex("feff00410000004200") << QStringList{u"A"_s}
                              << TextEncoding::Utf16BE;
    QTest::newRow("invalid utf-8 after mark")
        << QByteArray::fromHex("efbbbf41ff0d0a42") << QStringList{u"A\uFFFD"_s, u"B"_s}
        << TextEncoding::Utf8;
    QTest::newRow("odd utf-16") << QByteArray::fromHex("fffe410042") << QStringList{u"A\uFFFD"_s}
                                << TextEncoding::Utf16LE;
    QTest::newRow("a second mark is text") << "\xEF\xBB\xBF\xEF\xBB\xBF"
                                              "A"_ba
                                           << QStringList{u"\uFEFFA"_s} << TextEncoding::Utf8;
    QTest::newRow("marks only at the start")
        << "A\xEF\xBB\xBF"_ba << QStringList{u"A\u043F\u00BB\u0457"_s} << ansi;
}

void TestLineFile::decodesLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(TextEncoding, encoding);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.dat"_s);
    TestSupport::writeFile(path, bytes);
    const LineFile::Text file = LineFile::read(path);
    QCOMPARE(LineFile::splitLines(file.text), lines);
    QCOMPARE(file.encoding, encoding);
}

void TestLineFile::encodesLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ansi") << QStringList{u"Фото"_s, u""_s, u" x "_s} << TextEncoding::Ansi
                          << cp1251(u"Фото\r\n\r\n x \r\n"_s);
    QTest::newRow("ansi empty") << QStringList() << TextEncoding::Ansi << QByteArray();
    QTest::newRow("utf-8 empty") << QStringList() << TextEncoding::Utf8 << "\xEF\xBB\xBF"_ba;
    QTest::newRow("utf-8") << QStringList{u"Ё"_s} << TextEncoding::Utf8
                           << "\xEF\xBB\xBF"_ba + u"Ё\r\n"_s.toUtf8();
    QTest::newRow("utf-16le") << QStringList{u"A"_s} << TextEncoding::Utf16LE
                              << QByteArray::fromHex("fffe41000d000a00");
    QTest::newRow("utf-16be") << QStringList{u"A"_s} << TextEncoding::Utf16BE
                              << QByteArray::fromHex("feff0041000d000a");
    // Characters the code page lacks would be lost: UTF-8 with its mark instead.
    QTest::newRow("ansi falls back to utf-8")
        << QStringList{u"Ёж"_s, u"日本"_s} << TextEncoding::Ansi
        << "\xEF\xBB\xBF"_ba + u"Ёж\r\n日本\r\n"_s.toUtf8();
}

void TestLineFile::encodesLines()
{
    QFETCH(QStringList, lines);
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.dat"_s);
    TestSupport::writeFile(path, "old contents");
    LineFile::write(path, lines, encoding);
    QCOMPARE(TestSupport::readFile(path), bytes);
    QCOMPARE(LineFile::splitLines(LineFile::read(path).text), lines);
}

void TestLineFile::readErrors()
{
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(FileError, LineFile::read(dir.path()));
    QVERIFY_THROWS_EXCEPTION(FileError, LineFile::read(dir.filePath(u"missing.dat"_s)));
}

void TestLineFile::writeErrors()
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(u"file"_s);
    TestSupport::writeFile(notAFolder, "x");
    try {
        LineFile::write(notAFolder + u"/list.dat"_s, {u"A"_s}, TextEncoding::Ansi);
        QFAIL("no error");
    } catch (const FileError &error) {
        QVERIFY2(error.message().contains(u"list.dat"_s), qPrintable(error.message()));
    }
    QCOMPARE(TestSupport::readFile(notAFolder), "x"_ba);
}

QTEST_GUILESS_MAIN(TestLineFile)
#include "tst_linefile.moc"
