#include "CatalogueLock.h"
#include "DataFolder.h"
#include "DiscList.h"
#include "DiskForm.h"
#include "Lendora.h"
#include "ProgramFixture.h"
#include "Quit.h"
#include "TerminationSignals.h"

#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

using namespace Qt::StringLiterals;

namespace {

const QByteArray kTypes = "CD-R\r\nCD-RW\r\nDVD-R\r\nDVD-RW\r\nBlue-Ray\r\n";

// What the system does to end a run: SIGTERM here; on Windows the end of the
// session, which reaches requestQuit() the same way.
void askToEnd()
{
#ifdef Q_OS_UNIX
    ::raise(SIGTERM);
#else
    requestQuit();
#endif
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries, QDir::Name);
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dataFolderIsTheExecutablesFolder_data();
    void dataFolderIsTheExecutablesFolder();
    void firstRunInEmptyFolder();
    void listEditorWritesBeforeCatalogue();
    void unreadableCatalogueIsNotReplaced_data();
    void unreadableCatalogueIsNotReplaced();
    void uncreatableTypesSkipsContent();
    void terminatedWhileDialogsAreOpen();
    void terminatedAtStartUpErrorBox();
    void shutdownErrorWaitsForItsAnswer();
    void secondCopyLeavesTheFolderAlone();
    void staleLockIsTakenOver();
};

void TestStartup::initTestCase()
{
    TestSupport::useRussianLocale();
}

void TestStartup::dataFolderIsTheExecutablesFolder_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("folder");
#ifdef Q_OS_WIN
    QTest::newRow("backslashes") << u"C:\\Users\\Иван\\Мои диски\\Lendora.exe"_s
                                 << u"C:/Users/Иван/Мои диски/"_s;
    QTest::newRow("drive root") << u"D:/Lendora.exe"_s << u"D:/"_s;
    QTest::newRow("network share") << u"//server/discs/Lendora.exe"_s << u"//server/discs/"_s;
#else
    QTest::newRow("folder") << u"/opt/Lendora/lendora"_s << u"/opt/Lendora/"_s;
    QTest::newRow("root") << u"/lendora"_s << u"/"_s;
    QTest::newRow("blanks and cyrillic")
        << u"/home/ivan/Мои диски/lendora"_s << u"/home/ivan/Мои диски/"_s;
#endif
}

void TestStartup::dataFolderIsTheExecutablesFolder()
{
    QFETCH(QString, executable);
    QFETCH(QString, folder);
    QCOMPARE(DataFolder(executable), folder);
}

void TestStartup::firstRunInEmptyFolder()
{
    ProgramFixture run;
    run.start();
    // The defaults exist before the main window is shown.
    QCOMPARE(run.read(u"Types.dat"_s), kTypes);
    QCOMPARE(run.read(u"Content.dat"_s).size(), 48);
    QCOMPARE(Form1->statusPanel0->text(), u"Дисков: 0"_s);
    QVERIFY(!QFile::exists(run.file(u"Collection.dat"_s)));
    run.stop();
    QCOMPARE(run.read(u"Collection.dat"_s), QByteArray());
    QCOMPARE(run.read(u"Peoples.dat"_s), QByteArray());
    QCOMPARE(filesIn(run.folder()), (QStringList{u"Collection.dat"_s, u"Content.dat"_s,
                                                 u"Peoples.dat"_s, u"Types.dat"_s}));
    QVERIFY(run.boxes.asked.isEmpty());
}

void TestStartup::listEditorWritesBeforeCatalogue()
{
    ProgramFixture run;
    run.start();
    Form1->AddDisc(u"T"_s, u"C"_s, u"P"_s, u"D"_s, u"CD"_s);
    // Folders in the files' places make both writes fail; the boxes tell the order.
    QVERIFY(QDir(run.folder()).mkpath(u"Peoples.dat/x"_s));
    QVERIFY(QDir(run.folder()).mkpath(u"Collection.dat/x"_s));
    run.stop();
    const QStringList errors = run.boxes.texts();
    QCOMPARE(errors.size(), 2);
    QVERIFY(errors[0].contains(u"Peoples.dat"_s));
    QVERIFY(errors[1].contains(u"Collection.dat"_s));
    // The run's discs are not lost with the failed write: they are beside it.
    QVERIFY2(errors[1].contains(u"Collection-1.dat"_s), qPrintable(errors[1]));
    QCOMPARE(run.read(u"Collection-1.dat"_s), "T|CD|C|P|D\r\n"_ba);
    QCOMPARE(run.boxes.asked[1].caption, u"Lendora"_s);
    QCOMPARE(run.boxes.asked[1].icon, QMessageBox::Critical);

    // A failed list write does not stop the catalogue's.
    ProgramFixture again;
    again.start();
    QVERIFY(QDir(again.folder()).mkpath(u"Peoples.dat/x"_s));
    again.stop();
    QCOMPARE(again.boxes.asked.size(), 1);
    QCOMPARE(again.read(u"Collection.dat"_s), QByteArray());
}

