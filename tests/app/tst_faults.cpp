#include "CatalogueLock.h"
#include "Controls.h"
#include "DataFiles.h"
#include "DiscDialog.h"
#include "DiscList.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "SystemServices.h"
#include "NonRegularFiles.h"
#include "Program.h"
#include "ProgramFixture.h"
#include "ProgramProcess.h"
#include "RunWindows.h"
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
    void catalogueThatCannotBeWrittenWaitsInTheUsersFolder();
    void listThatCannotBeWrittenGoesHome();
    void nowhereToKeepTheRunsDiscs();
    void kioskRunThatChangesNothing();
    void startedFromAnArchive();
    void folderThatCannotExist();
    void dataFilesThatAreFolders();
    void charactersOutsideTheCodePageSurvive();
    void specialDataFilesAtStart_data();
    void specialDataFilesAtStart();
    void specialListFilesAtStart_data();
    void specialListFilesAtStart();
    void dataFilesThatBecomeSpecial_data();
    void dataFilesThatBecomeSpecial();
    void failedSaveIsMadeAtTheNextStart_data();
    void failedSaveIsMadeAtTheNextStart();
    void secondCopyOfTheProgram();
    void copiesSeeEachOtherWhereNoLockFileCanBeMade();
    void leftoversOfKilledSavesAreRemoved();
    void linksPlantedByAnotherUser();
};

void TestFaults::initTestCase()
{
    TestSupport::useRussianLocale();
    TestSupport::isolateUserFolders();
    QApplication::setApplicationName(u"Lendora"_s);
}

void TestFaults::killedWhileSaving()
{
    QTemporaryDir programFolder;
    const QString collection = programFolder.filePath(DataFiles::kCatalogue.toString());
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
    // Running, its window shown.
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::waitsForEvents(program.processId()), 60000);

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

    // The killed copy's lock outside the folder is litter in a shared place.
    QFile::remove(CatalogueLock::outsidePath(programFolder.path() + u'/'));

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
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    run.write(DataFiles::kPeople, cp1251(u"Анна\r\n"_s));
    run.write(DataFiles::kContent, "X\r\n");
    auto restore = qScopeGuard([&] { allowNewFiles(run.folder()); });
    if (!forbidNewFiles(run.folder()))
        QSKIP("this user may write anywhere; the unprivileged run covers this case");

    // No lock file can be made here, and none is needed to go on; the lock
    // outside the folder keeps a second copy off.
    {
        CatalogueLock first(run.folder());
        QVERIFY(first.take());
        QVERIFY(!first.holdsFolder());
        QVERIFY(!CatalogueLock(run.folder()).take());
    }
    // Nor where this user has no place outside it for that lock either (no
    // runtime folder, a temporary folder that takes no new file): the lock in
    // the application data folder keeps it off.
    {
        QTemporaryDir noTemporaries;
        QVERIFY(forbidNewFiles(noTemporaries.path()));
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray temporaries = qgetenv("TMPDIR");
        auto environmentBack = qScopeGuard([&] {
            allowNewFiles(noTemporaries.path());
            runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
            temporaries.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temporaries);
        });
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(noTemporaries.path()));
        CatalogueLock first(run.folder());
        QVERIFY(first.take());
        QVERIFY(!first.holdsFolder());
        QVERIFY(QFileInfo::exists(CatalogueLock::userFolderPath(run.folder())));
        QVERIFY(!CatalogueLock(run.folder()).take());
    }
    QVERIFY(!QFileInfo::exists(CatalogueLock::userFolderPath(run.folder())));
    run.start(); // only the missing Types.dat cannot be made
    QCOMPARE(run.system.texts().size(), 1);
    QVERIFY(run.system.asked[0].text.contains(DataFiles::kTypes));
    QCOMPARE(shownDiscs().count(), 1);

    // The existing files are written in place.
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Иван"_s);
    clickCommand(listEditor(), Names::applyButton); // Apply
    QCOMPARE(run.read(DataFiles::kPeople), cp1251(u"Анна\r\nИван\r\n"_s));
    control<QListView>(listEditor(), Names::entriesView)
        ->setCurrentIndex(
            control<QListView>(listEditor(), Names::entriesView)->model()->index(0, 0));
    clickCommand(listEditor(), Names::deleteButton); // Delete
    QCOMPARE(run.read(DataFiles::kPeople), cp1251(u"Иван\r\n"_s));
    mainWindow()->appendDisc(DiscEntry{u"N"_s, u"T"_s, u"C"_s, u"P"_s, u"D"_s});
    run.stop();
    QCOMPARE(run.system.asked.size(), 1);
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\nN|T|C|P|D\r\n"_ba);
    allowNewFiles(run.folder());
    QCOMPARE(QDir(run.folder()).entryList(QDir::Files).size(), 3); // nothing else was made
}

