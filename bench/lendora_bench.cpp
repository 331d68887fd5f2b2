// Lendora's benchmarks: large catalogues through Load, Save, start-up,
// shutdown and the table's commands. Prints figures and ratios; asserts
// nothing about time. Run by `./dev bench`.
#include "CatalogueMerge.h"
#include "CatalogueStore.h"
#include "CollectionFile.h"
#include "ControlNames.h"
#include "DiscList.h"
#include "DiscTable.h"
#include "Journal.h"
#include "LineFile.h"
#include "MainWindow.h"
#include "Program.h"
#include "RowSelection.h"
#include "SystemServices.h"

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds of the fastest of a few runs: the least disturbed one.
double bestOf(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// The most memory resident since the last resetPeakResident().
long peakResidentBytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong() * 1024;
    }
    return 0;
}

void resetPeakResident()
{
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

long residentBytes()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4096 : 0;
}

// A realistic catalogue line of about 55 bytes in Windows-1251.
QString sampleLine(int i)
{
    static const QString titles[] = {u"Фильм на вечер"_s, u"Альбом"_s,         u"Сборник песен"_s,
                                     u"Игра"_s,           u"Фото с отпуска"_s, u"Дистрибутив"_s};
    static const QString types[] = {u"CD-R"_s, u"CD-RW"_s, u"DVD-R"_s, u"DVD-RW"_s, u"Blue-Ray"_s};
    static const QString contents[] = {u"Музыка"_s, u"Фильмы"_s, u"Фотографии"_s, u"Игры"_s,
                                       u"Софт"_s};
    static const QString people[] = {u"Иван Петров"_s, u"Анна"_s, u"Ольга Смирнова"_s, u"Сергей"_s,
                                     u"Миша К."_s};
    return u"%1 №%2|%3|%4|%5|%6.%7.2026"_s.arg(titles[i % 6])
        .arg(i)
        .arg(types[i % 5], contents[(i / 5) % 5], people[(i / 7) % 5])
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(1 + i % 12, 2, 10, QLatin1Char('0'));
}

QString catalogueText(int rows)
{
    QString text;
    text.reserve(qsizetype(rows) * 56);
    for (int i = 0; i < rows; ++i) {
        text += sampleLine(i);
        text += u"\r\n"_s;
    }
    return text;
}

QByteArray makeCatalogue(int rows)
{
    return QStringEncoder("windows-1251").encode(catalogueText(rows));
}

