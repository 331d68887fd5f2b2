#include "ProgramProcess.h"
#include "TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Runs the built program as a user would: from its own folder, started from
// another working directory, ended by SIGTERM.
class TestEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRunLeavesDefaults();
    void catalogueRewrittenAsAnsi();
    void hugeTitle();
    void folderNameThatIsNotUtf8();

private:
    void runUntilTerminated(const QString &programFolder, const QString &workingFolder);
};

void TestEndToEnd::runUntilTerminated(const QString &programFolder, const QString &workingFolder)
{
    const QString exe = ProgramProcess::copyInto(programFolder);
    QVERIFY(!exe.isEmpty());
    QProcess program;
    ProgramProcess::start(program, exe, {}, workingFolder);
    QVERIFY(program.waitForStarted());
    // Content.dat is written while the main window is created, before it shows;
    // then the window is shown and painted.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programFolder + u"/Content.dat"_s), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::waitsForEvents(program.processId()), 60000);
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

void TestEndToEnd::hugeTitle()
{
    // The table once laid out the whole title to paint its cell, at start-up
    // and again after the save at exit: for these 16 MB, half a minute each,
    // longer than the run is given to end.
    QTemporaryDir programFolder;
    QTemporaryDir workingFolder;
    const QString collection = programFolder.filePath(u"Collection.dat"_s);
    const QString title = u"Фильм на вечер "_s.repeated(16 * 1024 * 1024 / 15);
    const QByteArray bytes =
        TestSupport::cp1251(title + u"|DVD-R|Фильмы|Иван|01.02.2026\r\nA|B|C|D|E\r\n"_s);
    TestSupport::writeFile(collection, bytes);
    runUntilTerminated(programFolder.path(), workingFolder.path());
    QVERIFY(TestSupport::readFile(collection) == bytes); // QCOMPARE would print 16 MB
}

namespace {

// Files named by raw bytes, which a QString cannot always carry.
QByteArray readRaw(const QByteArray &path)
{
    QByteArray bytes;
    if (FILE *file = std::fopen(path.constData(), "rb")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, qsizetype(got));
        std::fclose(file);
    }
    return bytes;
}

bool writeRaw(const QByteArray &path, const QByteArray &bytes)
{
    FILE *file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    return std::fclose(file) == 0 && written;
}

} // namespace

void TestEndToEnd::folderNameThatIsNotUtf8()
{
    // A folder copied from an old archive: its name holds byte 0xFF.
    QTemporaryDir parent;
    const QByteArray folder = QFile::encodeName(parent.path()) + "/Discs \xFF";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QFile exe(QStringLiteral(LENDORA_EXE));
    QVERIFY(exe.open(QIODevice::ReadOnly));
    QVERIFY(writeRaw(folder + "/lendora", exe.readAll()));
    QCOMPARE(::chmod((folder + "/lendora").constData(), 0755), 0);
    QVERIFY(writeRaw(folder + "/Collection.dat", "A|B|C|D|E\n"));
    const bool rootHadTypes = QFile::exists(u"/Types.dat"_s);

    QProcess program; // named through the shell: QProcess cannot name this folder
    ProgramProcess::start(program, u"/bin/sh"_s,
                          {u"-c"_s, u"cd / && exec \"$0\"/Discs*/lendora"_s, parent.path()});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(::access((folder + "/Content.dat").constData(), F_OK) == 0, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::waitsForEvents(program.processId()), 15000);
    program.terminate();
    QVERIFY(program.waitForFinished(15000));
    QCOMPARE(program.exitCode(), 0);

    // The catalogue beside the program was read and written back there.
    QCOMPARE(readRaw(folder + "/Collection.dat"), "A|B|C|D|E\r\n"_ba);
    QCOMPARE(readRaw(folder + "/Types.dat"), "CD-R\r\nCD-RW\r\nDVD-R\r\nDVD-RW\r\nBlue-Ray\r\n"_ba);
    QCOMPARE(QFile::exists(u"/Types.dat"_s), rootHadTypes);
    for (const char *name :
         {"/Collection.dat", "/Content.dat", "/Peoples.dat", "/Types.dat", "/lendora"})
        ::unlink((folder + name).constData());
    ::rmdir(folder.constData());
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
