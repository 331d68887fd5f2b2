#include "DataFiles.h"
#include "SafeFile.h"
#include "SaveLeftovers.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Only what a killed save of ours leaves is removed: it is known by a name
// no other program makes, never by a guess at a suffix.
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
    QTest::newRow("catalogue's") << u"Collection.dat.Lendora-temp-mEXTNh"_s << u"file"_s << true;
    QTest::newRow("people's") << u"Peoples.dat.Lendora-temp-AbCdEf"_s << u"file"_s << true;
    QTest::newRow("content's") << u"Content.dat.Lendora-temp-zz0zZz"_s << u"file"_s << true;
    QTest::newRow("types'") << u"Types.dat.Lendora-temp-backup"_s << u"file"_s << true;
    QTest::newRow("the data file itself") << DataFiles::kCatalogue.toString() << u"file"_s << false;
    QTest::newRow("five letters") << u"Collection.dat.Lendora-temp-mEXTN"_s << u"file"_s << false;
    QTest::newRow("seven letters")
        << u"Collection.dat.Lendora-temp-mEXTNhh"_s << u"file"_s << false;
    // Whatever six letters follow a data file's name, the file is the user's.
    for (const char *name : {"Collection.dat.MyCopy", "Collection.dat.OldOne",
                             "Collection.dat.iPhone", "Collection.dat.bAckup", "Peoples.dat.ToMama",
                             "Types.dat.XmasCD", "Collection.dat.mEXTNh"})
        QTest::newRow(name) << QString::fromLatin1(name) << u"file"_s << false;
    QTest::newRow("a side file") << u"Collection-1.dat"_s << u"file"_s << false;
    QTest::newRow("another program's file")
        << u"Other.dat.Lendora-temp-AbCdEf"_s << u"file"_s << false;
    QTest::newRow("no dot") << u"Collection.datLendora-temp-AbCdEf"_s << u"file"_s << false;
    QTest::newRow("the lock") << DataFiles::kLock.toString() << u"file"_s << false;
    QTest::newRow("a folder") << u"Collection.dat.Lendora-temp-AbCdEf"_s << u"folder"_s << false;
#ifdef Q_OS_UNIX
    QTest::newRow("other letters' case")
        << u"collection.dat.Lendora-temp-AbCdEf"_s << u"file"_s << false;
    QTest::newRow("a link") << u"Peoples.dat.Lendora-temp-AbCdEf"_s << u"link"_s << false;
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

    const QStringList names{DataFiles::kCatalogue.toString(), DataFiles::kPeople.toString(),
                            DataFiles::kContent.toString(), DataFiles::kTypes.toString()};
    const QDateTime runSince = QDateTime::currentDateTime().addSecs(-60);
    QCOMPARE(removeSaveLeftovers(dir.path(), names, runSince),
             removed ? QStringList{name} : QStringList());
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
    QCOMPARE(TestSupport::readFile(target), "kept"_ba);
}

void TestSaveLeftovers::leftoverOfARealSave()
{
    // The name is the one a save's temporary file gets: each one left is
    // removed, whatever its random letters.
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFiles::kCatalogue.toString());
    TestSupport::writeFile(path, "A|B|C|D|E\r\n");
    QStringList left;
    for (int i = 0; i < 20; ++i) {
        QTemporaryFile temporary(dir.filePath(
            SafeFile::temporaryPrefix(DataFiles::kCatalogue.toString()) + u"XXXXXX"_s));
        temporary.setAutoRemove(false);
        QVERIFY(temporary.open());
        left << QFileInfo(temporary.fileName()).fileName();
    }
    left.sort();
    // A file of such a name from before the run that was cut off is the
    // user's own.
    const QString users = dir.filePath(SafeFile::temporaryPrefix(DataFiles::kCatalogue.toString()) +
                                       u"abc123"_s);
    TestSupport::writeFile(users, "mine");
    {
        QFile file(users);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                 QFileDevice::FileModificationTime));
    }
    QStringList removed = removeSaveLeftovers(dir.path(), {DataFiles::kCatalogue.toString()},
                                              QDateTime::currentDateTime().addSecs(-60));
    removed.sort();
    QCOMPARE(removed, left);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{DataFiles::kCatalogue.toString(), QFileInfo(users).fileName()}));
    QCOMPARE(TestSupport::readFile(users), "mine"_ba);
    QCOMPARE(TestSupport::readFile(path), "A|B|C|D|E\r\n"_ba);
}

QTEST_GUILESS_MAIN(TestSaveLeftovers)
#include "tst_saveleftovers.moc"
