#include "DataFiles.h"
#include "FileError.h"
#include "LineFile.h"
#include "NonRegularFiles.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;
using TestSupport::cp1251;

Q_DECLARE_METATYPE(TextEncoding)

namespace {

// The text a damaged byte of a UTF-8 line is read as.
QString damaged(uchar byte)
{
    return QString(QChar(char16_t(kDamagedByte + byte)));
}

} // namespace

class TestLineFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesLines_data();
    void decodesLines();
    void decodesLargeFilesInPieces_data();
    void decodesLargeFilesInPieces();
    void encodesLines_data();
    void encodesLines();
    void ansiLosesNoCharacter();
    void aDamagedLineWithoutLettersChangesNoOther();
    void sparseFileReadsAsItsBytes();
    void readErrors();
    void writeErrors();
    void specialFilesAreLeftAlone_data();
    void specialFilesAreLeftAlone();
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
    // A stray NUL (a damaged copy) costs nothing but itself.
    QTest::newRow("nul dropped") << QByteArray("A\r\nB\0C\r\nD", 9)
                                 << QStringList{u"A"_s, u"BC"_s, u"D"_s} << ansi;
    QTest::newRow("nul first") << QByteArray("\0A|B\r\nC", 8) << QStringList{u"A|B"_s, u"C"_s}
                               << ansi;
    QTest::newRow("utf-16 nul dropped") << QByteArray::fromHex("fffe4100000042000a004300")
                                        << QStringList{u"AB"_s, u"C"_s} << TextEncoding::Utf16LE;
    QTest::newRow("cp1251") << QByteArray::fromHex("ccf3e7fbeae00d0ac8e3f0fb0d0a")
                            << QStringList{u"Музыка"_s, u"Игры"_s} << ansi;
    QTest::newRow("utf-8 mark") << "\xEF\xBB\xBF"_ba + u"Фото\r\nA"_s.toUtf8()
                                << QStringList{u"Фото"_s, u"A"_s} << TextEncoding::Utf8;
    QTest::newRow("utf-8 mark only") << "\xEF\xBB\xBF"_ba << QStringList() << TextEncoding::Utf8;
    QTest::newRow("utf-16le") << QByteArray::fromHex("fffe41000d000a0012040a00")
                              << QStringList{u"A"_s, u"В"_s} << TextEncoding::Utf16LE;
    QTest::newRow("utf-16be") << QByteArray::fromHex("feff00410000004200") << QStringList{u"AB"_s}
                              << TextEncoding::Utf16BE;
    // A line an older program wrote in the code page into a UTF-8 file keeps
    // its letters: no byte becomes a replacement character.
    QTest::newRow("code page line in utf-8") << QByteArray::fromHex("efbbbf41ff0d0a42")
                                             << QStringList{u"Aя"_s, u"B"_s} << TextEncoding::Utf8;
    QTest::newRow("code page line between utf-8 lines")
        << "\xEF\xBB\xBF"_ba + u"Фото\r\n"_s.toUtf8() + cp1251(u"Старый"_s) + "\r\n"_ba +
               u"Ёж"_s.toUtf8()
        << QStringList{u"Фото"_s, u"Старый"_s, u"Ёж"_s} << TextEncoding::Utf8;
    // A stray byte, or a letter cut off at the end, costs only itself: the
    // rest of the line stays UTF-8, and the byte is kept as it was.
    QTest::newRow("a damaged byte in a utf-8 line")
        << "\xEF\xBB\xBF"_ba + u"Björk"_s.toUtf8() + "\xFF|"_ba + u"Фильмы|Пётр\r\nB"_s.toUtf8()
        << QStringList{u"Björk"_s + damaged(0xFF) + u"|Фильмы|Пётр"_s, u"B"_s}
        << TextEncoding::Utf8;
    QTest::newRow("a utf-8 line cut inside a letter")
        << "\xEF\xBB\xBF"_ba + u"Фото\r\nПё"_s.toUtf8() + "\xD1"_ba
        << QStringList{u"Фото"_s, u"Пё"_s + damaged(0xD1)} << TextEncoding::Utf8;
    QTest::newRow("utf-8 without mark, a damaged byte later")
        << u"Фото\r\nÖlä"_s.toUtf8() + "\xFF"_ba
        << QStringList{u"Фото"_s, u"Ölä"_s + damaged(0xFF)} << TextEncoding::Utf8NoMark;
    QTest::newRow("utf-8 without mark, a damaged byte in its first line")
        << u"Фильм"_s.toUtf8() + "\xFF"_ba + u"ы|Пётр\r\nA"_s.toUtf8()
        << QStringList{u"Фильм"_s + damaged(0xFF) + u"ы|Пётр"_s, u"A"_s}
        << TextEncoding::Utf8NoMark;
    // NULs (a damaged copy) are dropped before the bytes are judged: the
    // letter they split is whole, and bytes they kept apart are judged
    // together, as they will be written back.
    QTest::newRow("a nul inside a utf-8 letter")
        << "\xEF\xBB\xBF\xD0\x00\x9F\xD1\x91\r\n"_ba << QStringList{u"Пё"_s}
        << TextEncoding::Utf8;
    QTest::newRow("nuls between damaged bytes")
        << "\xEF\xBB\xBF\xD0\x9F\xD1\x91\xEF\x00\xBF\x00\xBB"_ba
        << QStringList{u"Пё\uFFFB"_s} << TextEncoding::Utf8;
    // Half a character at the end is no text, not a replacement character.
    QTest::newRow("odd utf-16le") << QByteArray::fromHex("fffe410042") << QStringList{u"A"_s}
                                  << TextEncoding::Utf16LE;
    QTest::newRow("odd utf-16be") << QByteArray::fromHex("feff00410d") << QStringList{u"A"_s}
                                  << TextEncoding::Utf16BE;
    // Found by the fuzzer: half a surrogate pair, which no encoding writes back.
    QTest::newRow("lone low surrogate") << QByteArray::fromHex("fffe41df0d000a00")
                                        << QStringList{u"\uFFFD"_s} << TextEncoding::Utf16LE;
    QTest::newRow("lone high surrogate before a letter")
        << QByteArray::fromHex("feffd8000041") << QStringList{u"\uFFFDA"_s}
        << TextEncoding::Utf16BE;
    QTest::newRow("surrogate pair kept") << QByteArray::fromHex("fffe3dd800de")
                                         << QStringList{u"\U0001F600"_s} << TextEncoding::Utf16LE;
    QTest::newRow("mark and half a character")
        << QByteArray::fromHex("fffe41") << QStringList() << TextEncoding::Utf16LE;
    // What Notepad writes by default: UTF-8 without a mark.
    QTest::newRow("utf-8 without mark")
        << u"Фото\r\nИгры «Ёж»"_s.toUtf8() << QStringList{u"Фото"_s, u"Игры «Ёж»"_s}
        << TextEncoding::Utf8NoMark;
    // Real Windows-1251 text practically never forms valid UTF-8: it stays ANSI.
    for (const QString &sample :
         {u"Привет, мир"_s, u"ПРИВЕТ, МИР"_s, u"«Ёлка» № 5 — хит"_s, u"ёжик и ЁЖ"_s, u"Всё"_s,
          u"Я"_s, u"Фильмы — «Матрица»"_s, u"№1"_s, u"Ъ"_s}) {
        QTest::addRow("windows-1251: %s", qPrintable(sample))
            << cp1251(sample) << QStringList{sample} << ansi;
    }
    QTest::newRow("a second mark is text") << "\xEF\xBB\xBF\xEF\xBB\xBF"
                                              "A"_ba
                                           << QStringList{u"\uFEFFA"_s} << TextEncoding::Utf8;
    QTest::newRow("marks only at the start")
        << "A\xEF\xBB\xBF"_ba << QStringList{u"A\uFEFF"_s} << TextEncoding::Utf8NoMark;
    QTest::newRow("mark bytes after code page text")
        << "\xC0\xEF\xBB\xBF"_ba << QStringList{u"Ап»ї"_s} << ansi;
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

