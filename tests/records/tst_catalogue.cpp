#include "Catalogue.h"
#include "CollectionFile.h"
#include "DataFiles.h"
#include "DiscList.h"
#include "FileStamp.h"
#include "TestSupport.h"

#include <QDir>
#include <QStandardPaths>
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
    void anotherComputersVersionIsMerged();
    void anotherVersionIsMergedByItsRowsWhereNoBaseIs();
    void twoComputersOnOneSharedFolderMerge();
    void conflictCopiesAreMergedAtStart();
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

void TestCatalogue::anotherComputersVersionIsMerged()
{
    writeFile(file(DataFiles::kCatalogue), kStart);
    Catalogue catalogue(folder());
    const Catalogue::Opened opened = catalogue.open();
    QVERIFY(opened.found);
    QCOMPARE(catalogue.discs().count(), 1);
    catalogue.discs().append(kNew);
    const QByteArray theirs = kStart + "Z|CD-R|||\r\n";
    writeFile(file(DataFiles::kCatalogue), theirs); // another computer's, meanwhile

    const QList<Note> notes = catalogue.close();
    QCOMPARE(notes.size(), 0); // nothing decided but what both did
    QCOMPARE(readFile(file(DataFiles::kCatalogue)), theirs + kNewLine);
    QVERIFY(!QFile::exists(file(u"Collection-1.dat")));
}

void TestCatalogue::anotherVersionIsMergedByItsRowsWhereNoBaseIs()
{
    writeFile(file(DataFiles::kCatalogue), kStart);
    Catalogue catalogue(folder());
    QVERIFY(catalogue.open().found);
    catalogue.discs().append(kNew);
    const QByteArray theirs = kStart + "Z|CD-R|||\r\n";
    writeFile(file(DataFiles::kCatalogue), theirs);
    // The versions this computer had are gone (removed by hand, say): the
    // rows both hold stand for the base, so nothing of either is lost.
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/bases"_s)
        .removeRecursively();

    catalogue.close();
    QCOMPARE(readFile(file(DataFiles::kCatalogue)), theirs + kNewLine);
    QVERIFY(!QFile::exists(file(u"Collection-1.dat")));
}

void TestCatalogue::twoComputersOnOneSharedFolderMerge()
{
    // Two computers have the catalogue on one network share open at once.
    writeFile(file(DataFiles::kCatalogue), "A|CD|||\r\nB|CD|||\r\nC|CD|||\r\nD|CD|||\r\n");
    Catalogue desktop(folder());
    QVERIFY(desktop.open().found);
    Catalogue laptop(folder());
    QVERIFY(laptop.open().found);

    DiscList &lap = laptop.discs();
    lap.replace(1, {u"B"_s, u"CD"_s, {}, u"Bob"_s, u"03.03.2026"_s}); // lent
    lap.remove(2);
    lap.append({u"L"_s, u"DVD"_s, {}, {}, {}});
    QCOMPARE(laptop.close().size(), 0);

    DiscList &desk = desktop.discs();
    desk.move(3, -1); // D above C
    desk.setTitle(0, u"A2");
    desk.append({u"M"_s, u"DVD"_s, {}, {}, {}});
    const QPersistentModelIndex current(desk.index(3, 0)); // C, as a view has it
    const std::optional<CatalogueMerge::Report> merged = desktop.mergeOtherVersion();
    QVERIFY(merged);
    QCOMPARE(merged->added, 1);
    QCOMPARE(merged->changed, 1);
    QCOMPARE(merged->removed, 1);
    QVERIFY(merged->conflicts.isEmpty());
    // Written at once, and shown with the same disc current.
    const QByteArray both =
        "A2|CD|||\r\nB|CD||Bob|03.03.2026\r\nD|CD|||\r\nL|DVD|||\r\nM|DVD|||\r\n";
    QCOMPARE(readFile(file(DataFiles::kCatalogue)), both);
    QVERIFY(!current.isValid());                    // C went on the laptop
    desk.replace(1, {u"B"_s, u"CD"_s, {}, {}, {}}); // returned
    QVERIFY(!desktop.mergeOtherVersion());          // nothing new there
    QCOMPARE(desktop.close().size(), 0);
    QCOMPARE(readFile(file(DataFiles::kCatalogue)),
             "A2|CD|||\r\nB|CD|||\r\nD|CD|||\r\nL|DVD|||\r\nM|DVD|||\r\n"_ba);
}

void TestCatalogue::conflictCopiesAreMergedAtStart()
{
    // Both computers began from this version, which this one read...
    const QByteArray began = "A|CD|||\r\nB|CD|||\r\nC|CD|||\r\n";
    writeFile(file(DataFiles::kCatalogue), began);
    writeFile(file(DataFiles::kPeople), "Ann\r\nBob\r\n");
    {
        Catalogue catalogue(folder());
        QVERIFY(catalogue.open().found);
        catalogue.readList(ListKind::People);
        catalogue.list().append(u"Cid"_s);
        catalogue.close();
    }
    // ... then this one's version went to a conflict copy and the other's
    // kept the name.
    writeFile(file(DataFiles::kCatalogue), "A|CD||Bob|\r\nC|CD|||\r\n");
    const QString copy = file(u"Collection.sync-conflict-20260105-143012-ABCDEFG.dat");
    writeFile(copy, began + "N|DVD|||\r\n");
    writeFile(file(DataFiles::kPeople), "Bob\r\n");
    const QString listCopy = file(u"Peoples (conflicted copy 2026-01-05 143012).dat");
    writeFile(listCopy, "Ann\r\nBob\r\nCid\r\n");

    Catalogue catalogue(folder());
    const Catalogue::Opened opened = catalogue.open();
    QCOMPARE(opened.notes.size(), 2);
    QCOMPARE(opened.notes[0].kind, CatalogueNote::Kind::ConflictCopyMerged);
    QCOMPARE(opened.notes[0].file, copy);
    QCOMPARE(opened.notes[0].merged.added, 1);   // this computer's disc, from the copy
    QCOMPARE(opened.notes[0].merged.removed, 0); // B went on the other, whose version has the name
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(opened.notes[0].keptIn.size(), 1);
    QCOMPARE(readFile(opened.notes[0].keptIn[0]), began + "N|DVD|||\r\n");
    QCOMPARE(readFile(file(DataFiles::kCatalogue)), "A|CD||Bob|\r\nC|CD|||\r\nN|DVD|||\r\n"_ba);
    QVERIFY(opened.notes[1].ofList);
    QCOMPARE(opened.notes[1].merged.added, 1);
    QVERIFY(!QFile::exists(listCopy));
    QCOMPARE(readFile(file(DataFiles::kPeople)), "Bob\r\nCid\r\n"_ba); // Ann stays removed
    catalogue.close();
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
