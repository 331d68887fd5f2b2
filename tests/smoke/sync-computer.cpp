// One computer's Lendora for the two-computer smoke test: the real run on a
// data folder (its lock, its start's boxes, its watch, its end), offscreen,
// driven by a user's commands read line by line from standard input:
//   add TITLE|TYPE|CONTENT|PERSON|DATE   a disc added through the main window
//   edit TITLE|TYPE|CONTENT|PERSON|DATE  the disc of that title changed so
//   delete TITLE                         the disc of that title deleted ("Да")
//   person NAME / unperson NAME          an entry added to / deleted from the people list
//   refresh                              "Обновить"
//   quit                                 "Выйти" (so does the end of the input)
// Every box the run shows is answered as tests/ScriptedSystem.h does (No, or
// the command's own answer) and its text appended to BOXES. After every command and
// every change of the table, STATE holds the table, a line per disc, and a
// last line "done N" for the N commands done so far.
//   sync-computer DATA-FOLDER STATE BOXES

#include "ListEditor.h"
#include "Program.h"
#include "RunWindows.h"
#include "ScriptedSystem.h"
#include "SpeedButton.h"
#include "TerminationRequests.h"

#include <QApplication>
#include <QListView>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class Driver : public QObject
{
public:
    Driver(QString statePath, QString boxesPath, ScriptedSystem &system)
        : m_statePath(std::move(statePath)), m_boxesPath(std::move(boxesPath)), m_system(system)
    {
        m_system.onShow = [this](const MessageRequest &request) { noteBox(request.text); };
    }

    // Reads the commands once the main window shows: the start's boxes are
    // answered by then.
    void listen()
    {
        if (!mainWindow() || !mainWindow()->isVisible()) {
            QTimer::singleShot(20, this, [this] { listen(); });
            return;
        }
        auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
            char buffer[4096];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) {
                notifier->setEnabled(false);
                command(u"quit"_s);
                return;
            }
            m_pending.append(buffer, got);
            qsizetype end;
            while ((end = m_pending.indexOf('\n')) >= 0) {
                const QString line = QString::fromUtf8(m_pending.left(end));
                m_pending.remove(0, end + 1);
                if (!line.trimmed().isEmpty())
                    command(line);
            }
        });
        DiscList &discs = shownDiscs();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(&discs, signal, this, [this] { writeState(); });
        connect(&discs, &QAbstractItemModel::dataChanged, this, [this] { writeState(); });
        connect(&discs, &QAbstractItemModel::modelReset, this, [this] { writeState(); });
        connect(&discs, &QAbstractItemModel::layoutChanged, this, [this] { writeState(); });
        writeState();
    }

private:
    void command(const QString &line)
    {
        const qsizetype space = line.indexOf(u' ');
        const QString word = line.left(space);
        const QString argument = space < 0 ? QString() : line.mid(space + 1);
        if (word == u"add")
            mainWindow()->appendDisc(disc(argument));
        else if (word == u"edit")
            edit(argument);
        else if (word == u"delete")
            remove(argument);
        else if (word == u"person")
            changeList(argument, true);
        else if (word == u"unperson")
            changeList(argument, false);
        else if (word == u"refresh")
            control<QAction>(mainWindow(), Names::refreshAction)->trigger();
        else if (word == u"quit")
            Q_EMIT mainWindow()->quitRequested();
        else
            qFatal("sync-computer: no command %s", qPrintable(line));
        ++m_done;
        writeState();
    }

    static DiscEntry disc(const QString &values)
    {
        const QStringList v = values.split(u'|');
        return {v.value(0), v.value(1), v.value(2), v.value(3), v.value(4)};
    }

    static int rowOf(const QString &title)
    {
        const DiscList &discs = shownDiscs();
        for (int row = 0; row < discs.count(); ++row)
            if (discs.value(row, DiscList::NameColumn) == title)
                return row;
        qFatal("sync-computer: no disc %s", qPrintable(title));
    }

    static void edit(const QString &values)
    {
        const DiscEntry entry = disc(values);
        const int row = rowOf(entry.name);
        mainWindow()->replaceDisc(QPersistentModelIndex(shownDiscs().index(row, 0)), entry);
    }

    void remove(const QString &title)
    {
        selectDisc(rowOf(title));
        m_system.answers << QMessageBox::Yes;
        control<QAction>(mainWindow(), Names::deleteAction)->trigger();
    }

    void changeList(const QString &name, bool add)
    {
        ListEditor *editor = listEditor();
        control<SpeedButton>(editor, Names::peopleListButton)->click();
        if (add) {
            control<SpeedButton>(editor, Names::addButton)->click();
            control<QLineEdit>(editor, Names::entryEdit)->setText(name);
            control<SpeedButton>(editor, Names::applyButton)->click();
            return;
        }
        auto *view = control<QListView>(editor, Names::entriesView);
        const QModelIndexList found = view->model()->match(
            view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        if (found.isEmpty())
            qFatal("sync-computer: no person %s", qPrintable(name));
        view->setCurrentIndex(found.first());
        control<SpeedButton>(editor, Names::deleteButton)->click();
    }

    void noteBox(const QString &text)
    {
        QFile boxes(m_boxesPath);
        if (boxes.open(QIODevice::Append))
            boxes.write(text.toUtf8() + "\n---\n");
        fprintf(stderr, "sync-computer: box: %s\n", qPrintable(text));
    }

    void writeState()
    {
        QString text;
        const DiscList &discs = shownDiscs();
        for (int row = 0; row < discs.count(); ++row) {
            QStringList values;
            for (int column = 0; column < DiscList::ColumnCount; ++column)
                values << discs.value(row, column).toString();
            text += values.join(u'|') + u'\n';
        }
        text += u"done %1\n"_s.arg(m_done);
        QSaveFile state(m_statePath);
        if (state.open(QIODevice::WriteOnly)) {
            state.write(text.toUtf8());
            state.commit();
        }
    }

    QString m_statePath;
    QString m_boxesPath;
    ScriptedSystem &m_system;
    QByteArray m_pending;
    int m_done = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Lendora"_s);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 4) {
        fprintf(stderr, "usage: sync-computer DATA-FOLDER STATE BOXES\n");
        return 2;
    }
    TerminationRequests terminations;
    ScriptedSystem system;
    Driver driver(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), system);
    QTimer::singleShot(0, &driver, [&driver] { driver.listen(); });
    // As the program finds its folder: with the separator at its end.
    QString folder = QString::fromLocal8Bit(argv[1]);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return runOn(folder, system, terminations);
}