void TestFaults::catalogueThatCannotBeWrittenWaitsInTheUsersFolder()
{
    ProgramFixture run;
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    QVERIFY(QFile::setPermissions(run.file(DataFiles::kCatalogue), QFile::ReadOwner));
    run.start();
    auto restore = qScopeGuard([&] { allowNewFiles(run.folder()); });
    if (!forbidNewFiles(run.folder()))
        QSKIP("this user may write anywhere; the unprivileged run covers this case");
    mainWindow()->appendDisc(DiscEntry{u"N"_s, u"T"_s, u"C"_s, u"P"_s, u"D"_s});
    run.stop();
    // Neither the catalogue nor a file beside it could be written: the run's
    // journal waits in the user's folder, and the box says so.
    const QDir journals(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                        u"/journals"_s);
    const QStringList made = journals.entryList({u"*.journal"_s}, QDir::Files);
    QCOMPARE(made.size(), 1);
    const QStringList texts = run.system.texts();
    QVERIFY(!texts.isEmpty());
    QVERIFY2(texts.constLast().contains(QDir::toNativeSeparators(journals.filePath(made[0]))),
             qPrintable(texts.constLast()));
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\n"_ba);

    // Once it may be written, the next start writes the run's disc into it.
    allowNewFiles(run.folder());
    QVERIFY(QFile::setPermissions(run.file(DataFiles::kCatalogue),
                                  QFile::ReadOwner | QFile::WriteOwner));
    run.start();
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\nN|T|C|P|D\r\n"_ba);
    run.stop();
    QVERIFY(journals.entryList({u"*.journal"_s}, QDir::Files).isEmpty());
}

void TestFaults::listThatCannotBeWrittenGoesHome()
{
    ProgramFixture run;
    QTemporaryDir home;
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    run.write(DataFiles::kPeople, cp1251(u"Анна\r\n"_s));
    QVERIFY(QFile::setPermissions(run.file(DataFiles::kPeople), QFile::ReadOwner));
    auto restore = qScopeGuard([&] { allowNewFiles(run.folder()); });
    if (!forbidNewFiles(run.folder()))
        QSKIP("this user may write anywhere; the unprivileged run covers this case");
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    auto homeBack = qScopeGuard([&] { qputenv("HOME", realHome); });
    run.start();
    run.system.asked.clear(); // the start's box of the missing Types.dat

    // What is typed is kept in the home folder, and the box says where.
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Олег"_s);
    clickCommand(listEditor(), Names::applyButton);
    const QString kept = home.filePath(u"Peoples-1.dat"_s);
    QCOMPARE(readFile(kept), cp1251(u"Анна\r\nОлег\r\n"_s));
    QCOMPARE(run.system.asked.size(), 1);
    QVERIFY2(run.system.asked[0].text.contains(u"Нет прав на запись."_s) &&
                 run.system.asked[0].text.contains(kept),
             qPrintable(run.system.asked[0].text));
    // So does the next change, without another box; the end adds none either.
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Пётр"_s);
    clickCommand(listEditor(), Names::applyButton);
    run.stop();
    QCOMPARE(run.system.asked.size(), 1);
    QCOMPARE(readFile(kept), cp1251(u"Анна\r\nОлег\r\nПётр\r\n"_s));
    QCOMPARE(run.read(DataFiles::kPeople), cp1251(u"Анна\r\n"_s));
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\n"_ba);
}

