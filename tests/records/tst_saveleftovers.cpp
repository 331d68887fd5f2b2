#include "SaveLeftovers.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Only what a killed save of ours leaves is removed.
class TestSaveLeftovers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removesOnlyLeftovers_data();
    void removesOnlyLeftovers();
    void leftoverOfARealSave();
};

void TestSaveLeftovers::removesOnlyLeftovers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::newRow("catalogue's") << u"Collection.dat.mEXTNh"_s << u"file"_s << true;
    QTest::newRow("people's") << u"Peoples.dat.AbCdEf"_s << u"file"_s << true;
    QTest::newRow("content's") << u"Content.dat.zzzzZz"_s << u"file"_s << true;
    QTest::newRow("types'") << u"Types.dat.QwErTy"_s << u"file"_s << true;
    QTest::newRow("the data file itself") << u"Collection.dat"_s << u"file"_s << false;
    QTest::newRow("five letters") << u"Collection.dat.mEXTN"_s << u"file"_s << false;
    QTest::newRow("seven letters") << u"Collection.dat.mEXTNhh"_s << u"file"_s << false;
    QTest::newRow("a digit") << u"Collection.dat.mEXT1h"_s << u"file"_s << false;
    // Six letters that read as a word are the user's.
    QTest::newRow("a user's copy") << u"Collection.dat.backup"_s << u"file"_s << false;
    QTest::newRow("a user's copy, capitals") << u"Peoples.dat.BACKUP"_s << u"file"_s << false;
    QTest::newRow("a user's copy, capitalised") << u"Types.dat.Backup"_s << u"file"_s << false;
    QTest::newRow("a side file") << u"Collection-1.dat"_s << u"file"_s << false;
    QTest::newRow("another program's file") << u"Other.dat.AbCdEf"_s << u"file"_s << false;
    QTest::newRow("no dot") << u"Collection.datAbCdEf"_s << u"file"_s << false;
    QTest::newRow("the lock") << u"Collection.dat.lock"_s << u"file"_s << false;
    QTest::newRow("a folder") << u"Collection.dat.AbCdEf"_s << u"folder"_s << false;
#ifdef Q_OS_UNIX
    QTest::newRow("other letters' case") << u"collection.dat.AbCdEf"_s << u"file"_s << false;
    QTest::newRow("a link") << u"Peoples.dat.AbCdEf"_s << u"link"_s << false;
#endif
}

void TestSaveLeftovers::removesOnlyLeftovers()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QString target = dir.filePath(u"target.txt"_s);
    TestSupport::writeFile(target, "kept");
    if (kind == u"file"_s)
        TestSupport::writeFile(path, "old");
    else if (kind == u"folder"_s)
        QVERIFY(QDir().mkpath(path + u"/inside"_s));
    else
        QVERIFY(QFile::link(target, path));

    const QStringList names{u"Collection.dat"_s, u"Peoples.dat"_s, u"Content.dat"_s,
                            u"Types.dat"_s};
    QCOMPARE(removeSaveLeftovers(dir.path(), names), removed ? QStringList{name} : QStringList());
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
    QCOMPARE(TestSupport::readFile(target), "kept"_ba);
}

void TestSaveLeftovers::leftoverOfARealSave()
{
    // The pattern is that of QSaveFile itself: the temporaries it leaves are
    // removed, but for the few whose letters read as a word.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Collection.dat"_s);
    TestSupport::writeFile(path, "A|B|C|D|E\r\n");
    QStringList left;
    for (int i = 0; i < 50; ++i) {
        QTemporaryFile temporary(path); // the template a QSaveFile of path uses
        temporary.setAutoRemove(false);
        QVERIFY(temporary.open());
        left << QFileInfo(temporary.fileName()).fileName();
    }
    const QStringList removed = removeSaveLeftovers(dir.path(), {u"Collection.dat"_s});
    QVERIFY2(removed.size() >= 30, qPrintable(removed.join(u' '))); // 95 % expected
    QStringList kept = QDir(dir.path()).entryList(QDir::Files);
    kept.removeOne(u"Collection.dat"_s);
    for (const QString &name : kept) {
        QVERIFY(left.contains(name));
        const QString letters = name.sliced(name.size() - 6);
        const bool oneCase = letters == letters.toLower() || letters == letters.toUpper();
        const bool capitalised =
            letters[0].isUpper() && letters.sliced(1) == letters.sliced(1).toLower();
        QVERIFY2(oneCase || capitalised, qPrintable(name));
    }
    QCOMPARE(removed.size() + kept.size(), left.size());
    QCOMPARE(TestSupport::readFile(path), "A|B|C|D|E\r\n"_ba);
}

QTEST_GUILESS_MAIN(TestSaveLeftovers)
#include "tst_saveleftovers.moc"
