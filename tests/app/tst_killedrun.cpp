#include "CollectionFile.h"
#include "DiscList.h"
#include "DiscTable.h"
#include "DiskForm.h"
#include "Lendora.h"
#include "Program.h"
#include "ProgramFixture.h"
#include "SpeedButton.h"

#include <QLineEdit>
#include <QTemporaryDir>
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
};

namespace {

// The table with the keyboard focus again, as after a dialog closes.
bool focusTable()
{
    Form1->activateWindow();
    Form1->DC->setFocus();
    return QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->DC; });
}

// Selects a row by a click and waits for the command timer to enable the
// commands that need one.
bool selectRow(int row)
{
    const QModelIndex index = Form1->DC->model()->index(row, 1);
    QTest::mouseClick(Form1->DC->viewport(), Qt::LeftButton, {},
                      Form1->DC->visualRect(index).center());
    return QTest::qWaitFor([] { return Form1->edit1->isEnabled(); });
}

// Fills the disc dialog that opens and confirms it with its button.
void confirmDiscDialog(const QString &title)
{
    whenModalShows([title](QWidget *) {
        fillDiscForm(title, u"Фильмы"_s, u"Ева"_s, u"DVD-R"_s);
        QTest::mouseClick(DiskF->AddButton, Qt::LeftButton);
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
    QTest::keyClick(Form1->DC, Qt::Key_Insert);
    if (Form1->discs()->count() != rows + 1 || !focusTable())
        return false;
    if (!selectRow(0))
        return false;
    confirmDiscDialog(u"Изменённый"_s);
    QTest::keyClick(Form1->DC, Qt::Key_E, Qt::ControlModifier);
    if (Form1->discs()->value(0, 0) != u"Изменённый" || !focusTable())
        return false;
    if (!selectRow(1))
        return false;
    QTest::keyClick(Form1->DC, Qt::Key_Down, Qt::ControlModifier); // move down
    if (!selectRow(0))
        return false;
    QTest::keyClick(Form1->DC, Qt::Key_Delete);
    if (Form1->discs()->count() != rows || !focusTable())
        return false;
    if (!selectRow(0))
        return false;
    QTest::keyClick(Form1->DC, Qt::Key_F2);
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

QTEST_MAIN(TestKilledRun)
#include "tst_killedrun.moc"