void TestFaults::nowhereToKeepTheRunsDiscs()
{
    ProgramFixture run;
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    for (const QString &list : {DataFiles::kPeople.toString(), DataFiles::kTypes.toString(),
                                DataFiles::kContent.toString()})
        run.write(list, "X\r\n");
    QVERIFY(QFile::setPermissions(run.file(DataFiles::kCatalogue), QFile::ReadOwner));
    auto restore = qScopeGuard([&] { allowNewFiles(run.folder()); });
    if (!forbidNewFiles(run.folder()))
        QSKIP("this user may write anywhere; the unprivileged run covers this case");
    // A kiosk account: its home folder does not exist, so neither a side file
    // nor a journal can be made anywhere.
    const QString home = run.file(u"no-such-home"_s);
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    auto homeBack = qScopeGuard([&] { qputenv("HOME", realHome); });

    run.start();
    QCOMPARE(run.system.asked.size(), 1);
    const QString start = run.system.asked[0].text;
    QVERIFY2(start.contains(u"не удастся сохранить"_s), qPrintable(start));
    QVERIFY2(start.contains(u"домашней папки «%1» нет"_s.arg(home)), qPrintable(start));
    QVERIFY2(!start.contains(u"Collection-1.dat"_s), qPrintable(start)); // no place promised

    mainWindow()->appendDisc(DiscEntry{u"N"_s, u"T"_s, u"C"_s, u"P"_s, u"D"_s});
    QCOMPARE(run.system.asked.size(), 2); // the change cannot be recorded either
    // At the end the box says so plainly and waits while the user makes room.
    run.system.answers = {QMessageBox::Retry};
    run.system.onShow = [&](const MessageRequest &request) {
        if (request.buttons & QMessageBox::Retry) {
            allowNewFiles(run.folder());
            QFile::setPermissions(run.file(DataFiles::kCatalogue),
                                  QFile::ReadOwner | QFile::WriteOwner);
        }
    };
    run.stop();
    QCOMPARE(run.system.asked.size(), 3);
    const MessageRequest &end = run.system.asked[2];
    QCOMPARE(end.buttons, QMessageBox::Retry | QMessageBox::Cancel);
    QVERIFY2(end.text.contains(u"сохранить негде"_s) && end.text.contains(u"потеряны"_s),
             qPrintable(end.text));
    QVERIFY2(!end.text.contains(u"восстановлены"_s), qPrintable(end.text));
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\nN|T|C|P|D\r\n"_ba);
}

// A kiosk account (no home folder) on a writable catalogue with LF line ends
// in a folder that takes no new file: the catalogue could be written in
// place but for the copy of its old content, which has nowhere to go; and a
// run that changed nothing loses nothing, so its end says nothing.
void TestFaults::kioskRunThatChangesNothing()
{
    ProgramFixture run;
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\nF|G|H|I|J\n");
    for (const QString &list : {DataFiles::kPeople.toString(), DataFiles::kTypes.toString(),
                                DataFiles::kContent.toString()})
        run.write(list, "X\r\n");
    auto restore = qScopeGuard([&] { allowNewFiles(run.folder()); });
    if (!forbidNewFiles(run.folder()))
        QSKIP("this user may write anywhere; the unprivileged run covers this case");
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(run.file(u"no-such-home"_s)));
    auto homeBack = qScopeGuard([&] { qputenv("HOME", realHome); });

    run.start();
    QCOMPARE(run.system.asked.size(), 1);
    const QString start = run.system.asked[0].text;
    QVERIFY2(start.contains(u"копию прежнего содержимого негде сохранить"_s), qPrintable(start));
    QVERIFY2(!start.contains(u"сохранить. Нет прав на запись"_s), qPrintable(start));
    run.stop();
    QCOMPARE(run.system.asked.size(), 1);
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\nF|G|H|I|J\n"_ba);
}

void TestFaults::folderThatCannotExist()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"not-a-folder"_s);
    writeFile(file, "x");
    ScriptedSystem boxes;
    auto program = openProgram(file + u'/', boxes);
    // Told at once that the catalogue cannot be saved; then Types.dat, and
    // Content.dat is not tried.
    QCOMPARE(boxes.asked.size(), 2);
    QVERIFY2(boxes.asked[0].text.contains(u"не удастся сохранить"_s),
             qPrintable(boxes.asked[0].text));
    QCOMPARE(shownDiscs().count(), 0);
    // The list cannot go beside its file: it goes home, and the box says where.
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Иван"_s);
    clickCommand(listEditor(), Names::applyButton);
    QCOMPARE(boxes.asked.size(), 3);
    const QString kept = QDir::homePath() + u"/Peoples-1.dat"_s;
    auto removeKept = qScopeGuard([&] { QFile::remove(kept); });
    QVERIFY2(boxes.asked[2].text.contains(QDir::toNativeSeparators(kept)),
             qPrintable(boxes.asked[2].text));
    QCOMPARE(readFile(kept), cp1251(u"Иван\r\n"_s));
    // At the end no box: the list is where the last one said, and the run
    // changed no disc of the catalogue that the start said cannot be saved.
    program->finish();
    program.reset();
    QCOMPARE(boxes.asked.size(), 3);
    QCOMPARE(readFile(file), "x"_ba);
}

