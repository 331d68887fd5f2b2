#include "DataFile.h"
#include "FileError.h"
#include "SafeFile.h"
#include "SmallFileSystem.h"
#include "TestSupport.h"
#include "WriteFailure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <unistd.h>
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
    void inPlaceWhereNoNewFile();
    void inPlaceThatCannotGrowKeepsOldFile();
    void otherNamesAndOwnerKept();
    void cutInPlaceWriteIsUndone_data();
    void cutInPlaceWriteIsUndone();
    void changesByOthersAreKept_data();
    void changesByOthersAreKept();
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
    QDir(QFileInfo(SafeFile::inPlaceBackupPath(u"/x"_s)).absolutePath()).removeRecursively();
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
    const QString path = disk.path(u"Collection.dat"_s);
    const QByteArray old = bytesOf(oldSize, 'o');
    writeFile(path, old);
    disk.fill();

    try {
        SafeFile::write(path, bytesOf(newSize, 'n'));
        QFAIL("a write the disk cannot hold was reported as done");
    } catch (const FileError &error) {
        QVERIFY2(error.message().contains(u"не хватает места"_s), qPrintable(error.message()));
    }
    QCOMPARE(readFile(path), old);
    QCOMPARE(filesIn(disk.folder()), QStringList({u"Collection.dat"_s, u"filler"_s}));
}

void TestSafeFile::failingDeviceSaysNoSpace()
{
#ifdef Q_OS_LINUX
    QFile device(u"/dev/full"_s);
    QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QVERIFY(!SafeFile::writeAndSync(device, "A|B|C|D|E\r\n"));
    const QString reason =
        WriteFailure::reason(WriteFailure::lastSystemError(), u"/dev"_s, 11, device.errorString());
    QVERIFY2(reason.contains(u"не хватает места"_s), qPrintable(reason));
#else
    QSKIP("no device that is always full here");
#endif
}

void TestSafeFile::inPlaceWhereNoNewFile()
{
    // Room, but for no more files than the folder, the catalogue and one more.
    SmallFileSystem disk(256, 3);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    const QString path = disk.path(u"Collection.dat"_s);
    writeFile(path, bytesOf(5000, 'o'));
    writeFile(disk.path(u"Types.dat"_s), "CD-R\r\n");
    QVERIFY(!QFile(disk.path(u"new"_s)).open(QIODevice::WriteOnly)); // the folder is full

    for (const QByteArray &next : {bytesOf(9000, 'n'), bytesOf(300, 's'), QByteArray()}) {
        SafeFile::write(path, next);
        QCOMPARE(readFile(path), next);
        QVERIFY(!QFile::exists(SafeFile::inPlaceBackupPath(path)));
    }
}

void TestSafeFile::inPlaceThatCannotGrowKeepsOldFile()
{
    SmallFileSystem disk(64, 3);
    if (!disk.usable())
        QSKIP(SmallFileSystem::whyUnusable());
    const QString path = disk.path(u"Collection.dat"_s);
    const QByteArray old = bytesOf(20000, 'o');
    writeFile(path, old);
    disk.fill();

    try {
        SafeFile::write(path, bytesOf(60000, 'n'));
        QFAIL("a write the disk cannot hold was reported as done");
    } catch (const FileError &error) {
        QVERIFY2(error.message().contains(u"не хватает места"_s), qPrintable(error.message()));
    }
    QCOMPARE(readFile(path), old);
    QVERIFY(!QFile::exists(SafeFile::inPlaceBackupPath(path)));
}

void TestSafeFile::otherNamesAndOwnerKept()
{
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Collection.dat"_s);
    const QString link = dir.filePath(u"link.dat"_s);
    writeFile(path, "old\r\n");
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    SafeFile::write(path, "new content\r\n");
    QCOMPARE(readFile(link), "new content\r\n"_ba);
    QVERIFY(!QFile::exists(SafeFile::inPlaceBackupPath(path)));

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
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<bool>("undone");
    // What a kill or a power cut can leave of "new content" written over "old":
    const QByteArray next = "the whole new content\r\n";
    QTest::newRow("nothing written yet") << "old content\r\n"_ba << true;
    QTest::newRow("tail written") << "old content\r\nt\r\n"_ba << true;
    QTest::newRow("head half written") << "the whole ntent\r\nt\r\n"_ba << true;
    QTest::newRow("emptied") << QByteArray() << true;
    QTest::newRow("finished") << next << false;
}

void TestSafeFile::cutInPlaceWriteIsUndone()
{
    QFETCH(QByteArray, onDisk);
    QFETCH(bool, undone);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Collection.dat"_s);
    const QByteArray old = "old content\r\n";
    const QByteArray next = "the whole new content\r\n";
    writeFile(path, onDisk);
    // The backup as an in-place write leaves it until it is done: what the
    // new content will be, then the old bytes.
    const QString backup = SafeFile::inPlaceBackupPath(path);
    QVERIFY(QDir().mkpath(QFileInfo(backup).absolutePath()));
    writeFile(backup, "Lendora in-place write 1 " + QByteArray::number(next.size()) + ' ' +
                          QCryptographicHash::hash(next, QCryptographicHash::Sha1).toHex() + '\n' +
                          old);

    QCOMPARE(SafeFile::recoverUnfinished(path), undone);
    QCOMPARE(readFile(path), undone ? old : next);
    QVERIFY(!QFile::exists(backup));
    QVERIFY(!SafeFile::recoverUnfinished(path)); // nothing left to do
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
    const QString path = dir.filePath(u"Peoples.dat"_s);
    std::optional<FileStamp> known = FileStamp::missing();
    if (read != "-") {
        writeFile(path, read);
        known = FileStamp::of(path, read);
    }
    QTest::qWait(20); // another program's write gets a later time
    if (meanwhile == "-")
        QFile::remove(path);
    else if (meanwhile != read)
        writeFile(path, meanwhile);

    const DataFile::Written written = DataFile::write(path, ours, known);
    QCOMPARE(written.touched, touched);
    QCOMPARE(readFile(path), result);
    const QString side = dir.filePath(u"Peoples-1.dat"_s);
    QCOMPARE(written.otherVersionKeptIn, kept == "-" ? QString() : side);
    QCOMPARE(readFile(side), kept == "-" ? "<missing>"_ba : kept);

    // What was written is known now: the next write of the same is no write.
    QVERIFY(!DataFile::write(path, result, known).touched);
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
