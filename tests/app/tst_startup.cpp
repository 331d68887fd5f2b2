#include "DataFolder.h"
#include "DiscList.h"
#include "DiskForm.h"
#include "Lendora.h"
#include "ProgramFixture.h"
#include "TerminationSignals.h"

#include <QLabel>
#include <QtTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kTypes = "CD-R\r\nCD-RW\r\nDVD-R\r\nDVD-RW\r\nBlue-Ray\r\n";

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
    void dataFolderIsTheExecutablesFolder();
    void firstRunInEmptyFolder();
    void listEditorWritesBeforeCatalogue();
    void unreadableCatalogueIsNotReplaced_data();
    void unreadableCatalogueIsNotReplaced();
    void uncreatableTypesSkipsContent();
    void terminatedWhileDialogsAreOpen();
};

void TestStartup::initTestCase()
{
    TestSupport::useRussianLocale();
}

void TestStartup::dataFolderIsTheExecutablesFolder()
{
    QCOMPARE(DataFolder(u"/opt/Lendora/lendora"_s), u"/opt/Lendora/"_s);
    QCOMPARE(DataFolder(u"/lendora"_s), u"/"_s);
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
    QCOMPARE(run.boxes.asked.size(), 1);
    QVERIFY(QFileInfo(run.file(u"Collection.dat/x"_s)).isDir());
    // What was entered is kept beside the unread catalogue.
    QCOMPARE(QFile::exists(run.file(u"Collection-1.dat"_s)), addDisc);
    if (addDisc)
        QCOMPARE(run.read(u"Collection-1.dat"_s), TestSupport::cp1251(u"Новый|CD|C|P|D\r\n"_s));
}

void TestStartup::uncreatableTypesSkipsContent()
{
    ProgramFixture run;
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
    Form1->show();
    MessageBoxes::install(nullptr); // the real question box this time
    handleTerminationRequests();

    // SIGTERM ends the run while the disc dialog, and then a question over the
    // table, is open.
    QTimer::singleShot(0, Form1, &TForm1::add1Click);
    QTimer::singleShot(100, [] {
        QCOMPARE(QApplication::activeModalWidget(), DiskF);
        ::raise(SIGTERM);
    });
    QCOMPARE(QApplication::exec(), 0);

    Form1->discs()->setSelectedIndex(0);
    QTimer::singleShot(0, Form1, &TForm1::del1Click);
    QTimer::singleShot(100, [] {
        QVERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        ::raise(SIGTERM);
    });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(Form1->discs()->count(), 1); // an unanswered question deletes nothing

    run.stop();
    QCOMPARE(run.read(u"Collection.dat"_s), "A|B|C|D|E\r\n"_ba);
    QCOMPARE(run.read(u"Peoples.dat"_s), QByteArray());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