namespace {

// Enough lines for many of the pieces a file is decoded in, and of the blocks
// it is read in.
QString manyLines(const QString &pattern, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += pattern.arg(i) + u"\r\n"_s;
    return text;
}

QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? "\xFF\xFE"_ba : "\xFE\xFF"_ba;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char high = char(u >> 8);
        const char low = char(u & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

} // namespace

void TestLineFile::decodesLargeFilesInPieces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");

    const QString russian = manyLines(u"Строка %1 — «Ёлка» №%1|DVD-R|Фильмы"_s, 8000);
    QTest::newRow("code page") << cp1251(russian) << russian << TextEncoding::Ansi;

    // Without a mark the encoding is known only where the first letter
    // beyond ASCII comes: everything before it waits.
    const QString ascii = manyLines(u"Line %1|CD-R|Music|Ann|01.02.2026"_s, 8000);
    QTest::newRow("utf-8 without mark, a letter far in")
        << (ascii + u"Ёж"_s).toUtf8() << ascii + u"Ёж"_s << TextEncoding::Utf8NoMark;
    QTest::newRow("ascii, a code page letter at the end")
        << ascii.toLatin1() + cp1251(u"Ёж"_s) << ascii + u"Ёж"_s << TextEncoding::Ansi;
    // A damaged byte far in: its line is judged whole, though it comes in
    // many blocks (its first block looks like UTF-8 with one damaged byte,
    // its last holds code page letters: the file is in the code page).
    // "ВЁ" is C2 A8 in the code page, a letter in UTF-8; "—" is 97, a
    // stray byte there.
    const QString laterCodePage = ascii + u"ВЁ"_s.repeated(10) + u"—"_s +
                                  QString(600000, u'x') + QString(1000, u'Ж');
    QTest::newRow("utf-8 letters, then a long code page line")
        << cp1251(laterCodePage) << laterCodePage << TextEncoding::Ansi;
    // A line an older program wrote in the code page, far into a UTF-8 file.
    const QString after = manyLines(u"Ещё %1 «Ёж»"_s, 3000);
    QTest::newRow("code page line far into utf-8")
        << "\xEF\xBB\xBF"_ba + russian.toUtf8() + cp1251(u"Старый\r\n"_s) + after.toUtf8()
        << russian + u"Старый\r\n"_s + after << TextEncoding::Utf8;