void TestStartup::unreadableCatalogueIsNotReplaced_data()
{
    QTest::addColumn<bool>("addDisc");
    QTest::newRow("nothing entered") << false;
    QTest::newRow("a disc entered") << true;
}

void TestStartup::unreadableCatalogueIsNotReplaced()
{
    QFETCH(bool, addDisc);

    ProgramFixture run;
    QVERIFY(QDir(run.folder()).mkpath(u"Collection.dat/x"_s)); // exists, cannot be read
    run.start();
    QCOMPARE(run.boxes.asked.size(), 1);
    QVERIFY(run.boxes.asked[0].text.contains(u"Collection.dat"_s));
    QCOMPARE(Form1->discs()->count(), 0);
    QCOMPARE(Form1->statusPanel0->text(), u"Дисков: 0"_s);
    // The rest of the start-up work is skipped in this run.
    QVERIFY(!QFile::exists(run.file(u"Types.dat"_s)));
    QVERIFY(!QFile::exists(run.file(u"Content.dat"_s)));

    if (addDisc)
        Form1->AddDisc(u"Новый"_s, u"C"_s, u"P"_s, u"D"_s, u"CD"_s);
    run.stop();
    QVERIFY(QFileInfo(run.file(u"Collection.dat/x"_s)).isDir());
    // What was entered is kept beside the unread catalogue, and the user is told where.
    QCOMPARE(QFile::exists(run.file(u"Collection-1.dat"_s)), addDisc);
    QCOMPARE(run.boxes.asked.size(), addDisc ? 2 : 1);
    if (addDisc) {
        QCOMPARE(run.read(u"Collection-1.dat"_s), TestSupport::cp1251(u"Новый|CD|C|P|D\r\n"_s));
        QVERIFY2(run.boxes.asked[1].text.contains(u"Collection-1.dat"_s),
                 qPrintable(run.boxes.asked[1].text));
    }
}

void TestStartup::uncreatableTypesSkipsContent()
{
    ProgramFixture run;
#ifndef Q_OS_UNIX
    QSKIP("needs a symbolic link into a missing folder, which Windows makes only with rights");
#endif
    // A link into a folder that does not exist: no file, and none can be made.
    QVERIFY(QFile::link(run.file(u"missing/Types.dat"_s), run.file(u"Types.dat"_s)));
    run.write(u"Collection.dat"_s, "A|B|C|D|E\r\n");
    run.start();
    QCOMPARE(run.boxes.asked.size(), 1);
    QVERIFY(run.boxes.asked[0].text.contains(u"Types.dat"_s));
    QVERIFY(!QFile::exists(run.file(u"Content.dat"_s)));
    QCOMPARE(Form1->discs()->count(), 1); // the catalogue was read first
    run.stop();
    QCOMPARE(run.read(u"Collection.dat"_s), "A|B|C|D|E\r\n"_ba);
}

void TestStartup::terminatedWhileDialogsAreOpen()
{
    ProgramFixture run;
    run.write(u"Collection.dat"_s, "A|B|C|D|E\r\n");
    run.start();
    setMessageShower({}); // the real question box this time
    handleTerminationRequests();

    // SIGTERM ends the run while the disc dialog, and then a question over the
    // table, is open.
    QTimer::singleShot(0, Form1, &TForm1::add1Click);
    QTimer::singleShot(100, [] {
        QCOMPARE(QApplication::activeModalWidget(), DiskF);
        askToEnd();
    });
    QCOMPARE(run.run(), 0);

    Form1->discs()->setSelectedIndex(0);
    QTimer::singleShot(0, Form1, &TForm1::del1Click);
    QTimer::singleShot(100, [] {
        QVERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        askToEnd();
    });
    QCOMPARE(run.run(), 0);
    QCOMPARE(Form1->discs()->count(), 1); // an unanswered question deletes nothing

    run.stop();
    QCOMPARE(run.read(u"Collection.dat"_s), "A|B|C|D|E\r\n"_ba);
    QCOMPARE(run.read(u"Peoples.dat"_s), QByteArray());
}

