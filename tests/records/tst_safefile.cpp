#include "DataFile.h"
#include "DataFiles.h"
#include "FileError.h"
#include "LineFile.h"
#include "RegularFile.h"
#include "RescueCopy.h"
#include "SafeFile.h"
#include "SmallFileSystem.h"
#include "TestSupport.h"
#include "WriteFailure.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;
using TestSupport::readFile;
using TestSupport::writeFile;

// Whatever the disk does, a data file holds either its old or its new content.
class TestSafeFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void failingDeviceSaysNoSpace();
    void failedSyncSaysWhy();
    void inPlaceWhereNoNewFile();
    void inPlaceThatCannotGrowKeepsOldFile();
    void otherNamesAndOwnerKept();
    void cutInPlaceWriteIsUndone_data();
    void cutInPlaceWriteIsUndone();
    void cutWriteOfAMovedFolderIsFound();
    void changesByOthersAreKept_data();
    void changesByOthersAreKept();
    void fileHeldByAnotherProgram();

    void sameSizeWithinTheTimeStepIsSeen_data();
    void sameSizeWithinTheTimeStepIsSeen();
};

namespace {

QByteArray bytesOf(int size, char fill)
{
    QByteArray bytes(size, fill);
    for (int at = 40; at < size; at += 41)
        bytes[at] = '\n';
    return bytes;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

void TestSafeFile::initTestCase()
{
    TestSupport::isolateUserFolders();
    QDir(QFileInfo(RescueCopy::pathFor(u"/x"_s)).absolutePath()).removeRecursively();
}

void TestSafeFile::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    // Small writes are buffered by Qt: the failure used to come only inside
    // the commit, after the empty file had replaced the old one.
    QTest::newRow("a few bytes") << 11 << 10;
    QTest::newRow("same size") << 11 * 1024 << 11 * 1024;
    QTest::newRow("larger") << 11 * 1024 << 200 * 1024;
}

void TestSafeFile::fullDiskKeepsOldFile()
{
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    SmallFileSystem disk(128);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    const QString path = disk.path(DataFiles::kCatalogue);
    const QByteArray old = bytesOf(oldSize, 'o');
    writeFile(path, old);
    disk.fill();

    try {
        SafeFile::write(path, bytesOf(newSize, 'n'));
        QFAIL("a write the disk cannot hold was reported as done");
    } catch (const FileError &error) {
        QCOMPARE(error.problem().cause, FileProblem::Cause::NoSpace);
        QCOMPARE(error.problem().path, path);
    }
    QCOMPARE(readFile(path), old);
    QCOMPARE(filesIn(disk.folder()), QStringList({DataFiles::kCatalogue.toString(), u"filler"_s}));
}

void TestSafeFile::failingDeviceSaysNoSpace()
{
#ifdef Q_OS_LINUX
    QFile device(u"/dev/full"_s);
    QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QVERIFY(!SafeFile::writeAndSync(device, "A|B|C|D|E\r\n"));
    const FileProblem problem =
        WriteFailure::problem(WriteFailure::lastSystemError(), u"/dev"_s, 11, device.errorString());
    QCOMPARE(problem.cause, FileProblem::Cause::NoSpace);
#else
    QSKIP("no device that is always full here");
#endif
}

void TestSafeFile::failedSyncSaysWhy()
{
#ifdef Q_OS_LINUX
    // /dev/null takes every byte but refuses the sync, which Qt knows nothing
    // of: the journal's sync once said only "unknown error".
    QFile device(u"/dev/null"_s);
    QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QVERIFY(!SafeFile::writeAndSync(device, "A|B|C|D|E\r\n"));
    const FileProblem problem = WriteFailure::problem(device, WriteFailure::lastSystemError(), 11);
    QCOMPARE(problem.cause, FileProblem::Cause::System);
    QCOMPARE(problem.systemText, WriteFailure::systemMessage(EINVAL));
    QVERIFY(problem.systemText != QFile().errorString());
#else
    QSKIP("no device that refuses a sync here");
#endif
}

void TestSafeFile::inPlaceWhereNoNewFile()
{
    // Room, but for no more files than the folder, the catalogue and one more.
    SmallFileSystem disk(256, 3);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    const QString path = disk.path(DataFiles::kCatalogue);
    writeFile(path, bytesOf(5000, 'o'));
    writeFile(disk.path(DataFiles::kTypes), "CD-R\r\n");
    QVERIFY(!QFile(disk.path(u"new"_s)).open(QIODevice::WriteOnly)); // the folder is full

    for (const QByteArray &next : {bytesOf(9000, 'n'), bytesOf(300, 's'), QByteArray()}) {
        SafeFile::write(path, next);
        QCOMPARE(readFile(path), next);
        QVERIFY(!QFile::exists(RescueCopy::pathFor(path)));
    }
}

void TestSafeFile::inPlaceThatCannotGrowKeepsOldFile()
{
    SmallFileSystem disk(64, 3);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    const QString path = disk.path(DataFiles::kCatalogue);
    const QByteArray old = bytesOf(20000, 'o');
    writeFile(path, old);
    disk.fill();

    try {
        SafeFile::write(path, bytesOf(60000, 'n'));
        QFAIL("a write the disk cannot hold was reported as done");
    } catch (const FileError &error) {
        QCOMPARE(error.problem().cause, FileProblem::Cause::NoSpace);
    }
    QCOMPARE(readFile(path), old);
    QVERIFY(!QFile::exists(RescueCopy::pathFor(path)));
}

void TestSafeFile::otherNamesAndOwnerKept()
{
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFiles::kCatalogue.toString());
    const QString link = dir.filePath(u"link.dat"_s);
    writeFile(path, "old\r\n");
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    SafeFile::write(path, "new content\r\n");
    QCOMPARE(readFile(link), "new content\r\n"_ba);
    QVERIFY(!QFile::exists(RescueCopy::pathFor(path)));