// The same characters as makeCatalogue(rows), but as one disc whose title
// holds nearly all of them: a shape that once took minutes to save.
QByteArray makeOneHugeRow(int rows)
{
    QString title = catalogueText(rows);
    title.chop(2);
    for (QChar &c : title) {
        if (c == u'|' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return QStringEncoder("windows-1251").encode(title + u"|DVD-R|Фильмы|Анна|01.01.2026\r\n"_s);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::exit(1);
}

// A catalogue as a run finds it: written at the end of an earlier run, not
// a moment ago (a file written within two seconds of its reading is checked
// by its content at the end, as on FAT, where its time cannot tell).
void writeEarlierRunsFile(const QString &path, const QByteArray &bytes)
{
    writeBytes(path, bytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                          QFileDevice::FileModificationTime))
        std::exit(1);
}

void row(const char *name, double value, const char *unit, double floor = 0, const char *goal = "")
{
    if (floor > 0)
        std::printf("  %-34s %10.1f %-4s floor %9.1f  ratio %5.2f  %s\n", name, value, unit, floor,
                    value / floor, goal);
    else
        std::printf("  %-34s %10.1f %-4s %s\n", name, value, unit, goal);
}

struct FileFigures
{
    double load = 0;
    double save = 0;
};

FileFigures measureFiles(const QString &folder, const QByteArray &bytes, int lines)
{
    const QString path = folder + u"Collection.dat"_s;
    writeBytes(path, bytes);
    std::printf("  %-34s %10.1f MB (%.1f bytes a line)\n", "file", bytes.size() / 1e6,
                double(bytes.size()) / lines);

    const int runs = bytes.size() >= 50000000 ? 5 : 9;
    const double readDecode = bestOf(runs, [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray read = file.readAll();
        QStringDecoder decoder("windows-1251");
        const QString text = decoder.decode(read);
        Q_UNUSED(text);
    });
    DiscList list;
    const double load = bestOf(runs, [&] { CollectionFile::load(path, list); });
    row("Load", load, "ms", readDecode, "goal <= 1.5");

    const QString text = QStringDecoder("windows-1251").decode(bytes);
    const QString out = folder + u"Saved.dat"_s;
    const double encodeWrite = bestOf(runs, [&] {
        QStringEncoder encoder("windows-1251");
        const QByteArray encoded = encoder.encode(text);
        QFile file(out);
        file.open(QIODevice::WriteOnly);
        file.write(encoded);
    });
    const double save = bestOf(runs, [&] { CollectionFile::save(out, list); });
    row("Save", save, "ms", encodeWrite, "goal <= 1.5");
    return {load, save};
}

void measureMemory(const QString &folder, int rows)
{
    const QString path = folder + u"Memory.dat"_s;
    writeBytes(path, makeCatalogue(rows));
    const long before = residentBytes();
    auto *list = new DiscList;
    CollectionFile::load(path, *list);
    const long after = residentBytes();
    std::printf("\nmemory after Load of %d rows\n", rows);
    row("resident bytes a row", double(after - before) / rows, "B", 0, "goal <= 200");
    delete list;
    QFile::remove(path);
}

// Answers every box at once with one button, as a person who always agrees
// would: the commands and the start run without one.
class AnsweringSystem final : public SystemServices
{
public:
    QMessageBox::StandardButton answer = QMessageBox::Ok;

    QMessageBox::StandardButton showBox(QWidget *, const MessageRequest &) override
    {
        return answer;
    }
    QString chooseFile(QWidget *, const FileRequest &) override { return {}; }
    void openUrl(const QUrl &) override {}
};

// The catalogue the main window's table shows.
DiscList &discsShownBy(MainWindow &mainWindow)
{
    auto *table = mainWindow.findChild<DiscTable *>(Names::discTable.text());
    auto *shown = qobject_cast<QAbstractProxyModel *>(table->model());
    return *qobject_cast<DiscList *>(shown->sourceModel());
}

// Starts the program on the folder and shows its window; returns the
// milliseconds until the table was painted.
double startUntilPainted(const QString &folder, SystemServices &system,
                         std::unique_ptr<Program> &program)
{
    QElapsedTimer timer;
    timer.start();
    program = std::make_unique<Program>(folder, system);
    program->open();
    bool painted = false;
    struct PaintWatch : QObject
    {
        bool *painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                *painted = true;
            return false;
        }
    } watch;
    watch.painted = &painted;
    MainWindow &mainWindow = program->windows().mainWindow();
    auto *table = mainWindow.findChild<DiscTable *>(Names::discTable.text());
    table->viewport()->installEventFilter(&watch);
    mainWindow.show();
    while (!painted)
        QApplication::processEvents();
    table->viewport()->removeEventFilter(&watch);
    return timer.nsecsElapsed() / 1e6;
}

// Starts the program on the file's bytes, runs commands on it, ends it and
// prints start-up and shutdown beside the file's own Load and Save.
void measureProgram(const QString &folder, const QByteArray &bytes, FileFigures files,
                    const std::function<void(Program &, AnsweringSystem &)> &commands)
{
    writeEarlierRunsFile(folder + u"Collection.dat"_s, bytes);

    AnsweringSystem system;
    std::unique_ptr<Program> program;
    const double startup = startUntilPainted(folder, system, program);
    row("start-up until painted", startup, "ms", files.load, "");
    row("  start-up minus Load", startup - files.load, "ms", 0, "goal <= 100 ms");

    commands(*program, system);

    const long before = residentBytes();
    resetPeakResident();
    QElapsedTimer timer;
    timer.start();
    program->finish();
    program.reset();
    const double shutdown = timer.nsecsElapsed() / 1e6;
    row("shutdown with the save", shutdown, "ms", files.save, "goal <= 1.3");
    // Against the file's size: the save needs the file's bytes once at least.
    row("  memory added during shutdown", double(peakResidentBytes() - before) / 1e6, "MB",
        bytes.size() / 1e6, "");
}

