#include "CollectionFile.h"
#include "Controls.h"
#include "DiscList.h"
#include "DiscTable.h"
#include "DiskForm.h"
#include "Lendora.h"
#include "Program.h"
#include "ProgramFixture.h"
#include "ProgramProcess.h"
#include "RescueCopy.h"
#include "SmallFileSystem.h"
#include "SpeedButton.h"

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
};

namespace {

// The table with the keyboard focus again, as after a dialog closes.
bool focusTable()
{
    Form1->activateWindow();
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
    return QTest::qWaitFor([] { return control<QAction>(Form1, "edit1")->isEnabled(); });
}

// Fills the disc dialog that opens and confirms it with its button.
void confirmDiscDialog(const QString &title)
{
    whenModalShows([title](QWidget *) {
        fillDiscForm(title, u"Фильмы"_s, u"Ева"_s, u"DVD-R"_s);
        QTest::mouseClick(control<SpeedButton>(DiskF, "AddButton"), Qt::LeftButton);
    });
}

// The commands of a session, through the main window's keys and the disc
// dialog, as a user gives them; false when one of them could not be given.
bool workThroughTheWindow()
{
    ScriptedMessageBoxes boxes;
    boxes.answers << QMessageBox::Yes; // the delete question
    Form1->show();
    if (!QTest::qWaitForWindowActive(Form1))
        return false;
    const int rows = Form1->discs()->count();
    confirmDiscDialog(u"Новый"_s);
    QTest::keyClick(discTable(), Qt::Key_Insert);
    if (Form1->discs()->count() != rows + 1 || !focusTable())
        return false;
    if (!selectRow(0))
        return false;
    confirmDiscDialog(u"Изменённый"_s);
    QTest::keyClick(discTable(), Qt::Key_E, Qt::ControlModifier);
    if (Form1->discs()->value(0, 0) != u"Изменённый" || !focusTable())
        return false;
    if (!selectRow(1))
        return false;
    QTest::keyClick(discTable(), Qt::Key_Down,
                    Qt::ControlModifier); // move down
    if (!selectRow(0))
        return false;
    QTest::keyClick(discTable(), Qt::Key_Delete);
    if (Form1->discs()->count() != rows || !focusTable())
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
    return QTest::qWaitFor([] { return Form1->discs()->value(0, 0) == u"Typed title"; });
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
    const QString catalogue = folder.filePath(u"Collection.dat"_s);
    writeFile(catalogue, "A|CD-R|Music|Ann|01.01.2026\r\n"
                         "B|DVD-R|Films||02.02.2026\r\n"
                         "C|DVD-RW|Games|Bob|\r\n");
    const QByteArray before = readFile(catalogue);

    // The run in a process of its own, killed the moment its work is done:
    // nothing of the program's own ending runs.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        Program program(folder.path() + u'/');
        if (!workThroughTheWindow())
            ::_exit(1);
        const QByteArray table = CollectionFile::encode(*Form1->discs());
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

    ScriptedMessageBoxes boxes;
    auto program = std::make_unique<Program>(folder.path() + u'/');
    QCOMPARE(CollectionFile::encode(*Form1->discs()), expected);
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked[0].icon, QMessageBox::Information);
    QVERIFY2(boxes.asked[0].text.contains(u"восстановлены: 5,"_s), qPrintable(boxes.asked[0].text));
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
    for (const char *list : {"Types.dat", "Content.dat", "Peoples.dat"})
        writeFile(disk.path(QString::fromLatin1(list)), "X\r\n");
    // LF breaks, so the program's exit rewrites the whole file (with CR LF).
    QByteArray old;
    for (int i = 0; i < 200000; ++i)
        old += "Disc " + QByteArray::number(i) + "|DVD-R|Films|Somebody|01.02.2026\n";
    QByteArray rewritten = old;
    rewritten.replace("\n", "\r\n");
    const QString catalogue = disk.path(u"Collection.dat"_s);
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
        QTest::qWait(1000); // reading the catalogue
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

QTEST_MAIN(TestKilledRun)
#include "tst_killedrun.moc"
