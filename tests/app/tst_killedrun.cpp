#include "CollectionFile.h"
#include "Controls.h"
#include "DataFiles.h"
#include "DiscDialog.h"
#include "DiscList.h"
#include "DiscTable.h"
#include "MainWindow.h"
#include "Program.h"
#include "ProgramFixture.h"
#include "ProgramProcess.h"
#include "RescueCopy.h"
#include "RunWindows.h"
#include "SmallFileSystem.h"
#include "SpeedButton.h"
#include "SystemCallTrace.h"
#include "RescuedCopies.h"
#include "SideFile.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TestSupport::readFile;
using TestSupport::writeFile;

// A run killed at once after its last command loses none of its work.
class TestKilledRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void killedRunIsBackAtNextStart();
    void killedInPlaceWriteIsNeverCut();
    void cutInPlaceWriteIsUndoneOnlyOntoItsFile_data();
    void cutInPlaceWriteIsUndoneOnlyOntoItsFile();
    void foldersMadeSurviveAPowerCut();
    void takingInSurvivesAPowerCut();
    void unreadableJournalIsKeptAndSaid();
};

namespace {

// The table with the keyboard focus again, as after a dialog closes.
bool focusTable()
{
    mainWindow()->activateWindow();
    discTable()->setFocus();
    return QTest::qWaitFor([] { return QApplication::focusWidget() == discTable(); });
}

// Selects a row by a click and waits for the command timer to enable the
// commands that need one.
bool selectRow(int row)
{
    const QModelIndex index = discTable()->model()->index(row, 1);
    QTest::mouseClick(discTable()->viewport(), Qt::LeftButton, {},
                      discTable()->visualRect(index).center());
    return control<QAction>(mainWindow(), Names::editAction)->isEnabled();
}

// Fills the disc dialog that opens and confirms it with its button.
void confirmDiscDialog(const QString &title)
{
    whenModalShows([title](QWidget *) {
        fillDiscForm(title, u"Фильмы"_s, u"Ева"_s, u"DVD-R"_s);
        QTest::mouseClick(control<SpeedButton>(discDialog(), Names::confirmButton), Qt::LeftButton);
    });
}

// The commands of a session, through the main window's keys and the disc
// dialog, as a user gives them, the run's boxes answered by boxes; false when
// one of them could not be given.
bool workThroughTheWindow(ScriptedSystem &boxes)
{
    boxes.answers << QMessageBox::Yes; // the delete question
    mainWindow()->show();
    if (!QTest::qWaitForWindowActive(mainWindow()))
        return false;
    const int rows = shownDiscs().count();
    confirmDiscDialog(u"Новый"_s);
    QTest::keyClick(discTable(), Qt::Key_Insert);
    if (shownDiscs().count() != rows + 1 || !focusTable())
        return false;
    if (!selectRow(0))
        return false;
    confirmDiscDialog(u"Изменённый"_s);
    QTest::keyClick(discTable(), Qt::Key_E, Qt::ControlModifier);
    if (shownDiscs().value(0, 0) != u"Изменённый" || !focusTable())
        return false;
    if (!selectRow(1))
        return false;
    QTest::keyClick(discTable(), Qt::Key_Down,
                    Qt::ControlModifier); // move down
    if (!selectRow(0))
        return false;
    QTest::keyClick(discTable(), Qt::Key_Delete);
    if (shownDiscs().count() != rows || !focusTable())
        return false;
    if (!selectRow(0))
        return false;
    QTest::keyClick(discTable(), Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, u"Typed title"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // The table takes the edited title a moment later.
    return QTest::qWaitFor([] { return shownDiscs().value(0, 0) == u"Typed title"; });
}

} // namespace

void TestKilledRun::initTestCase()
{
    TestSupport::useRussianLocale();
    TestSupport::isolateUserFolders();
    QApplication::setApplicationName(u"Lendora"_s);
}

void TestKilledRun::killedRunIsBackAtNextStart()
{
    QTemporaryDir folder;
    const QString catalogue = folder.filePath(DataFiles::kCatalogue.toString());
    writeFile(catalogue, "A|CD-R|Music|Ann|01.01.2026\r\n"
                         "B|DVD-R|Films||02.02.2026\r\n"
                         "C|DVD-RW|Games|Bob|\r\n");
    const QByteArray before = readFile(catalogue);

    // The run in a process of its own, killed the moment its work is done:
    // nothing of the program's own ending runs.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ScriptedSystem boxes;
        const auto program = openProgram(folder.path() + u'/', boxes);
        if (!workThroughTheWindow(boxes))
            ::_exit(1);
        const QByteArray table = CollectionFile::encode(shownDiscs());
        writeFile(folder.filePath(u"expected"_s), table);
        ::raise(SIGKILL);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
             "the run in the child could not give every command");
    QCOMPARE(readFile(catalogue), before); // the killed run wrote no catalogue
    const QByteArray expected = readFile(folder.filePath(u"expected"_s));
    QVERIFY(expected != before);
    QVERIFY(expected.startsWith("Typed title|")); // every command took

