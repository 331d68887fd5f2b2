#include "CatalogueLock.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "Wording.h"
#include "ProgramProcess.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using TestSupport::readFile;
using TestSupport::writeFile;

// An installed program keeps its data in the user's data folder, made on its
// first start; a portable one beside itself. The build decides which.
class TestDataFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void userFolderIsMadeWithItsParents_data();
    void userFolderIsMadeWithItsParents();
    void noUserFolderMakesNothing_data();
    void noUserFolderMakesNothing();
    void installedProgramKeepsItsDataInTheUserFolder();
    void installedProgramWithoutUserFolderTouchesNothing();

private:
    QByteArray m_home;
    QByteArray m_dataHome;
};

namespace {

// Every entry under folder, each file with the digest of its bytes, so that a
// test sees anything made or changed there.
QStringList everythingIn(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QByteArray digest =
            QCryptographicHash::hash(readFile(entry.filePath()), QCryptographicHash::Sha1);
        entries << QDir(folder).relativeFilePath(entry.filePath()) +
                       (entry.isDir() ? u"/"_s : u" "_s + QString::fromLatin1(digest.toHex()));
    }
    entries.sort();
    return entries;
}

void setEnvironment(const char *name, const QString &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, QFile::encodeName(value));
}

} // namespace

void TestDataFolder::initTestCase()
{
    QCoreApplication::setApplicationName(u"Lendora"_s);
    m_home = qgetenv("HOME");
    m_dataHome = qgetenv("XDG_DATA_HOME");
}

void TestDataFolder::cleanup()
{
    qputenv("HOME", m_home);
    if (m_dataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_dataHome);
}

void TestDataFolder::userFolderIsMadeWithItsParents_data()
{
    QTest::addColumn<QString>("dataHome"); // XDG_DATA_HOME under the temporary folder; null: unset
    QTest::addColumn<QStringList>("existing"); // folders there before the start
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("made"); // folders the start makes, for this user alone
    QTest::newRow("new home") << QString() << QStringList{u"home"_s}
                              << u"home/.local/share/Lendora/"_s
                              << QStringList{u"home/.local"_s, u"home/.local/share"_s,
                                             u"home/.local/share/Lendora"_s};
    QTest::newRow("usual home") << QString() << QStringList{u"home/.local/share"_s}
                                << u"home/.local/share/Lendora/"_s
                                << QStringList{u"home/.local/share/Lendora"_s};
    QTest::newRow("second start") << QString() << QStringList{u"home/.local/share/Lendora"_s}
                                  << u"home/.local/share/Lendora/"_s << QStringList();
    QTest::newRow("own data home") << u"data"_s << QStringList{u"home"_s} << u"data/Lendora/"_s
                                   << QStringList{u"data"_s, u"data/Lendora"_s};
}

void TestDataFolder::userFolderIsMadeWithItsParents()
{
    QFETCH(QString, dataHome);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    QFETCH(QStringList, made);
    QTemporaryDir place;
    const QDir root(place.path());
    for (const QString &folder : existing)
        QVERIFY(root.mkpath(folder));
    setEnvironment("HOME", root.filePath(u"home"_s));
    setEnvironment("XDG_DATA_HOME", dataHome.isNull() ? QString() : root.filePath(dataHome));

    const FoundDataFolder found = findDataFolder(DataPlace::UserFolder);
    QVERIFY(!found.problem);
    QCOMPARE(found.folder, root.filePath(expected));
    QVERIFY(QFileInfo(found.folder).isDir());
    for (const QString &folder : made) {
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(root.filePath(folder)).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0700));
    }
    // Only the data folder and what it needed above it.
    QDirIterator all(place.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString folder = root.relativeFilePath(all.next());
        QVERIFY2(made.contains(folder) ||
                     std::any_of(existing.cbegin(), existing.cend(),
                                 [&folder](const QString &e) {
                                     return (e + u'/').startsWith(folder + u'/');
                                 }),
                 qPrintable(folder));
    }
}

void TestDataFolder::noUserFolderMakesNothing_data()
{
    QTest::addColumn<QString>("home");      // under the temporary folder; null: HOME unset
    QTest::addColumn<QString>("dataHome");  // XDG_DATA_HOME as it is; null: unset
    QTest::addColumn<QStringList>("files"); // plain files there before the start
    QTest::addColumn<QString>("reason");    // what the message says
    QTest::newRow("no home") << QString() << QString() << QStringList() << u"домашнюю папку"_s;
    QTest::newRow("home that is gone")
        << u"gone"_s << QString() << QStringList() << u"домашнюю папку"_s;
    QTest::newRow("a file in a parent's place")
        << u"home"_s << QString() << QStringList{u"home/.local"_s}
        << u"home/.local» находится файл"_s;
    QTest::newRow("a file in its place")
        << u"home"_s << QString() << QStringList{u"home/.local/share/Lendora"_s}
        << u"share/Lendora» находится файл"_s;
    // No one may make a folder there, root neither.
    QTest::newRow("a place the system refuses")
        << u"home"_s << u"/proc/lendora-data"_s << QStringList()
        << u"Не удалось создать папку «/proc/lendora-data/Lendora».\n"_s;
}

