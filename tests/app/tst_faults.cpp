#include "CatalogueLock.h"
#include "DiscList.h"
#include "DiskForm.h"
#include "Lendora.h"
#include "MessageBoxes.h"
#include "PeopleForm.h"
#include "Program.h"
#include "ProgramFixture.h"
#include "ProgramProcess.h"
#include "SpeedButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TestSupport::cp1251;
using TestSupport::readFile;
using TestSupport::writeFile;

// Whatever fails, nothing a user has is lost.
class TestFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void killedWhileSaving();
    void folderThatTakesNoNewFile();
    void catalogueThatCannotBeWrittenGoesHome();
    void folderThatCannotExist();
    void dataFilesThatAreFolders();
    void charactersOutsideTheCodePageSurvive();
};

void TestFaults::initTestCase()
{
    TestSupport::useRussianLocale();
    QApplication::setApplicationName(u"Lendora"_s);
}

void TestFaults::killedWhileSaving()
{
    QTemporaryDir programFolder;
    const QString collection = programFolder.filePath(u"Collection.dat"_s);
    // A large catalogue with LF breaks, so the file written at exit differs.
    QByteArray old;
    for (int i = 0; i < 600000; ++i)
        old += "Disc " + QByteArray::number(i) + "|DVD-R|Films|Somebody|01.02.2026\n";
    writeFile(collection, old);
    QByteArray rewritten = old;
    rewritten.replace("\n", "\r\n");

    const QString exe = ProgramProcess::copyInto(programFolder.path());
    QVERIFY(!exe.isEmpty());
    QProcess program;
    ProgramProcess::start(program, exe);
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programFolder.filePath(u"Content.dat"_s)), 20000);
    QTest::qWait(200);

    // Ask it to end, then kill it while the new catalogue is being written: the
    // file being written is a deleted (still unnamed) file of that folder with
    // bytes in it.
    program.terminate();
    const QString fds = u"/proc/%1/fd"_s.arg(program.processId());
    auto writingCatalogue = [&] {
        for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::Files | QDir::System)) {
            const QString target = fd.symLinkTarget();
            if (target.startsWith(programFolder.path()) &&
                (target.endsWith(u"(deleted)"_s) || target.contains(u"Collection.dat."_s)) &&
                fd.size() > 0)
                return true;
        }
        return false;
    };
    bool sawSaving = false;
    QElapsedTimer waited;
    waited.start();
    while (!sawSaving && !QDir(fds).isEmpty() && waited.elapsed() < 20000)
        sawSaving = writingCatalogue();
    ::kill(pid_t(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished(10000));
    qInfo("killed %s",
          sawSaving ? "while the catalogue was being written" : "after it was written");

    const QByteArray after = readFile(collection);
    QVERIFY2(after == old || after == rewritten,
             "the catalogue is neither the old nor the new file");
}