    QFile::remove(link);
    if (::geteuid() != 0)
        QSKIP("only root may give a file to another user");
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    SafeFile::write(path, "root wrote this\r\n");
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(after.st_uid, uid_t(65534));
    QCOMPARE(after.st_gid, gid_t(65534));
#else
    QSKIP("links and owners as POSIX has them");
#endif
}

void TestSafeFile::cutInPlaceWriteIsUndone_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("next");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QString>("outcome");
    // What a kill or a power cut can leave of an in-place write, and what
    // another program can put there afterwards.
    const QByteArray old = "old content\r\n";
    const QByteArray next = "the whole new content\r\n";
    const QByteArray shorter = "new\r\n";
    QTest::newRow("nothing written yet") << old << next << old << u"untouched"_s;
    QTest::newRow("finished") << old << next << next << u"finished"_s;
    QTest::newRow("tail written") << old << next << old + next.sliced(old.size(), 2) << u"undone"_s;
    QTest::newRow("tail not yet on the disk")
        << old << next << old + QByteArray(5, '\0') << u"undone"_s;
    QTest::newRow("head half written")
        << old << next << next.first(8) + old.sliced(8) + next.sliced(old.size()) << u"undone"_s;
    // A power cut keeps whichever pages reached the disk.
    QByteArray pieces = next;
    for (qsizetype i = 0; i < old.size(); i += 3)
        pieces[i] = old[i];
    QTest::newRow("head written in pieces") << old << next << pieces << u"undone"_s;
    QTest::newRow("shorter, head written")
        << old << shorter << shorter + old.sliced(shorter.size()) << u"undone"_s;
    QTest::newRow("a row added since") << old << next << old + "Z|\r\n"_ba << u"other"_s;
    QTest::newRow("edited since") << old << next << "old contenT\r\n"_ba << u"other"_s;
    QTest::newRow("another file in its place") << old << next << "X|Y|||\r\n"_ba << u"other"_s;
    QTest::newRow("emptied since") << old << next << QByteArray() << u"other"_s;
    QTest::newRow("shorter, cut at another length")
        << old << shorter << shorter + old.sliced(shorter.size(), 2) << u"other"_s;
}

void TestSafeFile::cutInPlaceWriteIsUndone()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, next);
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFiles::kCatalogue.toString());
    RescueCopy::make(path, old, next); // as the write leaves it until it is done
    writeFile(path, onDisk);

    const RescueCopy::Recovered recovered = RescueCopy::recover(path);
    QVERIFY(!QFile::exists(RescueCopy::pathFor(path)));
    QVERIFY(recovered.madeFor.isEmpty());
    if (outcome == u"other"_s) {
        // Both versions kept: the file as it is, the write's two contents beside it.
        QCOMPARE(recovered.outcome, RescueCopy::Recovered::OtherVersion);
        QCOMPARE(readFile(path), onDisk);
        QCOMPARE(recovered.keptIn, (QStringList{dir.filePath(u"Collection-1.dat"_s),
                                                dir.filePath(u"Collection-2.dat"_s)}));
        QCOMPARE(readFile(recovered.keptIn[0]), old);
        QCOMPARE(readFile(recovered.keptIn[1]), next);
    } else {
        QCOMPARE(recovered.outcome, outcome == u"undone"_s ? RescueCopy::Recovered::Undone
                                                           : RescueCopy::Recovered::Nothing);
        QCOMPARE(readFile(path), outcome == u"finished"_s ? next : old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{DataFiles::kCatalogue.toString()});
    }
    QCOMPARE(RescueCopy::recover(path).outcome, RescueCopy::Recovered::Nothing); // all done
}

