#include "ArchiveCopy.h"
#include "CatalogueLock.h"
#include "Controls.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "DiscDialog.h"
#include "DiscList.h"
#include "MainWindow.h"
#include "NonRegularFiles.h"
#include "ProgramFixture.h"
#include "TerminationRequests.h"
#include "RunWindows.h"
#include "StaleLock.h"

#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

const QByteArray kTypes = "CD-R\r\nCD-RW\r\nDVD-R\r\nDVD-RW\r\nBlue-Ray\r\n";

// What the system does to end a run: SIGTERM here; on Windows the end of the
// session, which the run hears the same way.
void askToEnd([[maybe_unused]] TerminationRequests &terminations)
{
#ifdef Q_OS_UNIX
    ::raise(SIGTERM);
#else
    Q_EMIT terminations.requested();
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
    void unreadableCatalogueCanBeTriedAgain_data();
    void unreadableCatalogueCanBeTriedAgain();
    void catalogueHeldAgainstWritingIsSaidAtStart();
    void archiveCopyIsKnownByItsFolder_data();
    void archiveCopyIsKnownByItsFolder();
    void startedFromAnArchiveTouchesNothing();
    void uncreatableTypesSkipsContent();
    void terminatedWhileDialogsAreOpen();
    void terminatedAtStartUpErrorBox();
    void terminatedWhileStarting();
    void shutdownErrorWaitsForItsAnswer();
    void secondCopyLeavesTheFolderAlone();
    void copyOnAnotherComputerDoesNotKeepThisOneOut();
    void staleLockIsTakenOver_data();
    void staleLockIsTakenOver();
    void lockPlaceThatCannotBeCleared();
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
    QCOMPARE(folderOfExecutable(executable), folder);
}

void TestStartup::firstRunInEmptyFolder()
{
    ProgramFixture run;
    run.start();
    // The defaults exist before the main window is shown.
    QCOMPARE(run.read(DataFiles::kTypes), kTypes);
    QCOMPARE(run.read(DataFiles::kContent).size(), 48);
    QCOMPARE(control<QLabel>(mainWindow(), Names::countLabel)->text(), u"Дисков: 0"_s);
    QVERIFY(!QFile::exists(run.file(DataFiles::kCatalogue)));
    run.stop();
    QCOMPARE(run.read(DataFiles::kCatalogue), QByteArray());
    QCOMPARE(run.read(DataFiles::kPeople), QByteArray());
    QCOMPARE(filesIn(run.folder()),
             (QStringList{DataFiles::kCatalogue.toString(), DataFiles::kContent.toString(),
                          DataFiles::kPeople.toString(), DataFiles::kTypes.toString()}));
    QVERIFY(run.system.asked.isEmpty());
}

