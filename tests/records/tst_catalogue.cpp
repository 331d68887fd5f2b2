#include "Catalogue.h"
#include "CollectionFile.h"
#include "DataFiles.h"
#include "DiscList.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using TestSupport::readFile;
using TestSupport::writeFile;
using Note = Catalogue::ClosingNote;

// A run's data from open() to close(): what is read, what is written where,
// and the reasons the user is told, with no window.
class TestCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void freshFolderGetsDefaultsAndTheRunsDiscs();
    void unreadCatalogueIsNeverWrittenOver_data();
    void unreadCatalogueIsNeverWrittenOver();
    void anotherProgramsVersionIsKept();
    void keptDiscsAreOfferedBackAtTheNextStart();
    void listsAreReadAndWrittenThroughTheCatalogue();
    void unreadListGoesToASideFile();
    void listNeverReadIsNeverWritten();

private:
    QString folder() const { return m_dir->path() + u'/'; }
    QString file(QStringView name) const { return m_dir->filePath(name.toString()); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const QByteArray kStart = "A|CD-R|Music|Ann|01.01.2026\r\n";
const DiscEntry kNew{u"N"_s, u"DVD-R"_s, u"Films"_s, u"Bob"_s, u"02.02.2026"_s};
const QByteArray kNewLine = "N|DVD-R|Films|Bob|02.02.2026\r\n";

} // namespace

void TestCatalogue::initTestCase()
{
    TestSupport::isolateUserFolders();
}

void TestCatalogue::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCatalogue::freshFolderGetsDefaultsAndTheRunsDiscs()
{
    Catalogue catalogue(folder());
    const Catalogue::Opened opened = catalogue.open();
    QVERIFY(!opened.unreadable);
    QVERIFY(!opened.found);
    QCOMPARE(opened.notes.size(), 0);
    QVERIFY(!opened.cannotBeSaved);
    QVERIFY(!opened.listDefaultsUnwritten);
    // The built-in lists; no people list until one is written.
    QVERIFY(QFile::exists(file(DataFiles::kTypes)));
    QVERIFY(QFile::exists(file(DataFiles::kContent)));
    QVERIFY(!QFile::exists(file(DataFiles::kPeople)));
    QCOMPARE(catalogue.rescuedCopies().size(), 0);

    catalogue.discs().append(kNew);
    QVERIFY(QFile::exists(file(DataFiles::kCatalogue) + u".journal"_s)); // recorded at once
    QCOMPARE(catalogue.close().size(), 0);
    QCOMPARE(readFile(file(DataFiles::kCatalogue)), kNewLine);
    QVERIFY(!QFile::exists(file(DataFiles::kCatalogue) + u".journal"_s));
}

void TestCatalogue::unreadCatalogueIsNeverWrittenOver_data()
{
    QTest::addColumn<bool>("discsEntered");
    QTest::newRow("discs entered") << true;
    QTest::newRow("nothing entered") << false;
}

void TestCatalogue::unreadCatalogueIsNeverWrittenOver()
{
    QFETCH(bool, discsEntered);
    // A folder in the catalogue's place cannot be read, in any user's rights.
    QVERIFY(QDir(m_dir->path()).mkdir(DataFiles::kCatalogue.toString()));
    Catalogue catalogue(folder());
    Catalogue::Opened opened = catalogue.open();
    QVERIFY(opened.unreadable);
    QCOMPARE(opened.unreadable->problem.cause, FileProblem::Cause::NotRegularFile);
    QCOMPARE(opened.unreadable->problem.kind, FileProblem::Kind::Folder);
    QCOMPARE(opened.unreadable->problem.path, file(DataFiles::kCatalogue));
    QVERIFY(!opened.unreadable->held);
    // Nothing else is done while it cannot be read, and trying again tells the same.
    QVERIFY(!QFile::exists(file(DataFiles::kTypes)));
    opened = catalogue.open();
    QVERIFY(opened.unreadable);

    catalogue.openWithoutCatalogue();
    QCOMPARE(catalogue.rescuedCopies().size(), 0);
    if (discsEntered)
        catalogue.discs().append(kNew);
    const QList<Note> notes = catalogue.close();
    QVERIFY(QFileInfo(file(DataFiles::kCatalogue)).isDir());
    const QString side = file(u"Collection-1.dat");
    if (!discsEntered) {
        QCOMPARE(notes.size(), 0);
        QVERIFY(!QFile::exists(side));
        return;
    }
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes[0].kind, Note::Kind::CatalogueNotWritten);
    QVERIFY(notes[0].unread);
    QVERIFY(!notes[0].problem);
    QCOMPARE(notes[0].runsDiscs, Note::RunsDiscs::SideFile);
    QCOMPARE(notes[0].keptIn, side);
    QVERIFY(!notes[0].canRetry());
    QCOMPARE(readFile(side), kNewLine);
}

void TestCatalogue::anotherProgramsVersionIsKept()
{
    writeFile(file(DataFiles::kCatalogue), kStart);
    Catalogue catalogue(folder());
    const Catalogue::Opened opened = catalogue.open();
    QVERIFY(opened.found);
    QCOMPARE(catalogue.discs().count(), 1);
    catalogue.discs().append(kNew);
    const QByteArray theirs = kStart + "Z|CD-R|||\r\n";
    writeFile(file(DataFiles::kCatalogue), theirs); // an editor, meanwhile

    const QList<Note> notes = catalogue.close();
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes[0].kind, Note::Kind::OtherVersionKept);
    QCOMPARE(notes[0].file, file(DataFiles::kCatalogue));
    QCOMPARE(notes[0].keptIn, file(u"Collection-1.dat"));
    QCOMPARE(readFile(notes[0].keptIn), theirs);
    QCOMPARE(readFile(file(DataFiles::kCatalogue)), kStart + kNewLine);
}