void TestSafeFile::cutWriteOfAMovedFolderIsFound()
{
    QTemporaryDir dir;
    const QString before = dir.filePath(u"Lendora/%1"_s.arg(DataFiles::kCatalogue));
    const QString after = dir.filePath(u"Lendora-moved/%1"_s.arg(DataFiles::kCatalogue));
    const QString other = dir.filePath(u"Other/%1"_s.arg(DataFiles::kCatalogue));
    QVERIFY(QDir(dir.path()).mkpath(u"Lendora"_s) && QDir(dir.path()).mkpath(u"Other"_s));
    const QByteArray old = "A|CD-R|Music|Ann|01.01.2026\r\n";
    const QByteArray next = "A|CD-R|Music|Ann|01.01.2026\r\nB|DVD-R|Films|Bob|\r\n";
    const QByteArray cut = "A|CD-R|Music|Ann|01.01.2026\r\nB|DVD";
    // Another folder's cut write, whose folder is still there, is its own.
    RescueCopy::make(other, old, next);
    writeFile(other, cut);
    RescueCopy::make(before, old, next);
    writeFile(before, cut);
    QVERIFY(QDir(dir.path()).rename(u"Lendora"_s, u"Lendora-moved"_s));

    const RescueCopy::Recovered recovered = RescueCopy::recover(after);
    QCOMPARE(recovered.outcome, RescueCopy::Recovered::Undone);
    QCOMPARE(recovered.madeFor, before);
    QCOMPARE(readFile(after), old);
    QVERIFY(!QFile::exists(RescueCopy::pathFor(before)));
    QVERIFY(QFile::exists(RescueCopy::pathFor(other)));
    QCOMPARE(readFile(other), cut);

    // A file that is no cut state of a copy whose file is gone is not taken for its.
    QVERIFY(QFile::remove(other));
    writeFile(after, old + "Z|\r\n");
    QCOMPARE(RescueCopy::recover(after).outcome, RescueCopy::Recovered::Nothing);
    QCOMPARE(readFile(after), old + "Z|\r\n");
    QVERIFY(QFile::exists(RescueCopy::pathFor(other)));
    QCOMPARE(RescueCopy::recover(other).outcome, RescueCopy::Recovered::Nothing); // no file there
}

void TestSafeFile::changesByOthersAreKept_data()
{
    QTest::addColumn<QByteArray>("read");      // what this run read ("-": no file)
    QTest::addColumn<QByteArray>("meanwhile"); // what another program left ("-": none)
    QTest::addColumn<QByteArray>("ours");      // what this run writes
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QByteArray>("kept"); // the side file ("-": none)
    QTest::addColumn<bool>("touched");

    QTest::newRow("nothing changed") << "A\r\n"_ba
                                     << "A\r\n"_ba
                                     << "A\r\n"_ba
                                     << "A\r\n"_ba
                                     << "-"_ba << false;
    QTest::newRow("ours changed") << "A\r\n"_ba
                                  << "A\r\n"_ba
                                  << "B\r\n"_ba
                                  << "B\r\n"_ba
                                  << "-"_ba << true;
    QTest::newRow("theirs changed, ours not") << "A\r\n"_ba
                                              << "A\r\nC\r\n"_ba
                                              << "A\r\n"_ba
                                              << "A\r\nC\r\n"_ba
                                              << "-"_ba << false;
    QTest::newRow("both changed") << "A\r\n"_ba
                                  << "A\r\nC\r\n"_ba
                                  << "A\r\nB\r\n"_ba
                                  << "A\r\nB\r\n"_ba
                                  << "A\r\nC\r\n"_ba << true;
    QTest::newRow("both the same") << "A\r\n"_ba
                                   << "B\r\n"_ba
                                   << "B\r\n"_ba
                                   << "B\r\n"_ba
                                   << "-"_ba << false;
    QTest::newRow("same size, other bytes") << "A\r\n"_ba
                                            << "C\r\n"_ba
                                            << "B\r\n"_ba
                                            << "B\r\n"_ba
                                            << "C\r\n"_ba << true;
    QTest::newRow("theirs removed") << "A\r\n"_ba
                                    << "-"_ba
                                    << "B\r\n"_ba
                                    << "B\r\n"_ba
                                    << "-"_ba << true;
    QTest::newRow("theirs made while missing") << "-"_ba
                                               << "C\r\n"_ba
                                               << "B\r\n"_ba
                                               << "B\r\n"_ba
                                               << "C\r\n"_ba << true;
}