void TestStartup::listEditorWritesBeforeCatalogue()
{
    ProgramFixture run;
    run.start();
    mainWindow()->appendDisc(DiscEntry{u"T"_s, u"CD"_s, u"C"_s, u"P"_s, u"D"_s});
    // Folders in the files' places make both writes fail; the boxes tell the order.
    QVERIFY(QDir(run.folder()).mkpath(u"%1/x"_s.arg(DataFiles::kPeople)));
    QVERIFY(QDir(run.folder()).mkpath(u"%1/x"_s.arg(DataFiles::kCatalogue)));
    run.stop();
    const QStringList errors = run.system.texts();
    QCOMPARE(errors.size(), 2);
    QVERIFY(errors[0].contains(DataFiles::kPeople));
    QVERIFY(errors[1].contains(DataFiles::kCatalogue));
    // The run's changes are not lost with the failed write: its journal
    // stays for the next start, and the box names it.
    const QString journal = DataFiles::kCatalogue.toString() + u".journal"_s;
    QVERIFY2(errors[1].contains(journal), qPrintable(errors[1]));
    QVERIFY(QFile::exists(run.file(journal)));
    QVERIFY(!QFile::exists(run.file(u"Collection-1.dat"_s)));
    QCOMPARE(run.system.asked[1].caption, u"Lendora"_s);
    QCOMPARE(run.system.asked[1].icon, QMessageBox::Critical);

    // A failed list write does not stop the catalogue's.
    ProgramFixture again;
    again.start();
    QVERIFY(QDir(again.folder()).mkpath(u"%1/x"_s.arg(DataFiles::kPeople)));
    again.stop();
    QCOMPARE(again.system.asked.size(), 1);
    QCOMPARE(again.read(DataFiles::kCatalogue), QByteArray());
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
    QVERIFY(
        QDir(run.folder()).mkpath(u"%1/x"_s.arg(DataFiles::kCatalogue))); // exists, cannot be read
    run.start();
    QCOMPARE(run.system.asked.size(), 1);
    QVERIFY(run.system.asked[0].text.contains(DataFiles::kCatalogue));
    QCOMPARE(shownDiscs().count(), 0);
    QCOMPARE(control<QLabel>(mainWindow(), Names::countLabel)->text(), u"Дисков: 0"_s);
    // The rest of the start-up work is skipped in this run.
    QVERIFY(!QFile::exists(run.file(DataFiles::kTypes)));
    QVERIFY(!QFile::exists(run.file(DataFiles::kContent)));

    if (addDisc)
        mainWindow()->appendDisc(DiscEntry{u"Новый"_s, u"CD"_s, u"C"_s, u"P"_s, u"D"_s});
    run.stop();
    QVERIFY(QFileInfo(run.file(u"%1/x"_s.arg(DataFiles::kCatalogue))).isDir());
    // What was entered is kept beside the unread catalogue, and the user is told where.
    QCOMPARE(QFile::exists(run.file(u"Collection-1.dat"_s)), addDisc);
    QCOMPARE(run.system.asked.size(), addDisc ? 2 : 1);
    if (addDisc) {
        QCOMPARE(run.read(u"Collection-1.dat"_s), TestSupport::cp1251(u"Новый|CD|C|P|D\r\n"_s));
        QVERIFY2(run.system.asked[1].text.contains(u"Collection-1.dat"_s),
                 qPrintable(run.system.asked[1].text));
    }
}

void TestStartup::unreadableCatalogueCanBeTriedAgain_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a folder in its place") << u"folder"_s;
#ifdef Q_OS_WIN
    // As a spreadsheet holds what it has open: shared with nobody.
    QTest::newRow("held by another program") << u"held"_s;
#endif
}