    // Pairs at every place a piece may end.
    QString pairs;
    for (int i = 0; i < 40000; ++i)
        pairs += (i % 7 ? u"😀"_s : u"Ж\r\n"_s) + QString(i % 3, u'x');
    QTest::newRow("utf-16le pairs") << utf16(pairs, true) << pairs << TextEncoding::Utf16LE;
    QTest::newRow("utf-16be pairs") << utf16(pairs, false) << pairs << TextEncoding::Utf16BE;
    // A NUL between a pair's halves goes, and the pair stays whole, at
    // every place a piece may end.
    QString parted;
    QString joined;
    for (int i = 0; i < 30000; ++i) {
        parted += u"a"_s + QChar(0xD83D) + QChar(u'\0') + QChar(0xDE00);
        joined += u"a😀"_s;
        if (i % 50 == 0) {
            parted += u"\r\n"_s;
            joined += u"\r\n"_s;
        }
    }
    QTest::newRow("utf-16 nul inside pairs")
        << utf16(parted, true) << joined << TextEncoding::Utf16LE;

    // NUL bytes all over a code page file, at piece ends too.
    QByteArray withNuls = cp1251(russian);
    for (qsizetype at = withNuls.size() - 1; at > 0; at -= 997)
        withNuls.insert(at, '\0');
    QTest::newRow("nul bytes") << withNuls << russian << TextEncoding::Ansi;

    // No byte of it is a place to end a piece before the end of the line.
    const QString longLine = QString(100000, u'Ж') + u"\r\nКонец"_s;
    QTest::newRow("one line longer than pieces")
        << cp1251(longLine) << longLine << TextEncoding::Ansi;
}

void TestLineFile::decodesLargeFilesInPieces()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);

    QTemporaryDir dir;
    const QString path = dir.filePath(DataFiles::kCatalogue.toString());
    TestSupport::writeFile(path, bytes);
    const LineFile::Text file = LineFile::read(path);
    QCOMPARE(file.encoding, encoding);
    QCOMPARE(file.text.size(), text.size());
    const auto differ = std::mismatch(text.begin(), text.end(), file.text.begin());
    QVERIFY2(differ.first == text.end(),
             qPrintable(u"first differs at %1"_s.arg(differ.first - text.begin())));
    QCOMPARE(file.stamp.size, bytes.size());
    QCOMPARE(file.stamp.digest, FileStamp::digestOf(bytes)); // in blocks, as at once
    // In memory, at once, the same.
    TextEncoding inMemory;
    QVERIFY(LineFile::decode(bytes, &inMemory) == text);
    QCOMPARE(inMemory, encoding);
}