    ScriptedSystem boxes;
    auto program = openProgram(folder.path() + u'/', boxes);
    QCOMPARE(CollectionFile::encode(shownDiscs()), expected);
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked[0].icon, QMessageBox::Information);
    QVERIFY2(boxes.asked[0].text.contains(u"восстановлено 5 изменений каталога, сделанных "_s),
             qPrintable(boxes.asked[0].text));
    program->finish();
    program.reset();
    QCOMPARE(readFile(catalogue), expected);
    QVERIFY(!QFile::exists(catalogue + u".journal"_s));
}

void TestKilledRun::killedInPlaceWriteIsNeverCut()
{
    // A folder that takes no new file: room for the program, its catalogue
    // and its three lists, and not one file more.
    SmallFileSystem disk(64 * 1024, 6);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    const QString exe = ProgramProcess::copyInto(disk.folder());
    QVERIFY(!exe.isEmpty());
    for (const QStringView list : {DataFiles::kTypes, DataFiles::kContent, DataFiles::kPeople})
        writeFile(disk.path(list), "X\r\n");
    // LF breaks, so the program's exit rewrites the whole file (with CR LF).
    QByteArray old;
    for (int i = 0; i < 200000; ++i)
        old += "Disc " + QByteArray::number(i) + "|DVD-R|Films|Somebody|01.02.2026\n";
    QByteArray rewritten = old;
    rewritten.replace("\n", "\r\n");
    const QString catalogue = disk.path(DataFiles::kCatalogue);
    const QString backup = RescueCopy::pathFor(catalogue);

    // The program keeps the old bytes in the user's folder, where this test
    // looks for them too.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_DATA_HOME"_s,
               QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);

    // Asked to end, then killed at a different moment of its in-place write
    // each time.
    int cut = 0, finished = 0;
    const int tries = 16;
    for (int attempt = 0; attempt < tries; ++attempt) {
        writeFile(catalogue, old);
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(exe);
        QVERIFY(program.waitForStarted());
        // The catalogue read and the window shown.
        QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::waitsForEvents(program.processId()), 20000);
        program.terminate();
        // The in-place write begins once the old bytes are kept.
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(backup) && program.state() == QProcess::Running &&
               waited.elapsed() < 20000)
            QThread::usleep(200);
        QThread::usleep(unsigned(attempt) * 400);
        ::kill(pid_t(program.processId()), SIGKILL);
        QVERIFY(program.waitForFinished(10000));

        const QByteArray left = readFile(catalogue);
        if (left != old && left != rewritten)
            ++cut;
        else if (left == rewritten)
            ++finished;
        RescueCopy::recover(catalogue); // what the next start does first
        const QByteArray after = readFile(catalogue);
        QVERIFY2(after == old || after == rewritten,
                 qPrintable(
                     u"try %1: the catalogue is neither the old nor the new file"_s.arg(attempt)));
        QVERIFY(!QFile::exists(backup));
    }
    qInfo("of %d kills, %d cut the in-place write (each undone), %d came after it", tries, cut,
          finished);
}