void TestStartup::unreadableCatalogueCanBeTriedAgain()
{
    QFETCH(QString, obstacle);
    ProgramFixture run;
    std::function<void()> mend;
    if (obstacle == u"folder"_s) {
        QVERIFY(QDir(run.folder()).mkpath(u"%1/x"_s.arg(DataFiles::kCatalogue)));
        mend = [&run] {
            QDir(run.file(DataFiles::kCatalogue)).removeRecursively();
            run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
        };
    }
#ifdef Q_OS_WIN
    HANDLE held = INVALID_HANDLE_VALUE;
    if (obstacle == u"held"_s) {
        run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
        held = ::CreateFileW(
            QDir::toNativeSeparators(run.file(DataFiles::kCatalogue)).toStdWString().c_str(),
            GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
            nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        mend = [&held] {
            ::CloseHandle(held);
            held = INVALID_HANDLE_VALUE;
        };
    }
    auto release = qScopeGuard([&held] {
        if (held != INVALID_HANDLE_VALUE)
            ::CloseHandle(held);
    });
#endif
    // The first try fails and says what to do; the user mends it meanwhile.
    run.system.answers = {QMessageBox::Retry};
    run.system.onShow = [&](const MessageRequest &) {
        if (mend)
            std::exchange(mend, nullptr)();
    };
    run.start();
    QCOMPARE(run.system.asked.size(), 1);
    const MessageRequest &asked = run.system.asked[0];
    QCOMPARE(asked.buttons, QMessageBox::Retry | QMessageBox::Cancel);
    QCOMPARE(asked.defaultButton, QMessageBox::Retry);
    QCOMPARE(asked.icon, QMessageBox::Critical);
    QVERIFY2(asked.text.contains(QDir::toNativeSeparators(run.file(DataFiles::kCatalogue))),
             qPrintable(asked.text));
    QVERIFY2(asked.text.contains(u"«Повторить»"_s), qPrintable(asked.text));
    if (obstacle == u"held"_s)
        QVERIFY2(asked.text.contains(u"занят другой программой"_s), qPrintable(asked.text));

    // The second try reads it, and the start goes on as any other.
    QCOMPARE(shownDiscs().count(), 1);
    QCOMPARE(run.read(DataFiles::kTypes), kTypes);
    mainWindow()->appendDisc(DiscEntry{u"N"_s, u"T"_s, u"C"_s, u"P"_s, u"D"_s});
    run.stop();
    QCOMPARE(run.system.asked.size(), 1);
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\nN|T|C|P|D\r\n"_ba);
}

// Held open by another program that lets it be read but not written: the
// start says so, as it says of any catalogue that cannot be saved.
void TestStartup::catalogueHeldAgainstWritingIsSaidAtStart()
{
#ifndef Q_OS_WIN
    QSKIP("only Windows lets a program hold a file against others");
#else
    ProgramFixture run;
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    const HANDLE held = ::CreateFileW(
        QDir::toNativeSeparators(run.file(DataFiles::kCatalogue)).toStdWString().c_str(),
        GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    auto release = qScopeGuard([held] { ::CloseHandle(held); });
    run.start();
    QCOMPARE(shownDiscs().count(), 1);
    QCOMPARE(run.system.asked.size(), 1);
    QVERIFY2(run.system.asked[0].text.contains(u"не удастся сохранить"_s) &&
                 run.system.asked[0].text.contains(u"занят другой программой"_s) &&
                 run.system.asked[0].text.contains(u"Collection.dat.journal"_s),
             qPrintable(run.system.asked[0].text));
    // Still held at the end: the run's changes wait in the journal the box
    // named, and the next start makes exactly them.
    shownDiscs().replace(0, DiscEntry{u"A"_s, u"B"_s, u"C"_s, u"Bob"_s, u"E"_s});
    shownDiscs().append(DiscEntry{u"N"_s, u"T"_s, u"C"_s, u"P"_s, u"D"_s});
    run.stop();
    QCOMPARE(run.system.asked.size(), 2);
    QVERIFY2(run.system.asked[1].text.contains(u"Collection.dat.journal"_s),
             qPrintable(run.system.asked[1].text));
    release.dismiss();
    ::CloseHandle(held);
    run.start();
    run.stop();
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|Bob|E\r\nN|T|C|P|D\r\n"_ba);
    QVERIFY(!QFile::exists(run.file(u"Collection-1.dat"_s)));
#endif
}

void TestStartup::archiveCopyIsKnownByItsFolder_data()
{
    QTest::addColumn<QString>("below"); // the program's folder below the temporary folder
    QTest::addColumn<QString>("copy");  // the archiver's folder found, empty for none
    QTest::newRow("Windows' zip folder")
        << u"Temp1_Lendora-1.0-windows-x64.zip/Lendora"_s << u"Temp1_Lendora-1.0-windows-x64.zip"_s;
    QTest::newRow("Windows' zip folder, the program at its top")
        << u"Temp2_Мои диски.ZIP"_s << u"Temp2_Мои диски.ZIP"_s;
    QTest::newRow("7-Zip") << u"7zO8A3C1B2F/Lendora"_s << u"7zO8A3C1B2F"_s;
    QTest::newRow("WinRAR") << u"Rar$EXa4128.23718/Lendora-windows"_s << u"Rar$EXa4128.23718"_s;
    QTest::newRow("a folder of the user's in the temporary folder") << u"Lendora"_s << QString();
    QTest::newRow("a zip's name without Windows' prefix") << u"Lendora.zip/Lendora"_s << QString();
    QTest::newRow("Windows' prefix without a zip") << u"Temp1_Lendora/Lendora"_s << QString();
    QTest::newRow("an archiver's name deeper down")
        << u"work/Temp1_Lendora.zip/Lendora"_s << QString();
}

void TestStartup::archiveCopyIsKnownByItsFolder()
{
    QFETCH(QString, below);
    QFETCH(QString, copy);
    QTemporaryDir temp;
    QVERIFY(QDir(temp.path()).mkpath(below));
    const QString folder = temp.filePath(below) + u'/';
    const QString found = archiveCopyFolder(folder, temp.path());
    QCOMPARE(found.isEmpty(), copy.isEmpty());
    if (!copy.isEmpty())
        QCOMPARE(QFileInfo(found).fileName(), copy);
    // Outside the temporary folder the same names are the user's.
    QTemporaryDir otherTemp;
    QCOMPARE(archiveCopyFolder(folder, otherTemp.path()), QString());
}

void TestStartup::startedFromAnArchiveTouchesNothing()
{
    ProgramFixture run;
    const QString below = u"Temp1_Lendora-1.0-windows-x64.zip/Lendora"_s;
    QVERIFY(QDir(run.folder()).mkpath(below));
    const QString folder = run.file(below) + u'/';
    // The temporary folder is the test's: where Windows unpacks an opened zip.
    const char *tempVariables[] = {"TMPDIR", "TMP", "TEMP"};
    QByteArray before[3];
    for (int i = 0; i < 3; ++i) {
        before[i] = qgetenv(tempVariables[i]);
        qputenv(tempVariables[i], QFile::encodeName(QDir::toNativeSeparators(run.folder())));
    }
    auto tempBack = qScopeGuard([&] {
        for (int i = 0; i < 3; ++i) {
            if (before[i].isNull())
                qunsetenv(tempVariables[i]);
            else
                qputenv(tempVariables[i], before[i]);
        }
    });
    TerminationRequests terminations;
    QCOMPARE(runOn(folder, run.system, terminations), 0);
    QCOMPARE(run.system.asked.size(), 1);
    const QString &text = run.system.asked[0].text;
    QVERIFY2(text.contains(u"из архива"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Распакуйте"_s), qPrintable(text));
    QVERIFY2(
        text.contains(QDir::toNativeSeparators(run.file(u"Temp1_Lendora-1.0-windows-x64.zip"_s))),
        qPrintable(text));
    QCOMPARE(mainWindow(), nullptr);
    QCOMPARE(filesIn(folder), QStringList()); // no lock, no list, no catalogue
}

void TestStartup::uncreatableTypesSkipsContent()
{
    ProgramFixture run;
#ifndef Q_OS_UNIX
    QSKIP("needs a symbolic link into a missing folder, which Windows makes only with rights");
#endif
    // A link into a folder that does not exist: no file, and none can be made.
    QVERIFY(
        QFile::link(run.file(u"missing/%1"_s.arg(DataFiles::kTypes)), run.file(DataFiles::kTypes)));
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    run.start();
    QCOMPARE(run.system.asked.size(), 1);
    QVERIFY(run.system.asked[0].text.contains(DataFiles::kTypes));
    QVERIFY(!QFile::exists(run.file(DataFiles::kContent)));
    QCOMPARE(shownDiscs().count(), 1); // the catalogue was read first
    run.stop();
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\n"_ba);
}

void TestStartup::terminatedWhileDialogsAreOpen()
{
    ProgramFixture run;
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    TerminationRequests terminations;
    run.start(&terminations);
    run.system.realBoxes = true; // the real question box this time

    // SIGTERM ends the run while the disc dialog, and then a question over the
    // table, is open.
    QTimer::singleShot(0, control<QAbstractButton>(mainWindow(), Names::addButton),
                       &QAbstractButton::click);
    whenModalShows(
        [&terminations](QWidget *modal) {
            QCOMPARE(modal, discDialog());
            askToEnd(terminations);
        },
        AfterAnswer::LeaveOpen, 100);
    QCOMPARE(run.run(), 0);

    selectDisc(0);
    QVERIFY(control<QAbstractButton>(mainWindow(), Names::deleteButton)->isEnabled());
    QTimer::singleShot(0, control<QAbstractButton>(mainWindow(), Names::deleteButton),
                       &QAbstractButton::click);
    whenModalShows(
        [&terminations](QWidget *modal) {
            QVERIFY(qobject_cast<QMessageBox *>(modal));
            askToEnd(terminations);
        },
        AfterAnswer::LeaveOpen, 100);
    QCOMPARE(run.run(), 0);
    QCOMPARE(shownDiscs().count(), 1); // an unanswered question deletes nothing

    run.stop();
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\n"_ba);
    QCOMPARE(run.read(DataFiles::kPeople), QByteArray());
}

void TestStartup::terminatedAtStartUpErrorBox()
{
    ProgramFixture run;
    QVERIFY(QDir(run.folder()).mkpath(u"%1/x"_s.arg(DataFiles::kCatalogue))); // cannot be read
    run.system.realBoxes = true;
    TerminationRequests terminations;
    bool boxWasOpen = false;
    whenModalShows(
        [&boxWasOpen, &terminations](QWidget *modal) {
            boxWasOpen = qobject_cast<QMessageBox *>(modal);
            askToEnd(terminations);
        },
        AfterAnswer::LeaveOpen, 100, &terminations);
    run.start(&terminations); // the box closes on the signal
    QVERIFY(boxWasOpen);
    // The run ends as a regular quit does: no window shown, every write made.
    QTimer stopper; // ends a run that wrongly went on, so the test fails instead of hanging
    stopper.callOnTimeout([&run] { run.requestQuit(); });
    stopper.start(3000);
    QCOMPARE(run.run(), 0);
    QVERIFY(stopper.isActive());
    QVERIFY(!mainWindow()->isVisible());
    // Written by the run's own end, before its windows go.
    QCOMPARE(run.read(DataFiles::kPeople), QByteArray());
    run.stop();
}

void TestStartup::terminatedWhileStarting()
{
    ProgramFixture run;
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    QVERIFY(
        QDir(run.folder()).mkpath(u"%1/x"_s.arg(DataFiles::kPeople))); // gives a box while starting
    TerminationRequests terminations;
    // The signal comes while the catalogue is being opened, and no event loop
    // runs before start-up is done (the boxes here are scripted).
    run.system.onShow = [&terminations](const MessageRequest &) { askToEnd(terminations); };
    run.start(&terminations);
    run.system.onShow = {};
    QCOMPARE(run.system.asked.size(), 1);
    QCOMPARE(run.run(), 0);
    QVERIFY(!mainWindow()->isVisible()); // ended right after start-up, as a regular quit
    QCoreApplication::processEvents();   // the signal's wake-up, which no later run may see
    run.stop();
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\n"_ba);
    QVERIFY(QFileInfo(run.file(u"%1/x"_s.arg(DataFiles::kPeople))).isDir());
}

void TestStartup::shutdownErrorWaitsForItsAnswer()
{
    ProgramFixture run;
    TerminationRequests terminations;
    run.start(&terminations);
    mainWindow()->appendDisc(DiscEntry{u"T"_s, u"CD"_s, u"C"_s, u"P"_s, u"D"_s});
    QVERIFY(QDir(run.folder())
                .mkpath(u"%1/x"_s.arg(DataFiles::kPeople))); // the editor's exit write fails
    run.system.realBoxes = true;
    QTimer::singleShot(0, [&terminations] { askToEnd(terminations); });

    // Every file is written before the shutdown's error box shows, so a
    // session end that does not wait for it loses nothing. A second signal
    // while it is open changes nothing: it stays until it is answered.
    bool openAfterSignal = false;
    QByteArray catalogueUnderBox;
    QTimer::singleShot(100, [&terminations] { askToEnd(terminations); });
    whenModalShows(
        [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            openAfterSignal = box != nullptr;
            catalogueUnderBox = run.read(DataFiles::kCatalogue);
            if (box)
                box->button(QMessageBox::Ok)->click();
        },
        AfterAnswer::Close, 500);
    QCOMPARE(run.run(), 0);
    QVERIFY(openAfterSignal);
    QCOMPARE(catalogueUnderBox, "T|CD|C|P|D\r\n"_ba);
    run.stop();
    QCOMPARE(run.read(DataFiles::kCatalogue), "T|CD|C|P|D\r\n"_ba);
}

namespace {

// What QLockFile writes: process id, program, computer, computer id, boot id.
QByteArray lockText(qint64 pid, const QString &program, const QString &computer,
                    const QByteArray &computerId = QSysInfo::machineUniqueId())
{
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + computer.toUtf8() + '\n' +
           computerId + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// A process that is running while the test looks, and is no copy of the program.
void startOtherProgram(QProcess &process)
{
#ifdef Q_OS_WIN
    process.start(u"cmd.exe"_s, {u"/c"_s, u"pause"_s}); // waits on its input
#else
    process.start(u"sleep"_s, {u"60"_s});
#endif
    QVERIFY(process.waitForStarted());
}

void stopOtherProgram(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
#ifdef Q_OS_WIN
    // A killed cmd.exe leaves its console host behind under Wine, holding
    // the test's output open: let it end itself.
    process.write("\r\n");
    process.closeWriteChannel();
    if (process.waitForFinished(10000))
        return;
#endif
    process.kill();
    process.waitForFinished();
}

// A process id that no process has now.
qint64 goneProcess()
{
    QProcess gone;
#ifdef Q_OS_WIN
    gone.start(u"cmd.exe"_s, {u"/c"_s, u"exit"_s});
#else
    gone.start(u"true"_s, {});
#endif
    if (!gone.waitForStarted())
        return 0;
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    return pid;
}

} // namespace

void TestStartup::secondCopyLeavesTheFolderAlone()
{
    ProgramFixture run;
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    const QString lockPath = run.folder() + CatalogueLock::fileName();
    QLockFile firstCopy(lockPath);
    QVERIFY(firstCopy.tryLock(0));
    const QByteArray lock = run.read(CatalogueLock::fileName());

    TerminationRequests terminations;
    QCOMPARE(runOn(run.folder(), run.system, terminations), 0);
    QCOMPARE(run.system.asked.size(), 1);
    QVERIFY2(run.system.asked[0].text.contains(u"уже открыт в другом окне"_s),
             qPrintable(run.system.asked[0].text));
    QCOMPARE(mainWindow(), nullptr); // no window was made, no file touched
    QCOMPARE(filesIn(run.folder()),
             (QStringList{DataFiles::kCatalogue.toString(), CatalogueLock::fileName()}));
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\n"_ba);
    QCOMPARE(run.read(CatalogueLock::fileName()), lock);
}

void TestStartup::copyOnAnotherComputerDoesNotKeepThisOneOut()
{
    // A shared or synced folder: that computer's copy is not seen, its lock
    // is kept, and both merge what the other writes.
    ProgramFixture run;
    const QByteArray lock = lockText(4242, u"lendora"_s, u"pc-a"_s, "another-computer-id");
    run.write(CatalogueLock::fileName(), lock);
    {
        CatalogueLock shared(run.folder());
        QVERIFY(shared.take());
        QCOMPARE(shared.sharedWith(), u"pc-a"_s);
        QVERIFY(!shared.holdsFolder()); // no save leftover of that copy is touched
        QCOMPARE(run.read(CatalogueLock::fileName()), lock);
        // A second copy on this computer is still kept out.
        CatalogueLock second(run.folder());
        QVERIFY(!second.take());
    }
    // A lock that copy stopped making new (it crashed, the link dropped) is passed.
    QFile file(run.file(CatalogueLock::fileName()));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-600),
                             QFileDevice::FileModificationTime));
    file.close();
    CatalogueLock after(run.folder());
    QVERIFY(after.take());
    QVERIFY(after.sharedWith().isEmpty());
    QVERIFY(after.holdsFolder());
}

void TestStartup::staleLockIsTakenOver_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("of a process that is gone") << u"gone"_s;
    // Wine gives the next start the id of the killed copy.
    QTest::newRow("naming this very process") << u"this process"_s;
    QTest::newRow("of a running program that is no copy") << u"other program"_s;
    QTest::newRow("empty") << u"empty"_s;
    QTest::newRow("garbage") << u"garbage"_s;
    // Cut short while it was written (a full disk, a power cut): what is cut
    // names no other computer.
    QTest::newRow("cut in its computer id") << u"cut id"_s;
    QTest::newRow("cut in its computer's name") << u"cut name"_s;
    QTest::newRow("an empty folder") << u"empty folder"_s;
#ifdef Q_OS_UNIX
    // Links need rights on Windows.
    QTest::newRow("a dangling link") << u"dangling link"_s;
    QTest::newRow("a named pipe") << u"named pipe"_s;
#endif
}

void TestStartup::staleLockIsTakenOver()
{
    QFETCH(QString, kind);
    ProgramFixture run;
    const QString lockPath = run.file(CatalogueLock::fileName());
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QProcess other;
    if (kind == u"gone"_s) {
        const qint64 pid = goneProcess();
        QVERIFY(pid > 0);
        run.write(CatalogueLock::fileName(), lockText(pid, u"lendora"_s, thisComputer()));
    } else if (kind == u"this process"_s) {
        run.write(CatalogueLock::fileName(),
                  lockText(QCoreApplication::applicationPid(), self, thisComputer()));
    } else if (kind == u"other program"_s) {
        startOtherProgram(other);
        run.write(CatalogueLock::fileName(), lockText(other.processId(), self, thisComputer()));
    } else if (kind == u"empty"_s) {
        run.write(CatalogueLock::fileName(), {});
    } else if (kind == u"garbage"_s) {
        run.write(CatalogueLock::fileName(), QByteArray::fromHex("00ff1b5b324a") + "lendora\n");
    } else if (kind.startsWith(u"cut"_s)) {
        const qint64 pid = goneProcess();
        QVERIFY(pid > 0);
        const QByteArray id = QSysInfo::machineUniqueId().isEmpty() ? "0123456789abcdef"_ba
                                                                    : QSysInfo::machineUniqueId();
        const QByteArray whole = lockText(pid, u"lendora"_s, thisComputer(), id);
        const qsizetype idAt = whole.indexOf(id);
        const qsizetype nameAt = whole.indexOf(thisComputer().toUtf8());
        run.write(CatalogueLock::fileName(),
                  whole.first(kind == u"cut id"_s ? idAt + id.size() / 2
                                                  : nameAt + thisComputer().size() / 2 + 1));
    } else if (kind == u"empty folder"_s) {
        QVERIFY(QDir().mkpath(lockPath));
    } else if (kind == u"dangling link"_s) {
        QVERIFY(QFile::link(run.file(u"gone/lock"_s), lockPath));
    } else {
        QVERIFY(NonRegularFiles::make(kind, lockPath));
    }
    auto stopOther = qScopeGuard([&other] { stopOtherProgram(other); });

    TerminationRequests terminations;
    QTimer::singleShot(0, &terminations, &TerminationRequests::requested);
    QCOMPARE(runOn(run.folder(), run.system, terminations), 0);
    QVERIFY2(run.system.asked.isEmpty(), qPrintable(run.system.texts().join(u'\n')));
    QCOMPARE(run.read(DataFiles::kCatalogue), QByteArray()); // the run went on and wrote
    QVERIFY(!QFileInfo(lockPath).exists() && !QFileInfo(lockPath).isSymLink()); // and let go
}

void TestStartup::lockPlaceThatCannotBeCleared()
{
    ProgramFixture run;
    // A folder with files in the lock's place: nothing of it is removed, and
    // the lock outside the folder keeps a second copy off.
    QVERIFY(QDir(run.folder()).mkpath(CatalogueLock::fileName() + u"/kept"_s));
    CatalogueLock first(run.folder());
    QVERIFY(first.take());
    QVERIFY(!first.holdsFolder());
    CatalogueLock second(run.folder());
    QVERIFY(!second.take());
    QCOMPARE(second.holder(), QCoreApplication::applicationPid());
    QVERIFY(QFileInfo(run.file(CatalogueLock::fileName() + u"/kept"_s)).isDir());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