void TestLineFile::encodesLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ansi") << QStringList{u"Фото"_s, u""_s, u" x "_s} << TextEncoding::Ansi
                          << QByteArray::fromHex("d4eef2ee0d0a0d0a2078200d0a");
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
    // Not even a look-alike letter in place of one the code page lacks.
    QTest::newRow("no look-alikes")
        << QStringList{u"Zoë"_s} << TextEncoding::Ansi << "\xEF\xBB\xBF"_ba + u"Zoë\r\n"_s.toUtf8();
    // ANSI bytes that begin like a mark would be read back as UTF-8 or UTF-16.
    for (const QString &first : {u"п»їA"_s, u"яюA"_s, u"юяA"_s}) {
        QTest::addRow("ansi beginning like a mark: %s", qPrintable(first))
            << QStringList{first, u"B"_s} << TextEncoding::Ansi
            << "\xEF\xBB\xBF"_ba + (first + u"\r\nB\r\n"_s).toUtf8();
    }
    QTest::newRow("a mark later is plain ansi")
        << QStringList{u"Aяю"_s} << TextEncoding::Ansi << QByteArray::fromHex("41fffe0d0a");
    // Code page bytes that happen to form UTF-8 would read back as other letters.
    QTest::newRow("ansi that reads as utf-8")
        << QStringList{u"В«"_s} << TextEncoding::Ansi << "\xEF\xBB\xBF"_ba + u"В«\r\n"_s.toUtf8();
    // "МЈ" is 0xCC 0xA3 in the code page, U+0323 in UTF-8: with a line after
    // it that is no UTF-8 for a single byte, the whole would be read as UTF-8
    // with one damaged byte.
    QTest::newRow("ansi whose first line reads as utf-8")
        << QStringList{u"МЈМЈ"_s, u"s№"_s} << TextEncoding::Ansi
        << "\xEF\xBB\xBF"_ba + u"МЈМЈ\r\ns№\r\n"_s.toUtf8();
    QTest::newRow("utf-8 without mark")
        << QStringList{u"Ёж"_s, u"A"_s} << TextEncoding::Utf8NoMark << u"Ёж\r\nA\r\n"_s.toUtf8();
    // A damaged byte that a UTF-8 line held goes back as it was.
    QTest::newRow("a damaged byte, utf-8")
        << QStringList{u"Björk"_s + damaged(0xFF) + u"|Пётр"_s} << TextEncoding::Utf8
        << "\xEF\xBB\xBF"_ba + u"Björk"_s.toUtf8() + "\xFF|"_ba + u"Пётр\r\n"_s.toUtf8();
    QTest::newRow("a damaged byte, utf-8 without mark")
        << QStringList{u"Ölä"_s + damaged(0xD1)} << TextEncoding::Utf8NoMark
        << u"Ölä"_s.toUtf8() + "\xD1\r\n"_ba;
    // U+FECFF's second half is the surrogate a damaged 0xFF is read as.
    QTest::newRow("a letter beyond U+FFFF beside a damaged byte")
        << QStringList{u"Ёж\U000FECFF"_s + damaged(0xB8)} << TextEncoding::Utf8NoMark
        << u"Ёж"_s.toUtf8() + "\xF3\xBE\xB3\xBF\xB8\r\n"_ba;
    QTest::newRow("a damaged byte, in a list read as ansi")
        << QStringList{u"Пётр"_s, u"Ёж"_s + damaged(0xFF) + u"ик"_s} << TextEncoding::Ansi
        << "\xEF\xBB\xBF"_ba + u"Пётр\r\nЁж"_s.toUtf8() + "\xFF"_ba + u"ик\r\n"_s.toUtf8();
    QTest::newRow("utf-8 without mark beginning like one")
        << QStringList{u"\uFEFFЁ"_s} << TextEncoding::Utf8NoMark
        << "\xEF\xBB\xBF"_ba + u"\uFEFFЁ\r\n"_s.toUtf8();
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

void TestLineFile::ansiLosesNoCharacter()
{
    // Every character of Unicode, one at a time: written in the code page
    // only when it reads back as itself, else as UTF-8. The writer trusts
    // the encoder to report what the code page lacks where it does not read
    // the bytes back, so no look-alike and no silent gap may slip through.
    QStringList lost;
    QString inAnsi;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (QChar::isSurrogate(c))
            continue; // half a character, not one
        QString text;
        if (QChar::requiresSurrogates(c))
            text = QString(QChar(QChar::highSurrogate(c))) + QChar(QChar::lowSurrogate(c));
        else
            text = QChar(char16_t(c));
        text += LineFile::kLineBreak;
        const QByteArray bytes = LineFile::encode(text, TextEncoding::Ansi);
        TextEncoding encoding;
        if (LineFile::decode(bytes, &encoding) != text)
            lost << u"U+%1"_s.arg(uint(c), 4, 16, QChar(u'0'));
        else if (encoding == TextEncoding::Ansi)
            inAnsi += text.first(text.size() - LineFile::kLineBreak.size());
    }
    QCOMPARE(lost, QStringList());
    // And what the code page has stays in it: not everything went to UTF-8.
    QString expected = u"ЁёАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя№«»—"_s;
    for (char16_t c = 1; c < 0x80; ++c)
        expected += QChar(c);
    for (const QChar c : std::as_const(expected))
        QVERIFY2(inAnsi.contains(c), qPrintable(u"U+%1"_s.arg(c.unicode(), 4, 16, QChar(u'0'))));
    QVERIFY2(inAnsi.size() <= 255, qPrintable(inAnsi)); // a code page has 256 bytes, NUL aside
}