void TestDataFolder::noUserFolderMakesNothing()
{
    QFETCH(QString, home);
    QFETCH(QString, dataHome);
    QFETCH(QStringList, files);
    QFETCH(QString, reason);
    QTemporaryDir place;
    const QDir root(place.path());
    if (home == u"home"_s)
        QVERIFY(root.mkpath(home));
    for (const QString &file : files) {
        QVERIFY(root.mkpath(QFileInfo(root.filePath(file)).path()));
        writeFile(root.filePath(file), "mine");
    }
    const QStringList before = everythingIn(place.path());
    const bool rootHadOne = QFileInfo::exists(u"/.local"_s);
    setEnvironment("HOME", home.isNull() ? QString() : root.filePath(home));
    setEnvironment("XDG_DATA_HOME", dataHome);

    const FoundDataFolder found = findDataFolder(DataPlace::UserFolder);
    QCOMPARE(found.folder, QString());
    QVERIFY(found.problem);
    const QString told = Wording::noDataFolder(*found.problem);
    QVERIFY2(told.contains(reason), qPrintable(told));
    QVERIFY2(told.endsWith(u"программа закрывается, ничего не изменив."_s), qPrintable(told));
    QCOMPARE(everythingIn(place.path()), before);
    QCOMPARE(QFileInfo::exists(u"/.local"_s), rootHadOne); // Qt's stand-in for no home
}

namespace {

// The program as the Debian package builds it, copied into a folder of its own
// as if installed there; its environment names the user's home.
QString installedProgramIn(const QString &folder)
{
    const QString exe = folder + u"/lendora"_s;
    return QFile::copy(QStringLiteral(LENDORA_USER_FOLDER_EXE), exe) ? exe : QString();
}

void startAs(QProcess &program, const QString &exe, const QString &home, const QString &runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"XDG_DATA_HOME"_s);
    if (home.isNull())
        env.remove(u"HOME"_s);
    else
        env.insert(u"HOME"_s, home);
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(runtime);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(exe);
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::catchesTermination(program.processId()), 20000);
}

} // namespace

void TestDataFolder::installedProgramKeepsItsDataInTheUserFolder()
{
    QTemporaryDir installed, home, runtime;
    const QString exe = installedProgramIn(installed.path());
    QVERIFY(!exe.isEmpty());
    // A catalogue beside the program is some portable copy's, not this one's.
    writeFile(installed.filePath(DataFiles::kCatalogue.toString()), "Beside|B|C|D|E\r\n");
    const QString data = home.path() + u"/.local/share/Lendora/"_s;
    QVERIFY(QDir().mkpath(data));
    writeFile(data + DataFiles::kCatalogue.toString(), "Mine|B|C|D|E\n");
    const QStringList installedBefore = everythingIn(installed.path());

    QProcess program;
    startAs(program, exe, home.path(), runtime.path());
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::waitsForEvents(program.processId()), 20000);
    QVERIFY(QFile::exists(data + CatalogueLock::fileName()));
    program.terminate();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    // Read and written back there (with CR LF), the lists made beside it.
    QCOMPARE(readFile(data + DataFiles::kCatalogue.toString()), "Mine|B|C|D|E\r\n"_ba);
    QCOMPARE(
        QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
        (QStringList{DataFiles::kCatalogue.toString(), DataFiles::kContent.toString(),
                     DataFiles::kPeople.toString(), DataFiles::kTypes.toString()}));
    QCOMPARE(everythingIn(installed.path()), installedBefore);
}

void TestDataFolder::installedProgramWithoutUserFolderTouchesNothing()
{
    QTemporaryDir installed, home, runtime;
    const QString exe = installedProgramIn(installed.path());
    QVERIFY(!exe.isEmpty());
    writeFile(home.filePath(u".local"_s), "a file where a folder would go");
    const QStringList homeBefore = everythingIn(home.path());
    const QStringList installedBefore = everythingIn(installed.path());

    // The program says why in its error box, which the signal closes.
    QProcess program;
    startAs(program, exe, home.path(), runtime.path());
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::waitsForEvents(program.processId()), 20000);
    program.terminate();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);

    QCOMPARE(everythingIn(home.path()), homeBefore);
    QCOMPARE(everythingIn(installed.path()), installedBefore);
    QCOMPARE(everythingIn(runtime.path()), QStringList()); // no lock outside either
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