void TestFaults::dataFilesThatAreFolders()
{
    ProgramFixture run;
    QVERIFY(QDir(run.folder()).mkpath(u"%1/inside"_s.arg(DataFiles::kPeople)));
    run.start(); // the list editor cannot read its people list
    QCOMPARE(run.system.asked.size(), 1);
    QVERIFY(run.system.asked[0].text.contains(DataFiles::kPeople));

    // The disc dialog's reload stops at the people list: the boxes keep theirs.
    discDialog()->prepareForAdding();
    discDialog()->show();
    QCOMPARE(run.system.asked.size(), 2);
    // Still the entries it was made with.
    QCOMPARE(control<QComboBox>(discDialog(), Names::typeBox)->count(), 6);
    QCOMPARE(control<QComboBox>(discDialog(), Names::typeBox)->currentText(), u"CD-R"_s);
    discDialog()->hide();

    run.stop(); // the people list is not written over the folder
    // Nothing was entered into it: nothing to keep elsewhere, nothing to say.
    QCOMPARE(run.system.asked.size(), 2);
    QVERIFY(!QFileInfo::exists(run.file(u"Peoples-1.dat"_s)));
    QVERIFY(QFileInfo(run.file(u"%1/inside"_s.arg(DataFiles::kPeople))).isDir());
    QCOMPARE(run.read(DataFiles::kCatalogue), QByteArray());
}

void TestFaults::charactersOutsideTheCodePageSurvive()
{
    const QString foreign = u"Zoë 日本 €"_s;
    {
        ProgramFixture run;
        run.start();
        mainWindow()->appendDisc(DiscEntry{foreign, foreign, foreign, foreign, u"01.02.2026"_s});
        for (SpeedButton *list : {control<SpeedButton>(listEditor(), Names::peopleListButton),
                                  control<SpeedButton>(listEditor(), Names::contentListButton),
                                  control<SpeedButton>(listEditor(), Names::typesListButton)}) {
            list->click();
            control<QLineEdit>(listEditor(), Names::entryEdit)->setText(foreign);
            clickCommand(listEditor(), Names::applyButton);
        }
        run.stop();

        run.start();
        QCOMPARE(shownDiscs().entry(0),
                 (DiscEntry{foreign, foreign, foreign, foreign, u"01.02.2026"_s}));
        for (SpeedButton *list : {control<SpeedButton>(listEditor(), Names::peopleListButton),
                                  control<SpeedButton>(listEditor(), Names::contentListButton),
                                  control<SpeedButton>(listEditor(), Names::typesListButton)}) {
            list->click();
            QCOMPARE(listEditor()->list().entries().constLast(), foreign);
        }
        QVERIFY(run.system.asked.isEmpty());
    }
}

namespace {

// Starts the program and waits until a SIGTERM would end it the regular way.
void startProgram(QProcess &program, const QString &exe)
{
    ProgramProcess::start(program, exe);
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::catchesTermination(program.processId()), 20000);
}

// Asks the program to end and checks that it does, the regular way.
void endProgram(QProcess &program)
{
    program.terminate();
    QVERIFY2(program.waitForFinished(20000), "the program did not end on SIGTERM");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// Whether the process has the file open: a running copy keeps its locks open.
bool keepsOpen(qint64 pid, const QString &path)
{
    const QString fds = u"/proc/%1/fd"_s.arg(pid);
    for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget() == path)
            return true;
    }
    return false;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