// The table's commands on a catalogue of rows discs, each timed.
void measureCommands(Program &program, AnsweringSystem &system, const QString &folder, int rows)
{
    // Every question answered with Yes, so commands run without a person.
    system.answer = QMessageBox::Yes;
    MainWindow &mainWindow = program.windows().mainWindow();
    DiscList *discs = &discsShownBy(mainWindow);
    auto *table = mainWindow.findChild<DiscTable *>(Names::discTable.text());
    // A command as a user gives it: the row selected in the table, the
    // command's button clicked.
    const auto select = [table](int row) { selectRowOrNone(table, row); };
    const auto click = [&mainWindow](ControlName button) {
        mainWindow.findChild<QAbstractButton *>(button.text())->click();
    };
    auto command = [&](const char *name, const std::function<void()> &work) {
        const double ms = bestOf(5, [&] {
            work();
            QApplication::processEvents();
        });
        row(name, ms, "ms", 0, "goal < 20 ms");
    };
    // The run's first change also makes the journal's file.
    QElapsedTimer first;
    first.start();
    mainWindow.appendDisc(
        DiscEntry{u"Первый"_s, u"DVD-R"_s, u"Фильмы"_s, u"Анна"_s, u"01.01.2026"_s});
    QApplication::processEvents();
    row("first append, making the journal", first.nsecsElapsed() / 1e6, "ms", 0, "goal < 20 ms");
    command("append", [&] {
        mainWindow.appendDisc(
            DiscEntry{u"Новый"_s, u"DVD-R"_s, u"Фильмы"_s, u"Анна"_s, u"01.01.2026"_s});
    });
    command("delete the first row", [&] {
        select(0);
        click(Names::deleteButton);
    });
    select(rows / 2);
    command("move up", [&] { click(Names::moveUpButton); });
    command("move down", [&] { click(Names::moveDownButton); });
    command("overwrite", [&] {
        mainWindow.replaceDisc(
            QPersistentModelIndex(discs->index(rows / 2, 0)),
            DiscEntry{u"Другой"_s, u"CD-R"_s, u"Игры"_s, u"Сергей"_s, u"02.02.2026"_s});
    });
    command("in-place title set",
            [&] { discs->setData(discs->index(rows / 2, 0), u"Новое название"_s); });
    command("scroll to the end and repaint", [&] {
        QScrollBar *bar = table->verticalScrollBar();
        bar->setValue(bar->value() == bar->maximum() ? 0 : bar->maximum());
        table->viewport()->repaint();
    });
    // Once only: the first run empties the table. The rows are then put back
    // and one more added, so that shutdown still writes a million discs.
    QElapsedTimer timer;
    timer.start();
    click(Names::clearButton);
    QApplication::processEvents();
    row("clear", timer.nsecsElapsed() / 1e6, "ms", 0, "goal < 20 ms");
    CollectionFile::load(folder + u"Collection.dat"_s, *discs);
    mainWindow.appendDisc(
        DiscEntry{u"Новый"_s, u"DVD-R"_s, u"Фильмы"_s, u"Анна"_s, u"01.01.2026"_s});
}

// The list's commands alone, each timed on a list without and on one with
// the journal recording it as the program does (a store loaded on the file).
void measureJournalCommands(const QString &folder, int rows)
{
    const QString path = folder + u"Journal/Collection.dat"_s;
    QDir().mkpath(folder + u"Journal"_s);
    writeBytes(path, makeCatalogue(rows));
    DiscList plain;
    CollectionFile::load(path, plain);
    DiscList recorded;
    CatalogueStore store(&recorded);
    store.load(path);

    const DiscEntry disc{u"Новый"_s, u"DVD-R"_s, u"Фильмы"_s, u"Анна"_s, u"01.01.2026"_s};
    const DiscEntry other{u"Другой"_s, u"CD-R"_s, u"Игры"_s, u"Сергей"_s, u"02.02.2026"_s};
    auto command = [&](const char *name, const std::function<void(DiscList &)> &work,
                       int runs = 5) {
        const double without = bestOf(runs, [&] { work(plain); });
        const double with = bestOf(runs, [&] { work(recorded); });
        std::printf("  %-34s %10.3f ms  with the journal %8.3f ms  goal < 20 ms\n", name, without,
                    with);
    };
    // Once: the first change makes the journal's file.
    command(
        "first append", [&](DiscList &list) { list.append(disc); }, 1);
    command("append", [&](DiscList &list) { list.append(disc); });
    command("delete the first row", [&](DiscList &list) { list.remove(0); });
    command("move up", [&](DiscList &list) { list.move(rows / 2, -1); });
    command("move down", [&](DiscList &list) { list.move(rows / 2, 1); });
    command("overwrite", [&](DiscList &list) { list.replace(rows / 2, other); });
    command("in-place title set",
            [&](DiscList &list) { list.setData(list.index(rows / 2, 0), u"Новое название"_s); });
    // What the store does 100 ms after a burst of changes, on the GUI thread.
    Journal journal(path, {folder + u"Journal/Sync.journal"_s}, FileStamp::missing());
    const double sync = bestOf(5, [&] {
        journal.record({DiscChange::Append, 0, disc}, QDateTime::currentDateTime());
        journal.sync();
    });
    row("a change with its sync to disk", sync, "ms", 0, "(100 ms after the command)");
    // What the end of the run adds before it writes the catalogue: the journal
    // notes the digest of the bytes about to be written.
    const QByteArray bytes = CollectionFile::encode(recorded);
    const double saving = bestOf(3, [&] { journal.recordSaving(FileStamp::digestOf(bytes)); });
    row("noting the save in the journal", saving, "ms", 0, "(at the end of the run)");
    journal.remove();
    // Once: the first run empties the list.
    command(
        "clear", [&](DiscList &list) { list.clear(); }, 1);
    store.discardJournal();
}