namespace {

// Takes the right to create files in folder away; false when this user may
// write anywhere (root), where only the unprivileged run can test it.
bool forbidNewFiles(const QString &folder)
{
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    return !QFileInfo(folder).isWritable() && ::access(qPrintable(folder), W_OK) != 0;
}

void allowNewFiles(const QString &folder)
{
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

void TestFaults::folderThatTakesNoNewFile()
{
    ProgramFixture run;
    run.write(u"Collection.dat"_s, "A|B|C|D|E\r\n");
    run.write(u"Peoples.dat"_s, cp1251(u"Анна\r\n"_s));
    run.write(u"Content.dat"_s, "X\r\n");
    auto restore = qScopeGuard([&] { allowNewFiles(run.folder()); });
    if (!forbidNewFiles(run.folder()))
        QSKIP("this user may write anywhere; the unprivileged run covers this case");

    // No lock can be made here, and none is needed to go on.
    QVERIFY(CatalogueLock(run.folder()).take());
    run.start(); // only the missing Types.dat cannot be made
    QCOMPARE(run.boxes.texts().size(), 1);
    QVERIFY(run.boxes.asked[0].text.contains(u"Types.dat"_s));
    QCOMPARE(Form1->discs()->count(), 1);

    // The existing files are written in place.
    PeopleF->sEdit1->setText(u"Иван"_s);
    PeopleF->sSpeedButton1Click(); // Apply
    QCOMPARE(run.read(u"Peoples.dat"_s), cp1251(u"Анна\r\nИван\r\n"_s));
    PeopleF->sListBox1->setCurrentIndex(PeopleF->sListBox1->model()->index(0, 0));
    PeopleF->sSpeedButton4Click(); // Delete
    QCOMPARE(run.read(u"Peoples.dat"_s), cp1251(u"Иван\r\n"_s));
    Form1->AddDisc(u"N"_s, u"C"_s, u"P"_s, u"D"_s, u"T"_s);
    run.stop();
    QCOMPARE(run.boxes.asked.size(), 1);
    QCOMPARE(run.read(u"Collection.dat"_s), "A|B|C|D|E\r\nN|T|C|P|D\r\n"_ba);
    allowNewFiles(run.folder());
    QCOMPARE(QDir(run.folder()).entryList(QDir::Files).size(), 3); // nothing else was made
}

void TestFaults::catalogueThatCannotBeWrittenGoesHome()
{
    ProgramFixture run;
    QTemporaryDir home;
    run.write(u"Collection.dat"_s, "A|B|C|D|E\r\n");
    QVERIFY(QFile::setPermissions(run.file(u"Collection.dat"_s), QFile::ReadOwner));
    run.start();
    auto restore = qScopeGuard([&] { allowNewFiles(run.folder()); });
    if (!forbidNewFiles(run.folder()))
        QSKIP("this user may write anywhere; the unprivileged run covers this case");
    Form1->AddDisc(u"N"_s, u"C"_s, u"P"_s, u"D"_s, u"T"_s);

    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    auto homeBack = qScopeGuard([&] { qputenv("HOME", realHome); });
    run.stop();
    // Neither the catalogue nor a file beside it could be written: the discs
    // are in the home folder, and the box says so.
    const QString kept = home.filePath(u"Collection-1.dat"_s);
    QCOMPARE(readFile(kept), "A|B|C|D|E\r\nN|T|C|P|D\r\n"_ba);
    const QStringList texts = run.boxes.texts();
    QVERIFY(!texts.isEmpty());
    QVERIFY2(texts.constLast().contains(kept), qPrintable(texts.constLast()));
    QCOMPARE(run.read(u"Collection.dat"_s), "A|B|C|D|E\r\n"_ba);
}

void TestFaults::folderThatCannotExist()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"not-a-folder"_s);
    writeFile(file, "x");
    ScriptedMessageBoxes boxes;
    auto program = std::make_unique<Program>(file + u'/');
    // Told at once that the catalogue cannot be saved; then Types.dat, and
    // Content.dat is not tried.
    QCOMPARE(boxes.asked.size(), 2);
    QVERIFY2(boxes.asked[0].text.contains(u"не удастся сохранить"_s),
             qPrintable(boxes.asked[0].text));
    QCOMPARE(Form1->discs()->count(), 0);
    PeopleF->sEdit1->setText(u"Иван"_s);
    PeopleF->sSpeedButton1Click();
    QCOMPARE(boxes.asked.size(), 3);
    program.reset();
    QCOMPARE(boxes.asked.size(), 5);
    QCOMPARE(readFile(file), "x"_ba);
}

void TestFaults::dataFilesThatAreFolders()
{
    ProgramFixture run;
    QVERIFY(QDir(run.folder()).mkpath(u"Peoples.dat/inside"_s));
    run.start(); // the list editor cannot read its people list
    QCOMPARE(run.boxes.asked.size(), 1);
    QVERIFY(run.boxes.asked[0].text.contains(u"Peoples.dat"_s));

    // The disc dialog's reload stops at the people list: the boxes keep theirs.
    DiskF->prepareForAdding();
    DiskF->show();
    QCOMPARE(run.boxes.asked.size(), 2);
    QCOMPARE(DiskF->sComboBox1->count(), 6); // still the entries it was made with
    QCOMPARE(DiskF->sComboBox1->currentText(), u"CD-R"_s);
    DiskF->hide();

    run.stop(); // the people list is not written over the folder
    QCOMPARE(run.boxes.asked.size(), 3);
    QVERIFY(QFileInfo(run.file(u"Peoples.dat/inside"_s)).isDir());
    QCOMPARE(run.read(u"Collection.dat"_s), QByteArray());
}

void TestFaults::charactersOutsideTheCodePageSurvive()
{
    const QString foreign = u"Zoë 日本 €"_s;
    {
        ProgramFixture run;
        run.start();
        Form1->AddDisc(foreign, foreign, foreign, u"01.02.2026"_s, foreign);
        for (SpeedButton *list : {PeopleF->bPeoples, PeopleF->bContent, PeopleF->bType}) {
            list->click();
            PeopleF->sEdit1->setText(foreign);
            PeopleF->sSpeedButton1Click();
        }
        run.stop();

        run.start();
        QCOMPARE(Form1->discs()->entry(0),
                 (DiscEntry{foreign, foreign, foreign, foreign, u"01.02.2026"_s}));
        for (SpeedButton *list : {PeopleF->bPeoples, PeopleF->bContent, PeopleF->bType}) {
            list->click();
            QCOMPARE(PeopleF->list().entries().constLast(), foreign);
        }
        QVERIFY(run.boxes.asked.isEmpty());
    }
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