void TestFaults::startedFromAnArchive()
{
    // Where Windows unpacks a zip opened by a double click on the program.
    QTemporaryDir temp;
    const QString folder = temp.filePath(u"Temp1_Lendora-1.0-windows-x64.zip/Lendora"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString exe = ProgramProcess::copyInto(folder);
    QVERIFY(!exe.isEmpty());
    const QByteArray realTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QProcess program;
    startProgram(program, exe);
    if (realTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", realTemp);
    // It says so (the signal closes the box) and touches nothing.
    QTest::qWait(500);
    endProgram(program);
    QCOMPARE(entriesOf(folder), QStringList{u"lendora"_s});
}

void TestFaults::specialDataFilesAtStart_data()
{
    QTest::addColumn<QString>("kind");
    for (const NonRegularFiles::Kind &kind : NonRegularFiles::kinds())
        QTest::newRow(qPrintable(kind.name)) << kind.name;
}

void TestFaults::specialDataFilesAtStart()
{
    QFETCH(QString, kind);
    QTemporaryDir programFolder;
    const QString path = programFolder.filePath(DataFiles::kCatalogue.toString());
    QVERIFY(NonRegularFiles::make(kind, path));
    const QByteArray before = NonRegularFiles::fingerprint(path);
    const QString exe = ProgramProcess::copyInto(programFolder.path());
    QVERIFY(!exe.isEmpty());

    // A pipe once blocked the start for good and a device filled the memory,
    // both deaf to SIGTERM. Now the start shows its error box, which the
    // signal closes, and the run ends the regular way.
    QProcess program;
    startProgram(program, exe);
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::waitsForEvents(program.processId()), 20000);
    endProgram(program);

    QCOMPARE(NonRegularFiles::fingerprint(path), before); // neither read nor replaced
    // The rest of that start-up was skipped; the list editor wrote its list.
    QStringList expected{DataFiles::kCatalogue.toString(), DataFiles::kPeople.toString(),
                         u"lendora"_s};
    if (kind == u"link to a named pipe"_s)
        expected << u"Collection.dat.pipe"_s;
    expected.sort();
    QCOMPARE(entriesOf(programFolder.path()), expected);
}

void TestFaults::specialListFilesAtStart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("word");
    for (const QString &file : {DataFiles::kPeople.toString(), DataFiles::kTypes.toString()}) {
        for (const NonRegularFiles::Kind &kind : NonRegularFiles::kinds())
            QTest::addRow("%s as %s", qPrintable(file), qPrintable(kind.name))
                << file << kind.name << kind.word;
    }
}

void TestFaults::specialListFilesAtStart()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, word);
    ProgramFixture run;
    QVERIFY(NonRegularFiles::make(kind, run.file(file)));
    const QByteArray before = NonRegularFiles::fingerprint(run.file(file));
    run.start();
    discDialog()->prepareForAdding();
    discDialog()->show(); // reads all three lists
    discDialog()->hide();
    const qsizetype boxesBeforeEnd = run.system.asked.size();
    run.stop();
    // Nothing was entered into the list shown empty: the end keeps nothing
    // and says nothing of it.
    QCOMPARE(run.system.asked.size(), boxesBeforeEnd);
    QCOMPARE(QDir(run.folder()).entryList({u"*-1.dat"_s}), QStringList());

    // The list editor reads the people list at start, the disc dialog every
    // list when shown; each says what stands there, and nothing replaces it.
    const QStringList texts = run.system.texts();
    QVERIFY2(!texts.isEmpty(), "no box");
    for (const QString &text : texts)
        QVERIFY2(text.contains(file), qPrintable(text));
    QVERIFY2(texts.first().contains(u"не обычный файл, а "_s + word), qPrintable(texts.first()));
    QCOMPARE(NonRegularFiles::fingerprint(run.file(file)), before);
    QCOMPARE(run.read(DataFiles::kCatalogue), QByteArray());
}

void TestFaults::dataFilesThatBecomeSpecial_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("word");
    for (const NonRegularFiles::Kind &kind : NonRegularFiles::kinds())
        QTest::newRow(qPrintable(kind.name)) << kind.name << kind.word;
}