// A journal of changes to a catalogue of rows discs, as a run cut off before
// its save leaves it: shape picks them, as commands would make them.
enum class ChangeShape
{
    EveryKind,      // adds, edits, titles, moves and deletes all over
    FirstRowDeletes // the first row deleted, again and again
};

QByteArray makeJournal(const QString &folder, const QString &path, int rows, int changes,
                       ChangeShape shape)
{
    const QString place = folder + u"made.journal"_s;
    QFile::remove(place);
    Journal journal(path, {place}, FileStamp::of(path, makeCatalogue(rows)));
    int count = rows;
    const QDateTime when = QDateTime::currentDateTime();
    for (int i = 0; i < changes; ++i) {
        const int at = int((qint64(i) * 7919) % (count - 2)) + 1;
        DiscChange change{DiscChange::Delete, 0, {}};
        if (shape == ChangeShape::EveryKind) {
            switch (i % 6) {
            case 0:
                change = {
                    DiscChange::Append,
                    count,
                    {u"Новый №%1"_s.arg(i), u"DVD-R"_s, u"Фильмы"_s, u"Анна"_s, u"03.03.2026"_s}};
                break;
            case 1:
                change = {DiscChange::Overwrite,
                          at,
                          {u"Изменён №%1"_s.arg(i), u"CD-R"_s, u"Игры"_s, u"Сергей"_s, u""_s}};
                break;
            case 2:
                change = {DiscChange::SetTitle, at, {u"Переименован №%1"_s.arg(i), {}, {}, {}, {}}};
                break;
            case 3:
                change = {DiscChange::MoveUp, at, {}};
                break;
            case 4:
                change = {DiscChange::MoveDown, at, {}};
                break;
            default:
                change = {DiscChange::Delete, at, {}};
            }
        }
        count += change.kind == DiscChange::Append ? 1 : change.kind == DiscChange::Delete ? -1 : 0;
        journal.record(change, when);
    }
    QFile file(place);
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    journal.remove();
    return bytes;
}

// The start after a run that ended without its save: the catalogue read, a
// journal of changes applied to it and the result written; by the store
// alone, and by the program until its window is painted.
void measureRestore(const QString &folder, int rows, int changes, ChangeShape shape,
                    FileFigures files)
{
    const QString path = folder + u"Collection.dat"_s;
    const QString journalPath = CatalogueStore::journalPlaces(path).constFirst();
    const QByteArray catalogue = makeCatalogue(rows);
    writeEarlierRunsFile(path, catalogue);
    const QByteArray journalBytes = makeJournal(folder, path, rows, changes, shape);
    std::printf("  %-34s %10.1f MB (%d changes)\n", "journal", journalBytes.size() / 1e6, changes);
    double restore = 1e300;
    for (int run = 0; run < 3; ++run) {
        writeEarlierRunsFile(path, catalogue);
        writeBytes(journalPath, journalBytes);
        DiscList restored;
        CatalogueStore store(&restored);
        QElapsedTimer timer;
        timer.start();
        const CatalogueStore::Loaded loaded = store.load(path);
        restore = std::min(restore, timer.nsecsElapsed() / 1e6);
        if (loaded.notes.isEmpty() || QFile::exists(journalPath))
            std::printf("  the journal was not restored\n");
    }
    // A restore reads the catalogue and writes it again, synced.
    row("Load with the restore and its save", restore, "ms", files.load + files.save, "");
    row("  beyond Load and Save", restore - files.load - files.save, "ms", 0, "");

    // The program: the restore's box answered at once, as by a person.
    writeEarlierRunsFile(path, catalogue);
    writeBytes(journalPath, journalBytes);
    AnsweringSystem system;
    std::unique_ptr<Program> program;
    row("the program's start-up until painted", startUntilPainted(folder, system, program), "ms",
        files.load + files.save, "");
    program->finish();
    program.reset();
    QFile::remove(path);
}

} // namespace