void TestSafeFile::changesByOthersAreKept()
{
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, meanwhile);
    QFETCH(QByteArray, ours);
    QFETCH(QByteArray, result);
    QFETCH(QByteArray, kept);
    QFETCH(bool, touched);
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFiles::kPeople.toString());
    std::optional<FileStamp> known = FileStamp::missing();
    if (read != "-") {
        writeFile(path, read);
        known = FileStamp::of(path, read);
    }
    if (meanwhile == "-") {
        QFile::remove(path);
    } else if (meanwhile != read) {
        writeFile(path, meanwhile);
        // Another program's write, a while later: on a file system that keeps
        // whole seconds only, a write in the same second would keep the time.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime));
    }

    const DataFile::Written written = DataFile::write(path, ours, known);
    QCOMPARE(written.touched, touched);
    QCOMPARE(readFile(path), result);
    const QString side = dir.filePath(u"Peoples-1.dat"_s);
    QCOMPARE(written.otherVersionKeptIn, kept == "-" ? QString() : side);
    QCOMPARE(readFile(side), kept == "-" ? "<missing>"_ba : kept);

    // What was written is known now: the next write of the same is no write.
    QVERIFY(!DataFile::write(path, result, known).touched);
}

void TestSafeFile::fileHeldByAnotherProgram()
{
#ifndef Q_OS_WIN
    QSKIP("only Windows lets a program hold a file against others");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFiles::kPeople.toString());
    writeFile(path, "Ann\r\n");
    // Held as a spreadsheet holds what it has open: shared with nobody.
    const HANDLE held = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(),
                                      GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    auto release = qScopeGuard([held] { ::CloseHandle(held); });

    // Held, not "no rights", for the file itself.
    FileProblem problem;
    try {
        SafeFile::write(path, "Ann\r\nBob\r\n");
    } catch (const FileError &error) {
        problem = error.problem();
    }
    QCOMPARE(problem.cause, FileProblem::Cause::HeldByOther);
    QCOMPARE(problem.path, path);

    problem = {};
    try {
        readRegularFile(path);
    } catch (const FileError &error) {
        problem = error.problem();
    }
    QCOMPARE(problem.cause, FileProblem::Cause::HeldByOther);

    release.dismiss();
    ::CloseHandle(held);
    QCOMPARE(readFile(path), "Ann\r\n"_ba);  // the old content whole
    SafeFile::write(path, "Ann\r\nBob\r\n"); // and written once it is let go
    QCOMPARE(readFile(path), "Ann\r\nBob\r\n"_ba);
#endif
}

void TestSafeFile::sameSizeWithinTheTimeStepIsSeen_data()
{
    QTest::addColumn<bool>("afterOurWrite"); // else after our read
    QTest::newRow("after our read") << false;
    QTest::newRow("after our write") << true;
}

void TestSafeFile::sameSizeWithinTheTimeStepIsSeen()
{
    QFETCH(bool, afterOurWrite);
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFiles::kPeople.toString());
    writeFile(path, "Anna\r\n");
    std::optional<FileStamp> known = LineFile::read(path).stamp;
    if (afterOurWrite)
        QVERIFY(DataFile::write(path, "Ivan\r\n", known).touched);

    // Another program writes as many bytes within the same two seconds: FAT
    // and exFAT keep the time it had.
    const QDateTime time = QFileInfo(path).lastModified();
    writeFile(path, "Olga\r\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    QCOMPARE(QFileInfo(path).lastModified(), time);

    const DataFile::Written written = DataFile::write(path, "Petr\r\n", known);
    QVERIFY(written.touched);
    QCOMPARE(readFile(path), "Petr\r\n"_ba);
    QCOMPARE(written.otherVersionKeptIn, dir.filePath(u"Peoples-1.dat"_s));
    QCOMPARE(readFile(written.otherVersionKeptIn), "Olga\r\n"_ba);
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