void TestFaults::dataFilesThatBecomeSpecial()
{
    QFETCH(QString, kind);
    QFETCH(QString, word);
    ProgramFixture run;
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    run.write(DataFiles::kPeople, cp1251(u"Анна\r\n"_s));
    run.start();
    mainWindow()->appendDisc(DiscEntry{u"N"_s, u"T"_s, u"C"_s, u"P"_s, u"D"_s});

    // Another program puts something else in both files' places meanwhile.
    QByteArray before[2];
    int i = 0;
    for (const QString &name : {DataFiles::kCatalogue.toString(), DataFiles::kPeople.toString()}) {
        QVERIFY(QFile::remove(run.file(name)));
        QVERIFY(NonRegularFiles::make(kind, run.file(name)));
        before[i++] = NonRegularFiles::fingerprint(run.file(name));
    }
    run.stop();

    // Both writes are refused with what stands there; the run's discs are kept.
    const QStringList texts = run.system.texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].contains(DataFiles::kPeople) && texts[0].contains(word),
             qPrintable(texts[0]));
    QVERIFY2(texts[1].contains(DataFiles::kCatalogue) && texts[1].contains(word),
             qPrintable(texts[1]));
    const QString journal = DataFiles::kCatalogue.toString() + u".journal"_s;
    QVERIFY2(texts[1].contains(journal), qPrintable(texts[1]));
    QVERIFY(QFile::exists(run.file(journal)));
    QCOMPARE(NonRegularFiles::fingerprint(run.file(DataFiles::kCatalogue)), before[0]);
    QCOMPARE(NonRegularFiles::fingerprint(run.file(DataFiles::kPeople)), before[1]);
}

void TestFaults::failedSaveIsMadeAtTheNextStart_data()
{
    QTest::addColumn<QByteArray>("meanwhile");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray start = "A|CD|C|Ann|D\r\nB|CD|C|Bob|D\r\nC|CD|C||D\r\nD|CD|C||D\r\n";
    // This run deletes A, returns B and moves D above C.
    QTest::newRow("the catalogue as it was")
        << start << "B|CD|C||D\r\nD|CD|C||D\r\nC|CD|C||D\r\n"_ba;
    QTest::newRow("another computer added and lent meanwhile")
        << "A|CD|C|Ann|D\r\nB|CD|C|Bob|D\r\nC|CD|C|Eve|D\r\nD|CD|C||D\r\nZ|CD|C||D\r\n"_ba
        << "B|CD|C||D\r\nD|CD|C||D\r\nC|CD|C|Eve|D\r\nZ|CD|C||D\r\n"_ba;
}

void TestFaults::failedSaveIsMadeAtTheNextStart()
{
    QFETCH(QByteArray, meanwhile);
    QFETCH(QByteArray, expected);
    ProgramFixture run;
    run.write(DataFiles::kCatalogue, "A|CD|C|Ann|D\r\nB|CD|C|Bob|D\r\nC|CD|C||D\r\nD|CD|C||D\r\n");
    run.start();
    shownDiscs().remove(0);
    shownDiscs().replace(0, DiscEntry{u"B"_s, u"CD"_s, u"C"_s, {}, u"D"_s});
    shownDiscs().move(2, -1);
    // Another program holds the catalogue's place at the end of the run.
    const QString catalogue = run.file(DataFiles::kCatalogue);
    QVERIFY(QFile::remove(catalogue));
    QVERIFY(QDir().mkdir(catalogue));
    run.stop();
    const QStringList texts = run.system.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(u"внесёт их в каталог"_s), qPrintable(texts[0]));
    QVERIFY(!QFile::exists(run.file(u"Collection-1.dat"_s)));

    // The next start makes exactly this run's changes, on what the file holds
    // then: nothing deleted comes back, nothing edited is there twice.
    QVERIFY(QDir().rmdir(catalogue));
    run.write(DataFiles::kCatalogue, meanwhile);
    run.system.asked.clear();
    run.start();
    QCOMPARE(run.read(DataFiles::kCatalogue), expected);
    QCOMPARE(run.system.texts().size(), 1);
    QVERIFY2(run.system.texts()[0].contains(u"не смогла записать каталог"_s),
             qPrintable(run.system.texts()[0]));
    run.stop();
    QCOMPARE(run.read(DataFiles::kCatalogue), expected);
    QVERIFY(!QFile::exists(run.file(DataFiles::kCatalogue.toString() + u".journal"_s)));
    QCOMPARE(run.system.texts().size(), 1); // nothing more to say at the end
}

