#include "CollectionFile.h"
#include "DataFiles.h"
#include "DiscList.h"
#include "LineFile.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <windows.h>

using namespace Qt::StringLiterals;

// Windows only: the ANSI files are in the system's code page, which the test
// run sets to a Russian system's.
class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemCodePageIsRussian();
    void catalogueIsWindows1251();
};

void TestCodePage::systemCodePageIsRussian()
{
    QCOMPARE(GetACP(), 1251u);
}

void TestCodePage::catalogueIsWindows1251()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFiles::kCatalogue.toString());
    DiscList discs;
    discs.append({u"Фильм"_s, u"DVD-R"_s, u"Фильмы"_s, u"Иван"_s, u"01.02.2026"_s});
    discs.append({u"Zoë"_s, {}, {}, {}, {}});
    CollectionFile::save(path, discs);
    // Not even a look-alike "e": the whole file falls back to UTF-8.
    QCOMPARE(TestSupport::readFile(path),
             "\xEF\xBB\xBF"_ba + u"Фильм|DVD-R|Фильмы|Иван|01.02.2026\r\nZoë||||\r\n"_s.toUtf8());

    discs.remove(1);
    CollectionFile::save(path, discs);
    QCOMPARE(TestSupport::readFile(path),
             QByteArray::fromHex("d4e8ebfcec7c4456442d527c d4e8ebfcecfb7c c8e2e0ed7c"
                                 "30312e30322e323032360d0a"));
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
