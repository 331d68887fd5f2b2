#include "TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Runs the built program as a user would: from its own folder, started from
// another working directory, ended by SIGTERM.
class TestEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRunLeavesDefaults();
    void catalogueRewrittenAsAnsi();

private:
    void runUntilTerminated(const QString &programFolder, const QString &workingFolder);
};

void TestEndToEnd::runUntilTerminated(const QString &programFolder, const QString &workingFolder)
{
    const QString exe = programFolder + u"/lendora"_s;
    QVERIFY(QFile::copy(QStringLiteral(LENDORA_EXE), exe));
    QProcess program;
    program.setWorkingDirectory(workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(exe, {});
    QVERIFY(program.waitForStarted());
    // Content.dat is written while the main window is created, before it shows.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programFolder + u"/Content.dat"_s), 15000);
    QTest::qWait(300);
    program.terminate(); // SIGTERM
    QVERIFY(program.waitForFinished(15000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QFile::remove(exe);
}

void TestEndToEnd::firstRunLeavesDefaults()
{
    QTemporaryDir programFolder;
    QTemporaryDir workingFolder;
    runUntilTerminated(programFolder.path(), workingFolder.path());

    const QDir folder(programFolder.path());
    QCOMPARE(
        folder.entryList(QDir::Files, QDir::Name),
        (QStringList{u"Collection.dat"_s, u"Content.dat"_s, u"Peoples.dat"_s, u"Types.dat"_s}));
    QCOMPARE(TestSupport::readFile(folder.filePath(u"Types.dat"_s)),
             "CD-R\r\nCD-RW\r\nDVD-R\r\nDVD-RW\r\nBlue-Ray\r\n"_ba);
    QCOMPARE(
        TestSupport::readFile(folder.filePath(u"Content.dat"_s)),
        TestSupport::cp1251(u"Музыка\r\nФильмы\r\nФотографии\r\nИгры\r\nСофт\r\nПрочее\r\n"_s));
    QCOMPARE(TestSupport::readFile(folder.filePath(u"Collection.dat"_s)), QByteArray());
    QCOMPARE(TestSupport::readFile(folder.filePath(u"Peoples.dat"_s)), QByteArray());
    QCOMPARE(QDir(workingFolder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

void TestEndToEnd::catalogueRewrittenAsAnsi()
{
    QTemporaryDir programFolder;
    QTemporaryDir workingFolder;
    const QString collection = programFolder.filePath(u"Collection.dat"_s);
    TestSupport::writeFile(collection, "\xEF\xBB\xBF"_ba +
                                           u"Фильм|DVD-R|Фильмы|Иван|01.02.2026\nA|B|C"_s.toUtf8());
    runUntilTerminated(programFolder.path(), workingFolder.path());
    QCOMPARE(TestSupport::readFile(collection),
             TestSupport::cp1251(u"Фильм|DVD-R|Фильмы|Иван|01.02.2026\r\nA|B|||C\r\n"_s));
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