// A file with a large hole (a sparse file: zero bytes nobody wrote) reads as
// its bytes do, the zeros dropped, and its digest is that of every byte.
// A line that keeps damaged bytes but lost its letters (edited) would make
// an unmarked file read as a whole in the code page: every other line's
// letters would change. With a mark, that line alone is read in the code page.
void TestLineFile::aDamagedLineWithoutLettersChangesNoOther()
{
    const QStringList lines{u"a"_s + damaged(0xFF) + damaged(0xFE), u"Ёжик"_s};
    const QStringList read = LineFile::splitLines(LineFile::decode(
        LineFile::encode(lines.join(LineFile::kLineBreak) + LineFile::kLineBreak.toString(),
                         TextEncoding::Utf8NoMark)));
    QCOMPARE(read, (QStringList{u"aяю"_s, u"Ёжик"_s}));
}

void TestLineFile::sparseFileReadsAsItsBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Collection.dat"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("A|B\r\n") == 5);
        QVERIFY(file.seek(64 * 1024 * 1024 + 3));
        QVERIFY(file.write("C|D\r\n") == 5);
    }
    const QByteArray bytes = TestSupport::readFile(path);
    QCOMPARE(bytes.size(), 64 * 1024 * 1024 + 8);
    const LineFile::Text file = LineFile::read(path);
    QCOMPARE(LineFile::splitLines(file.text), (QStringList{u"A|B"_s, u"C|D"_s}));
    QCOMPARE(file.stamp.size, bytes.size());
    QCOMPARE(file.stamp.digest, FileStamp::digestOf(bytes));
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
        QCOMPARE(error.problem().path, notAFolder + u"/list.dat"_s);
    }
    QCOMPARE(TestSupport::readFile(notAFolder), "x"_ba);
}

void TestLineFile::specialFilesAreLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("word");
    for (const NonRegularFiles::Kind &kind : NonRegularFiles::kinds())
        QTest::newRow(qPrintable(kind.name)) << kind.name << kind.word;
}

void TestLineFile::specialFilesAreLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, word);
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFiles::kCatalogue.toString());
    QVERIFY(NonRegularFiles::make(kind, path));
    const QByteArray before = NonRegularFiles::fingerprint(path);

    auto refusal = [](const std::function<void()> &use) {
        try {
            use();
        } catch (const FileError &error) {
            return error.problem();
        }
        return FileProblem::system({}, u"<no error>"_s);
    };
    // A pipe would block the read and a device never end it: both are refused
    // at once. A write would put a regular file in its place: refused too.
    const FileProblem readError = refusal([&] { LineFile::read(path); });
    QCOMPARE(NonRegularFiles::fingerprint(path), before);
    const FileProblem writeError =
        refusal([&] { LineFile::write(path, {u"A|B|C|D|E"_s}, TextEncoding::Ansi); });
    QCOMPARE(NonRegularFiles::fingerprint(path), before);
    // What the message calls it, as the program's words name each kind.
    const QHash<QString, FileProblem::Kind> kinds{{u"папка"_s, FileProblem::Kind::Folder},
                                                  {u"именованный канал"_s, FileProblem::Kind::Pipe},
                                                  {u"сокет"_s, FileProblem::Kind::Socket},
                                                  {u"устройство"_s, FileProblem::Kind::Device}};
    for (const FileProblem &problem : {readError, writeError}) {
        QCOMPARE(problem.path, path);
        QCOMPARE(problem.cause, FileProblem::Cause::NotRegularFile);
        QCOMPARE(problem.kind, kinds.value(word));
    }
    // Nothing was made beside it (a link's pipe is the test's own).
    QStringList made =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    made.removeAll(u"Collection.dat.pipe"_s);
    QCOMPARE(made, QStringList{DataFiles::kCatalogue.toString()});
}

QTEST_GUILESS_MAIN(TestLineFile)
#include "tst_linefile.moc"