void TestStartup::terminatedAtStartUpErrorBox()
{
    ProgramFixture run;
    QVERIFY(QDir(run.folder()).mkpath(u"Collection.dat/x"_s)); // cannot be read
    setMessageShower({});
    handleTerminationRequests();
    bool boxWasOpen = false;
    QTimer::singleShot(100, [&boxWasOpen] {
        boxWasOpen = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        askToEnd();
    });
    run.start(); // the box closes on the signal
    QVERIFY(boxWasOpen);
    // The run ends as a regular quit does: no window shown, every write made.
    QTimer stopper; // ends a run that wrongly went on, so the test fails instead of hanging
    stopper.callOnTimeout([] { requestQuit(); });
    stopper.start(3000);
    QCOMPARE(run.run(), 0);
    QVERIFY(stopper.isActive());
    QVERIFY(!Form1->isVisible());
    run.stop();
    QCOMPARE(run.read(u"Peoples.dat"_s), QByteArray());
}

void TestStartup::shutdownErrorWaitsForItsAnswer()
{
    ProgramFixture run;
    run.start();
    Form1->AddDisc(u"T"_s, u"C"_s, u"P"_s, u"D"_s, u"CD"_s);
    QVERIFY(QDir(run.folder()).mkpath(u"Peoples.dat/x"_s)); // the editor's exit write fails
    setMessageShower({});
    handleTerminationRequests();
    QTimer::singleShot(0, [] { askToEnd(); });

    // Every file is written before the shutdown's error box shows, so a
    // session end that does not wait for it loses nothing. A second signal
    // while it is open changes nothing: it stays until it is answered.
    bool openAfterSignal = false;
    QByteArray catalogueUnderBox;
    QTimer::singleShot(100, [] { askToEnd(); });
    QTimer::singleShot(500, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        openAfterSignal = box != nullptr;
        catalogueUnderBox = run.read(u"Collection.dat"_s);
        if (box)
            box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(run.run(), 0);
    QVERIFY(openAfterSignal);
    QCOMPARE(catalogueUnderBox, "T|CD|C|P|D\r\n"_ba);
    run.stop();
    QCOMPARE(run.read(u"Collection.dat"_s), "T|CD|C|P|D\r\n"_ba);
}

void TestStartup::secondCopyLeavesTheFolderAlone()
{
    ProgramFixture run;
    run.write(u"Collection.dat"_s, "A|B|C|D|E\r\n");
    QLockFile firstCopy(run.folder() + CatalogueLock::fileName());
    QVERIFY(firstCopy.tryLock(0));

    QCOMPARE(runOn(run.folder()), 0);
    QCOMPARE(run.boxes.asked.size(), 1);
    QVERIFY2(run.boxes.asked[0].text.contains(u"уже открыт в другом окне"_s),
             qPrintable(run.boxes.asked[0].text));
    QCOMPARE(Form1, nullptr); // no window was made, no file touched
    QCOMPARE(filesIn(run.folder()), (QStringList{u"Collection.dat"_s, CatalogueLock::fileName()}));
    QCOMPARE(run.read(u"Collection.dat"_s), "A|B|C|D|E\r\n"_ba);
}

void TestStartup::staleLockIsTakenOver()
{
    ProgramFixture run;
    // The lock of a copy that crashed: its process is gone.
    QProcess gone;
#ifdef Q_OS_WIN
    gone.start(u"cmd.exe"_s, {u"/c"_s, u"exit"_s});
#else
    gone.start(u"true"_s, {});
#endif
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    run.write(CatalogueLock::fileName(),
              QByteArray::number(pid) + "\nlendora\n" + QSysInfo::machineHostName().toUtf8() +
                  '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');

    QTimer::singleShot(0, [] { requestQuit(); });
    QCOMPARE(runOn(run.folder()), 0);
    QVERIFY(run.boxes.asked.isEmpty());
    QCOMPARE(run.read(u"Collection.dat"_s), QByteArray());        // the run went on and wrote
    QVERIFY(!QFile::exists(run.file(CatalogueLock::fileName()))); // and let go
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