namespace {

// The environment of the program under test: offscreen, its application data
// folder at dataHome.
QProcessEnvironment programEnvironment(const QString &dataHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_DATA_HOME"_s, dataHome);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    return env;
}

// A catalogue with LF breaks, which the exit rewrites whole with CR LF.
QByteArray catalogueWithLineFeeds(int rows)
{
    QByteArray bytes;
    for (int i = 0; i < rows; ++i)
        bytes += "Disc " + QByteArray::number(i) + "|DVD-R|Films|Somebody|01.02.2026\n";
    return bytes;
}

// A second name for the catalogue: the program then writes it in place.
bool linkCatalogue(const QString &catalogue, const QString &link)
{
    return ::link(QFile::encodeName(catalogue).constData(), QFile::encodeName(link).constData()) ==
           0;
}

// The first folder made under root among calls that a power cut could still
// take away while something in it was synced, with that call; empty when
// none.
QString folderLostUnderSyncedFile(const QList<SystemCallTrace::Call> &calls, const QString &root)
{
    for (qsizetype i = 0; i < calls.size(); ++i) {
        if (calls[i].kind != SystemCallTrace::Call::Sync)
            continue;
        for (const QString &name : SystemCallTrace::unsyncedNames(calls, i)) {
            const bool folderMade =
                name.startsWith(root + u'/') &&
                std::any_of(calls.cbegin(), calls.cbegin() + i, [&](auto &c) {
                    return c.kind == SystemCallTrace::Call::MakeFolder && c.path == name;
                });
            if (folderMade &&
                (calls[i].path == name || calls[i].path.startsWith(name + u'/')))
                return name + u" (under "_s + calls[i].path + u')';
        }
    }
    return {};
}

} // namespace

void TestKilledRun::cutInPlaceWriteIsUndoneOnlyOntoItsFile_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("an editor adds a row") << u"row"_s;
    QTest::newRow("another folder's catalogue put in its place") << u"other"_s;
}