void TestFaults::secondCopyOfTheProgram()
{
    QTemporaryDir programFolder;
    const QString exe = ProgramProcess::copyInto(programFolder.path());
    QVERIFY(!exe.isEmpty());
    QProcess first;
    startProgram(first, exe);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programFolder.filePath(DataFiles::kContent.toString())),
                             20000);
    // What the first copy may be saving right now looks like a leftover.
    const QString saving = programFolder.filePath(u"Collection.dat.Lendora-temp-mEXTNh"_s);
    writeFile(saving, "A|B|C|D|E\r\n");
    const QStringList entries = entriesOf(programFolder.path());

    // The second copy shows its message (the signal closes it) and touches nothing.
    QProcess second;
    startProgram(second, exe);
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::waitsForEvents(second.processId()), 20000);
    QCOMPARE(first.state(), QProcess::Running);
    endProgram(second);
    QCOMPARE(entriesOf(programFolder.path()), entries);
    QCOMPARE(readFile(saving), "A|B|C|D|E\r\n"_ba);

    endProgram(first);
    QVERIFY(!QFile::exists(programFolder.filePath(CatalogueLock::fileName())));
    QVERIFY(!QFile::exists(CatalogueLock::outsidePath(programFolder.path() + u'/')));
}

void TestFaults::copiesSeeEachOtherWhereNoLockFileCanBeMade()
{
    QTemporaryDir programFolder;
    const QString exe = ProgramProcess::copyInto(programFolder.path());
    QVERIFY(!exe.isEmpty());
    writeFile(programFolder.filePath(DataFiles::kCatalogue.toString()), "A|B|C|D|E\r\n");
    for (const QString &list : {DataFiles::kPeople.toString(), DataFiles::kContent.toString(),
                                DataFiles::kTypes.toString()})
        writeFile(programFolder.filePath(list), "X\r\n");
    const QString folder = programFolder.path() + u'/';
    auto restore = qScopeGuard([&] { allowNewFiles(folder); });
    if (!forbidNewFiles(folder))
        QSKIP("this user may write anywhere; the unprivileged run covers this case");

    // The first copy holds the lock outside the folder, named after it.
    const QString outside = CatalogueLock::outsidePath(folder);
    QProcess first;
    startProgram(first, exe);
    QTRY_VERIFY_WITH_TIMEOUT(keepsOpen(first.processId(), outside), 20000);
    // The second copy sees it: it says so and runs on nothing.
    QProcess second;
    startProgram(second, exe);
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::waitsForEvents(second.processId()), 20000);
    QVERIFY(!keepsOpen(second.processId(), outside));
    endProgram(second);
    QCOMPARE(first.state(), QProcess::Running);
    endProgram(first);
    QVERIFY(!QFile::exists(CatalogueLock::outsidePath(folder)));
    allowNewFiles(folder);
    QCOMPARE(
        entriesOf(folder),
        (QStringList{DataFiles::kCatalogue.toString(), DataFiles::kContent.toString(),
                     DataFiles::kPeople.toString(), DataFiles::kTypes.toString(), u"lendora"_s}));
}