void TestCatalogue::keptDiscsAreOfferedBackAtTheNextStart()
{
    // A run whose catalogue could not be read keeps its discs beside it...
    QVERIFY(QDir(m_dir->path()).mkdir(DataFiles::kCatalogue.toString()));
    {
        Catalogue catalogue(folder());
        QVERIFY(catalogue.open().unreadable);
        catalogue.openWithoutCatalogue();
        catalogue.discs().append(kNew);
        QCOMPARE(catalogue.close().size(), 1);
    }
    // ... and the next, the catalogue mended, is offered them.
    QVERIFY(QDir(m_dir->path()).rmdir(DataFiles::kCatalogue.toString()));
    writeFile(file(DataFiles::kCatalogue), kStart);
    const QString side = file(u"Collection-1.dat");
    Catalogue catalogue(folder());
    QVERIFY(!catalogue.open().unreadable);
    const QList<Catalogue::RescuedCopy> copies = catalogue.rescuedCopies();
    QCOMPARE(copies.size(), 1);
    QVERIFY(!copies[0].list);
    QCOMPARE(copies[0].path, side);
    QCOMPARE(copies[0].discs, QList<DiscEntry>{kNew});
    QVERIFY(!copies[0].holdsNothingNew());

    QVERIFY(!catalogue.takeIn(copies[0]));
    QCOMPARE(catalogue.discs().count(), 2);
    const Catalogue::PutAway putAway = catalogue.putAway(copies[0]);
    QVERIFY(!putAway.failure);
    QVERIFY(!QFile::exists(side));
    QCOMPARE(QFileInfo(putAway.putIn).absolutePath(), copies[0].putAwayFolder);
    QCOMPARE(readFile(putAway.putIn), kNewLine);
    QCOMPARE(catalogue.rescuedCopies().size(), 0); // the question does not come back
    QCOMPARE(catalogue.close().size(), 0);
    QCOMPARE(readFile(file(DataFiles::kCatalogue)), kStart + kNewLine);
}

void TestCatalogue::listsAreReadAndWrittenThroughTheCatalogue()
{
    writeFile(file(DataFiles::kPeople), "Ann\r\n");
    Catalogue catalogue(folder());
    QVERIFY(!catalogue.open().unreadable);
    QVERIFY(!catalogue.readList(ListKind::People));
    QCOMPARE(catalogue.currentList(), ListKind::People);
    QCOMPARE(catalogue.list().entries(), QStringList{u"Ann"_s});
    catalogue.list().append(u"Bob"_s);
    const ReferenceList::ListWrite written = catalogue.writeList();
    QCOMPARE(written.outcome, ReferenceList::ListWrite::Written);
    QCOMPARE(readFile(file(DataFiles::kPeople)), "Ann\r\nBob\r\n"_ba);

    const Catalogue::ListEntries types = catalogue.listEntries(ListKind::Types);
    QVERIFY(!types.failure);
    QCOMPARE(types.entries, listDefaults(ListKind::Types));
    // The edited list is written once more at the end, unchanged: no note.
    QCOMPARE(catalogue.close().size(), 0);
    QCOMPARE(readFile(file(DataFiles::kPeople)), "Ann\r\nBob\r\n"_ba);
}

void TestCatalogue::unreadListGoesToASideFile()
{
    QVERIFY(QDir(m_dir->path()).mkdir(DataFiles::kPeople.toString()));
    Catalogue catalogue(folder());
    QVERIFY(!catalogue.open().unreadable);
    const std::optional<FileProblem> failure = catalogue.readList(ListKind::People);
    QVERIFY(failure);
    QCOMPARE(failure->cause, FileProblem::Cause::NotRegularFile);
    QVERIFY(catalogue.list().entries().isEmpty());
    QCOMPARE(catalogue.listEntries(ListKind::People).failure->path, file(DataFiles::kPeople));

    // What is typed into it is never written over the file it could not read.
    catalogue.list().append(u"Олег"_s);
    const ReferenceList::ListWrite written = catalogue.writeList();
    QCOMPARE(written.outcome, ReferenceList::ListWrite::Kept);
    QCOMPARE(written.failure.cause, FileProblem::Cause::NotReadSoKept);
    QCOMPARE(written.keptIn, file(u"Peoples-1.dat"));
    QCOMPARE(readFile(written.keptIn), TestSupport::cp1251(u"Олег\r\n"_s));
    QVERIFY(QFileInfo(file(DataFiles::kPeople)).isDir());

    // At the end it goes to the same side file, which the user was told of.
    catalogue.list().append(u"Ира"_s);
    QCOMPARE(catalogue.close().size(), 0);
    QCOMPARE(readFile(written.keptIn), TestSupport::cp1251(u"Олег\r\nИра\r\n"_s));
}

void TestCatalogue::listNeverReadIsNeverWritten()
{
    // A run ended before the list editor read its list: the file stays as it is.
    writeFile(file(DataFiles::kPeople), "Ann\r\n");
    Catalogue catalogue(folder());
    QVERIFY(!catalogue.open().unreadable);
    QCOMPARE(catalogue.close().size(), 0);
    QCOMPARE(readFile(file(DataFiles::kPeople)), "Ann\r\n"_ba);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