void TestKilledRun::cutInPlaceWriteIsUndoneOnlyOntoItsFile()
{
    QFETCH(QString, meanwhile);
    QTemporaryDir folder;
    const QString exe = ProgramProcess::copyInto(folder.path());
    QVERIFY(!exe.isEmpty());
    for (const QStringView list : {DataFiles::kTypes, DataFiles::kPeople})
        writeFile(folder.filePath(list.toString()), "X\r\n");
    const QByteArray old = catalogueWithLineFeeds(100000);
    QByteArray rewritten = old;
    rewritten.replace("\n", "\r\n");
    const QString catalogue = folder.filePath(DataFiles::kCatalogue.toString());
    writeFile(catalogue, old);
    QVERIFY(linkCatalogue(catalogue, folder.filePath(u"Collection-link.dat"_s)));
    const QString copy = RescueCopy::pathFor(catalogue);

    // Asked to end, killed as soon as its in-place write begins.
    QProcess program;
    program.setProcessEnvironment(
        programEnvironment(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(exe);
    QVERIFY(program.waitForStarted());
    // Content.dat is made once the catalogue has been read.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath(DataFiles::kContent.toString())), 30000);
    program.terminate();
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(copy) && program.state() == QProcess::Running && waited.elapsed() < 30000)
        QThread::usleep(100);
    ::kill(pid_t(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished(10000));
    const bool cut = QFile::exists(copy);

    // Then another program has its say.
    const QByteArray left = readFile(catalogue);
    QByteArray theirs = "X|CD-R|||\r\nY|CD-R|||\r\nZ|CD-R|||\r\n";
    if (meanwhile == u"row"_s) {
        // A cut write may end its last line anywhere: the editor's row
        // begins on a line of its own, as one typed after Enter would.
        theirs = left.endsWith('\n') ? left : left + "\r\n";
        theirs += "Editor|CD-R|||\r\n";
        writeFile(catalogue, theirs); // in place: the link sees it too
    } else {
        QVERIFY(QFile::remove(catalogue));
        writeFile(catalogue, theirs);
    }

    // The next start leaves that version as it is and keeps both of the
    // cut write's contents beside it.
    ScriptedSystem boxes;
    auto next = openProgram(folder.path() + u'/', boxes);
    const DiscList *discs = &shownDiscs();
    if (meanwhile == u"row"_s)
        QCOMPARE(discs->value(discs->count() - 1, 0), u"Editor"_s);
    else
        QCOMPARE(discs->count(), 3);
    QVERIFY(!QFile::exists(copy));
    if (cut) {
        QCOMPARE(boxes.asked.size(), 1);
        const QString text = boxes.asked[0].text;
        for (const char *side : {"Collection-1.dat", "Collection-2.dat"})
            QVERIFY2(text.contains(folder.filePath(QString::fromLatin1(side))), qPrintable(text));
        QCOMPARE(readFile(folder.filePath(u"Collection-1.dat"_s)), old);
        QCOMPARE(readFile(folder.filePath(u"Collection-2.dat"_s)), rewritten);
    } else {
        qInfo("the write was done before the kill: nothing to undo");
    }
    next->finish();
    next.reset();
    QVERIFY(meanwhile == u"row"_s ? readFile(catalogue).endsWith("Editor|CD-R|||\r\n")
                                  : readFile(catalogue) == theirs);
}

void TestKilledRun::foldersMadeSurviveAPowerCut()
{
    const QString strace = QStandardPaths::findExecutable(u"strace"_s);
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    QTemporaryDir folder;
    const QString exe = ProgramProcess::copyInto(folder.path());
    QVERIFY(!exe.isEmpty());
    const QString catalogue = folder.filePath(DataFiles::kCatalogue.toString());
    writeFile(catalogue, catalogueWithLineFeeds(100));
    QVERIFY(linkCatalogue(catalogue, folder.filePath(u"Collection-link.dat"_s)));
    // An application data folder three levels below what exists.
    QTemporaryDir home;
    const QString dataHome = home.filePath(u"made/by/lendora"_s);
    const QString trace = home.filePath(u"trace"_s);

    // The run's own system calls: which folders it made, what it synced, and
    // when it began to write over the catalogue.
    QProcess program;
    program.setProcessEnvironment(programEnvironment(dataHome));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(strace, {u"-y"_s, u"-o"_s, trace, u"-e"_s, SystemCallTrace::kCalls, exe});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath(DataFiles::kContent.toString())), 30000);
    const QByteArray children =
        readFile(u"/proc/%1/task/%1/children"_s.arg(program.processId())).trimmed();
    QVERIFY2(!children.isEmpty() && !children.contains(' '), children.constData());
    QCOMPARE(::kill(pid_t(children.toLongLong()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(readFile(catalogue), catalogueWithLineFeeds(100).replace("\n", "\r\n"));

    // A name in a folder survives a power cut once the folder was synced
    // after it was made: every folder made, and the rescue copy's own name,
    // before the first byte of the catalogue is written over.
    const QList<SystemCallTrace::Call> calls = SystemCallTrace::parse(readFile(trace));
    QString copy;
    qsizetype firstWrite = -1;
    QStringList syncedFiles;
    for (qsizetype i = 0; i < calls.size() && firstWrite < 0; ++i) {
        const SystemCallTrace::Call &call = calls[i];
        if (call.kind == SystemCallTrace::Call::Sync) {
            syncedFiles << call.path;
        } else if (call.kind == SystemCallTrace::Call::Rename) {
            // The rescue copy counts once its bytes were synced before it
            // got its name.
            const QString folderOfCopy = QFileInfo(call.target).path() + u'/';
            if (call.target.endsWith(u"-Collection.dat"_s) &&
                std::any_of(syncedFiles.cbegin(), syncedFiles.cend(),
                            [&](const QString &file) { return file.startsWith(folderOfCopy); }))
                copy = call.target;
        } else if (call.kind == SystemCallTrace::Call::Write && call.path == catalogue) {
            firstWrite = i;
        }
    }
    QVERIFY2(firstWrite >= 0, "the catalogue was not written in place");
    QVERIFY2(!copy.isEmpty(), "no rescue copy was made, synced and named before");
    QStringList unsynced = SystemCallTrace::unsyncedNames(calls, firstWrite);
    unsynced.removeIf([&](const QString &name) {
        return name != copy && !name.startsWith(home.filePath(u"made"_s));
    });
    QVERIFY2(unsynced.isEmpty(), qPrintable(u"lost in a power cut: "_s + unsynced.join(u", "_s)));
    const QString lost = folderLostUnderSyncedFile(calls, home.filePath(u"made"_s));
    QVERIFY2(lost.isEmpty(), qPrintable(u"folder lost in a power cut: "_s + lost));
    QVERIFY(QFileInfo(dataHome + u"/Lendora/unfinished"_s).isDir());
    // For this user alone, whatever the umask, as the packaged build makes it.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString &made : {u"/Lendora"_s, u"/Lendora/unfinished"_s})
        QCOMPARE(QFileInfo(dataHome + made).permissions() & others, QFileDevice::Permissions());
}
void TestKilledRun::takingInSurvivesAPowerCut()
{
    if (!SystemCallTrace::available())
        QSKIP("strace is not installed");
    // A home whose folders are all still to be made.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });
    qputenv("HOME", QFile::encodeName(home.filePath(u"made/by"_s)));
    SystemCallTrace trace;
    QVERIFY(trace.attach());

    // A run whose save failed kept its version, with X and Y, as
    // Collection-1.dat (another program's version is merged now, not kept
    // aside); the next start takes it in.
    ProgramFixture run;
    const QByteArray a = "A|CD-R|Music|Ann|01.01.2026\r\n";
    run.write(DataFiles::kCatalogue, a + "N|DVD-R|Films|Bob|02.02.2026\r\n");
    const QString side =
        SideFile::keep(run.file(DataFiles::kCatalogue), a + "X|CD-R|||\r\nY|CD-R|||\r\n");
    QCOMPARE(side, run.file(u"Collection-1.dat"_s));
    QVERIFY(QFile::exists(side));
    run.system.asked.clear();
    run.system.answers = {QMessageBox::Yes};
    const QList<SystemCallTrace::Call> before = trace.detach();
    SystemCallTrace takingIn;
    QVERIFY(takingIn.attach());
    run.start();
    const QList<SystemCallTrace::Call> calls = takingIn.detach();
    QCOMPARE(run.system.asked.size(), 1);
    QCOMPARE(shownDiscs().count(), 4);
    QVERIFY(!QFile::exists(side));

    // From the first call that may take the side file out of what the next
    // start offers (its removal, a change of the record of side files), the
    // journal holding X and Y must be on the disk, under its name.
    const QString journal = run.file(u"Collection.dat.journal"_s);
    const QString record =
        QFileInfo(RescuedCopies::putAwayFolder(run.file(DataFiles::kCatalogue))).path() +
        u"/side-files/"_s;
    qsizetype undone = -1;
    for (qsizetype i = 0; i < calls.size() && undone < 0; ++i) {
        const SystemCallTrace::Call &call = calls[i];
        const bool sideGoes = call.kind == SystemCallTrace::Call::Remove && call.path == side;
        const bool recordChanges =
            (call.kind == SystemCallTrace::Call::Rename && call.target.startsWith(record)) ||
            (call.kind == SystemCallTrace::Call::Remove && call.path.startsWith(record));
        if (sideGoes || recordChanges)
            undone = i;
    }
    QVERIFY2(undone >= 0, "the side file was not put away");
    QVERIFY2(SystemCallTrace::synced(calls, undone, journal),
             "the side file went before the journal that took it in was synced");
    QVERIFY(!SystemCallTrace::unsyncedNames(calls, undone).contains(journal));
    // And no folder made on the way (the application data folder and the
    // ones above it, side-files, taken-in) can be lost under what was synced.
    const QString lost = folderLostUnderSyncedFile(before + calls, home.filePath(u"made"_s));
    QVERIFY2(lost.isEmpty(), qPrintable(u"folder lost in a power cut: "_s + lost));
    QVERIFY(std::any_of(calls.cbegin(), calls.cend(), [](auto &c) {
        return c.kind == SystemCallTrace::Call::MakeFolder && c.path.endsWith(u"/taken-in"_s);
    }));
    run.stop();
}

void TestKilledRun::unreadableJournalIsKeptAndSaid()
{
    // What a power cut can leave of a journal on some file systems: its
    // length, but zeros where its lines were.
    ProgramFixture run;
    run.write(DataFiles::kCatalogue, "A|B|C|D|E\r\n");
    run.write(u"Collection.dat.journal"_s, QByteArray(4096, '\0'));
    run.start();
    QCOMPARE(shownDiscs().count(), 1);
    QCOMPARE(run.system.asked.size(), 1);
    QVERIFY2(run.system.asked[0].text.contains(run.file(u"Collection.dat-1.journal"_s)),
             qPrintable(run.system.asked[0].text));
    QCOMPARE(run.read(u"Collection.dat-1.journal"_s), QByteArray(4096, '\0'));
    QVERIFY(!QFile::exists(run.file(u"Collection.dat.journal"_s)));
    run.stop();
    QCOMPARE(run.read(DataFiles::kCatalogue), "A|B|C|D|E\r\n"_ba);
}

QTEST_MAIN(TestKilledRun)
#include "tst_killedrun.moc"