// Another computer's version and this run's, each a few hundred discs apart
// from the version both started from (edits, deletes, additions, moves,
// spread over the whole catalogue), merged against a Load of the file.
void measureMerge(const QString &folder, int rows, int differences, double load)
{
    const QString basePath = folder + u"Base.dat"_s;
    const QString theirPath = folder + u"Theirs.dat"_s;
    writeBytes(basePath, makeCatalogue(rows));
    DiscList base;
    CollectionFile::load(basePath, base);
    DiscList theirs;
    CollectionFile::load(basePath, theirs);
    DiscList mine;
    CollectionFile::load(basePath, mine);
    QList<DiscChange> changes;
    QObject::connect(&mine, &DiscList::changed, [&changes](const DiscChange &c) { changes << c; });
    const int step = rows / differences;
    for (int i = 0; i < differences; ++i) {
        const int row = i * step + step / 2;
        switch (i % 4) {
        case 0: {
            DiscEntry edited = mine.entry(row);
            edited.people = u"Пётр"_s;
            mine.replace(row, edited);
            break;
        }
        case 1:
            mine.remove(row);
            break;
        case 2:
            mine.move(row, 1);
            break;
        default:
            mine.append({u"Новый %1"_s.arg(i), u"DVD-R"_s, u"Фильмы"_s, {}, {}});
        }
    }
    // Theirs: as many other changes, between mine's, written to a file.
    for (int i = 0; i < differences; ++i) {
        const int row = i * step;
        if (i % 2 == 0) {
            DiscEntry edited = theirs.entry(row);
            edited.date = u"02.02.2026"_s;
            theirs.replace(row, edited);
        } else {
            theirs.remove(row);
        }
    }
    CollectionFile::save(theirPath, theirs);
    DiscList theirsRead;
    CollectionFile::load(theirPath, theirsRead);

    CatalogueMerge::Merged merged;
    const double withChanges =
        bestOf(5, [&] { merged = CatalogueMerge::merge(base, changes, mine, theirsRead); });
    row("merge with the run's changes", withChanges, "ms", load, "goal about a Load");
    const double byRows =
        bestOf(5, [&] { merged = CatalogueMerge::merge(&base, mine, theirsRead); });
    row("merge of two files by their rows", byRows, "ms", load, "goal about a Load");
    std::printf("  %-34s %10zu rows, %d added, %d changed, %d removed, %lld both changed\n",
                "merged", merged.rows.size(), merged.report.added, merged.report.changed,
                merged.report.removed, static_cast<long long>(merged.report.conflicts.size()));
    QFile::remove(basePath);
    QFile::remove(theirPath);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Lendora"_s);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';

    std::printf("Lendora benchmarks (best of several runs; floors measured on the same bytes)\n");
    measureMemory(folder, 1000000);
    FileFigures atMillion;
    for (const int rows : {10000, 100000, 1000000}) {
        std::printf("\n%d rows\n", rows);
        atMillion = measureFiles(folder, makeCatalogue(rows), rows);
    }
    const QByteArray million = makeCatalogue(1000000);
    std::printf("\nthe program with 1000000 rows\n");
    measureProgram(folder, million, atMillion,
                   [&folder](Program &program, AnsweringSystem &system) {
                       measureCommands(program, system, folder, 1000000);
                   });
    std::printf("\nthe list's commands with 1000000 rows, without and with the journal\n");
    measureJournalCommands(folder, 1000000);
    std::printf("\nstart-up after a run cut off: 100000 changes of every kind onto 1000000 rows\n");
    measureRestore(folder, 1000000, 100000, ChangeShape::EveryKind, atMillion);
    std::printf("\nstart-up after a run cut off: the first row deleted 100000 times of 1000000\n");
    measureRestore(folder, 1000000, 100000, ChangeShape::FirstRowDeletes, atMillion);

    std::printf("\ntwo versions of 1000000 rows, each 400 changes from the one both began with\n");
    measureMerge(folder, 1000000, 400, atMillion.load);

    // The same characters in one disc: the cost follows the file's size, not
    // the shape of its rows.
    std::printf("\none row holding the characters of the 1000000 rows\n");
    const QByteArray oneRow = makeOneHugeRow(1000000);
    const FileFigures huge = measureFiles(folder, oneRow, 1);
    row("  Load against 1000000 rows", huge.load, "ms", atMillion.load, "");
    row("  Save against 1000000 rows", huge.save, "ms", atMillion.save, "");
    measureProgram(folder, oneRow, huge, [](Program &, AnsweringSystem &) {});
    QFile::remove(folder + u"Saved.dat"_s);
    return 0;
}