void TestFaults::leftoversOfKilledSavesAreRemoved()
{
    QTemporaryDir programFolder;
    const QString exe = ProgramProcess::copyInto(programFolder.path());
    QVERIFY(!exe.isEmpty());
    const QDir folder(programFolder.path());
    writeFile(folder.filePath(DataFiles::kCatalogue.toString()), "A|B|C|D|E\r\n");
    const QStringList leftovers{
        u"Collection.dat.Lendora-temp-mEXTNh"_s, u"Peoples.dat.Lendora-temp-AbCdEf"_s,
        u"Content.dat.Lendora-temp-xYzzYx"_s, u"Types.dat.Lendora-temp-QwErTy"_s};
    // Whatever follows a data file's name, nothing but this program's own
    // temporary names tells a leftover.
    const QStringList users{
        u"Collection.dat.MyCopy"_s, u"Collection.dat.OldOne"_s,        u"Collection.dat.iPhone"_s,
        u"Collection.dat.bAckup"_s, u"Peoples.dat.ToMama"_s,           u"Types.dat.XmasCD"_s,
        u"Collection.dat.mEXTNh"_s, u"Collection.dat.backup"_s,        u"Collection-1.dat"_s,
        u"notes.txt.AbCdEf"_s,      u"notes.txt.Lendora-temp-AbCdEf"_s};
    // The lock of the run that was killed, left behind.
    {
        QLockFile killed(folder.filePath(u"model.lock"_s));
        QVERIFY(killed.tryLock(0));
        writeFile(folder.filePath(DataFiles::kLock.toString()),
                  readFile(folder.filePath(u"model.lock"_s)));
    }
    for (const QString &name : leftovers + users)
        writeFile(folder.filePath(name), "A|B|C|D|E\r\n");
    // Named as the program names its temporaries, but there a day before
    // the run that was killed: the user's.
    const QString usersOwn = folder.filePath(u"Collection.dat.Lendora-temp-abc123"_s);
    writeFile(usersOwn, "mine");
    {
        QFile file(usersOwn);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                 QFileDevice::FileModificationTime));
    }
    // A link and a folder are no leftover, whatever their names.
    QVERIFY(
        QFile::link(u"notes.txt.AbCdEf"_s, folder.filePath(u"Peoples.dat.Lendora-temp-AbCdEg"_s)));
    QVERIFY(folder.mkpath(u"Types.dat.Lendora-temp-AbCdEf/inside"_s));

    QProcess program;
    startProgram(program, exe);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath(DataFiles::kContent.toString())), 20000);
    endProgram(program);

    QStringList expected = users + QStringList{DataFiles::kCatalogue.toString(),
                                               DataFiles::kContent.toString(),
                                               DataFiles::kPeople.toString(),
                                               u"Peoples.dat.Lendora-temp-AbCdEg"_s,
                                               DataFiles::kTypes.toString(),
                                               u"Types.dat.Lendora-temp-AbCdEf"_s,
                                               u"Collection.dat.Lendora-temp-abc123"_s,
                                               u"lendora"_s};
    expected.sort();
    QCOMPARE(entriesOf(folder.path()), expected);
    for (const QString &name : users)
        QCOMPARE(readFile(folder.filePath(name)), "A|B|C|D|E\r\n"_ba);
    QCOMPARE(readFile(folder.filePath(u"Peoples.dat.Lendora-temp-AbCdEg"_s)), "A|B|C|D|E\r\n"_ba);
    QCOMPARE(readFile(usersOwn), "mine"_ba);
    QCOMPARE(readFile(folder.filePath(DataFiles::kCatalogue.toString())), "A|B|C|D|E\r\n"_ba);
}

// In a folder others may write, another user puts links at the names of the
// data files: none is followed, so nothing of this user's is read, copied,
// written or made through them; each is said.
void TestFaults::linksPlantedByAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("only root can make a link that belongs to another user");
    ProgramFixture run;
    QTemporaryDir victim; // this user's own files elsewhere
    const QString secret = victim.filePath(u"secret.txt"_s);
    const QString other = victim.filePath(u"other.txt"_s);
    const QString missing = victim.filePath(u"made-through-a-link.txt"_s);
    writeFile(secret, "secret\n");
    writeFile(other, "Line one\nLine two\n");
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    const QList<std::pair<QString, QString>> planted{
        {u"Collection.dat.journal"_s, secret},
        {DataFiles::kPeople.toString(), other},
        {DataFiles::kTypes.toString(), missing}};
    for (const auto &[name, target] : planted) {
        QVERIFY(QFile::link(target, run.file(name)));
        QCOMPARE(::lchown(QFile::encodeName(run.file(name)).constData(), 65534, 65534), 0);
    }

    run.start();
    const QString texts = run.system.texts().join(u'\n');
    for (const auto &[name, target] : planted) {
        QVERIFY2(texts.contains(run.file(name)), qPrintable(texts));
        QVERIFY2(texts.contains(u"ссылка на «%1», которую создал другой пользователь"_s.arg(target)),
                 qPrintable(texts));
    }
    QCOMPARE(shownDiscs().count(), 1);
    mainWindow()->appendDisc(DiscEntry{u"N"_s, u"T"_s, u"C"_s, u"P"_s, u"D"_s});
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Oleg"_s);
    clickCommand(listEditor(), Names::applyButton);
    run.stop();

    QCOMPARE(readFile(secret), "secret\n"_ba);
    QCOMPARE(readFile(other), "Line one\nLine two\n"_ba);
    QVERIFY(!QFileInfo::exists(missing));
    for (const auto &[name, target] : planted)
        QCOMPARE(QFileInfo(run.file(name)).symLinkTarget(), target);
    // Nothing of the secret beside the catalogue; the run's disc is saved.
    for (const QString &name : QDir(run.folder()).entryList(QDir::Files | QDir::NoSymLinks))
        QVERIFY2(!readFile(run.file(name)).contains("secret"), qPrintable(name));
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\nN|T|C|P|D\r\n"_ba);
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
