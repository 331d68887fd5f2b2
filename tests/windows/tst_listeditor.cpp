/*
 * Tests the list editor window from outside, through the widgets a user would touch. Before each
 * test, a fresh WindowsFixture writes a four-person list in cp1251, starts the program, attaches a
 * model tester to the list box's model, and shows the main window and the editor. Tests find
 * controls by name with control<T>() and drive them with clicks and keys. For menu or disc-dialog
 * paths that open the editor modally, a callback registered with whenModalShows runs while the
 * editor is up. Each test then checks the shown rows, the selection, the bytes written to the data
 * files, and the message boxes recorded by the fixture's system stub.
 */
#include "Controls.h"
#include "DataFiles.h"
#include "DiscDialog.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "RunWindows.h"
#include "Skin.h"
#include "SpeedButton.h"
#include "WindowsFixture.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QtTest>

using namespace Qt::StringLiterals;
using TestSupport::cp1251;

// QtTest runs the private slots in declaration order, with init() and cleanup() around each one
// and every row of a matching _data slot.
class TestListEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test.
    void initTestCase();
    // Runs before every test and every data row, so no test sees files or window state left by
    // another.
    void init();
    // Runs after every test, even a failed one, and tears the windows down.
    void cleanup();
    void createdOnThePeopleList();
    void applyAppendsInAddingMode();
    void applyWithEmptyBoxStillWrites();
    void applyReplacesInEditingMode();
    void editIndexBelongsToItsList();
    void editIndexPastTheEnd();
    void refusesWhatTheCatalogueCannotCarry_data();
    void refusesWhatTheCatalogueCannotCarry();
    void deleteSelection_data();
    void deleteSelection();
    void clearWritesAnEmptyFile_data();
    void clearWritesAnEmptyFile();
    void missingFileTakesEarlierEncoding();
    void unreadableFileIsNeverOverwritten();
    void menuKeepsModeDiscDialogResetsIt();
    void enterAppliesEscClosesNothing();
    void everyButtonByKeys();
    void onlyTaller();
    void writesCurrentListAtExit();
    void listButtonsWorkForAScreenReader_data();
    void listButtonsWorkForAScreenReader();
    void groupStaysPutInEveryMode();
    void listsByKeys();
    void deleteLeavesTheKeyboardRow();

private:
    // Rows of the list box's model, read as text.
    QStringList shown() const;
    // Row of the first selected entry, or -1 when nothing is selected.
    int selected() const;
    // Makes a row current and the only selected one.
    void select(int row);
    // Owns the running program and its data folder; it is replaced in init() and destroyed in
    // cleanup().
    std::unique_ptr<WindowsFixture> m_windows;
};

// The expected captions and message texts below are in Russian, so the locale is set once for the
// whole run.
void TestListEditor::initTestCase()
{
    TestSupport::useRussianLocale();
    Skin::apply(*qApp); // the look the user sees: the layout is measured with it
}

void TestListEditor::init()
{
    m_windows = std::make_unique<WindowsFixture>();
    // The people file is written before start(), so the editor opens on these four entries;
    // createdOnThePeopleList checks exactly them.
    m_windows->write(DataFiles::kPeople, cp1251(u"Анна\r\nБорис\r\nВера\r\nГлеб\r\n"_s));
    m_windows->start();
    // Every change of the list reaches the list box as a model should say it.
    new QAbstractItemModelTester(control<QListView>(listEditor(), Names::entriesView)->model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 listEditor());
    // Both windows start visible; tests that open the editor modally from the menu or the disc
    // dialog first hide it.
    mainWindow()->show();
    listEditor()->show();
}

void TestListEditor::cleanup()
{
    // listEditor() is checked because it can be null at this point; the editor is hidden before
    // the fixture that owns it is destroyed.
    if (listEditor())
        listEditor()->hide();
    m_windows.reset();
}

// Reads the model, not the view, so the result does not depend on painting or scrolling; an empty
// model gives an empty list, which tests compare with QStringList().
QStringList TestListEditor::shown() const
{
    // What the list box shows, row by row.
    const QAbstractItemModel *model = control<QListView>(listEditor(), Names::entriesView)->model();
    QStringList items;
    for (int i = 0; i < model->rowCount(); ++i)
        items << model->index(i, 0).data().toString();
    return items;
}

int TestListEditor::selected() const
{
    const QModelIndexList rows =
        control<QListView>(listEditor(), Names::entriesView)->selectionModel()->selectedRows();
    // Only the first selected row is reported; tests use -1 to check that a delete left no
    // selection.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TestListEditor::select(int row)
{
    // ClearAndSelect drops any earlier selection, so afterwards exactly the given row is current
    // and selected, as after a mouse click.
    control<QListView>(listEditor(), Names::entriesView)
        ->selectionModel()
        ->setCurrentIndex(
            control<QListView>(listEditor(), Names::entriesView)->model()->index(row, 0),
            QItemSelectionModel::ClearAndSelect);
}

// The state at start: people list, four entries, none selected, adding mode with the Tick picture.
void TestListEditor::createdOnThePeopleList()
{
    QCOMPARE(listEditor()->currentList(), ListKind::People);
    QVERIFY(control<SpeedButton>(listEditor(), Names::peopleListButton)->isChecked());
    QCOMPARE(shown(), (QStringList{u"Анна"_s, u"Борис"_s, u"Вера"_s, u"Глеб"_s}));
    QCOMPARE(selected(), -1);
    QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Добавление"_s);
    QCOMPARE(control<SpeedButton>(listEditor(), Names::applyButton)->picture(),
             CommandPicture::Tick);
    QVERIFY(listEditorAdds());

    control<SpeedButton>(listEditor(), Names::peopleListButton)
        ->click(); // stays down when clicked again
    // The list switches behave as an exclusive group: clicking the checked one keeps it down, and
    // clicking another releases it.
    QVERIFY(control<SpeedButton>(listEditor(), Names::peopleListButton)->isChecked());
    control<SpeedButton>(listEditor(), Names::typesListButton)->click();
    QVERIFY(!control<SpeedButton>(listEditor(), Names::peopleListButton)->isChecked());
    // The types list has five entries, the same ones listButtonsWorkForAScreenReader lists.
    QCOMPARE(control<QListView>(listEditor(), Names::entriesView)->model()->rowCount(), 5);
}

// Adding appends the text exactly as typed, with its spaces. It selects the new row, empties the
// edit box and rewrites the whole file in cp1251 with CRLF after every entry, the last one
// included.
void TestListEditor::applyAppendsInAddingMode()
{
    control<QComboBox>(discDialog(), Names::personBox)->setEditText(u"typed"_s);
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u" Дима "_s);
    control<SpeedButton>(listEditor(), Names::applyButton)->click();
    const QStringList expected = {u"Анна"_s, u"Борис"_s, u"Вера"_s, u"Глеб"_s, u" Дима "_s};
    QCOMPARE(shown(), expected);
    QCOMPARE(selected(), 4);
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), QString());
    QCOMPARE(m_windows->read(DataFiles::kPeople), cp1251(expected.join(u"\r\n"_s) + u"\r\n"_s));
    // The disc dialog's person drop-down gains the new entry at the end. The text typed in it
    // ("typed") is kept rather than replaced.
    QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->count(), 5);
    QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->itemText(4), u" Дима "_s);
    QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->currentText(), u"typed"_s);

    control<QLineEdit>(listEditor(), Names::entryEdit)
        ->setText(u" Дима "_s); // duplicates are allowed
    control<SpeedButton>(listEditor(), Names::applyButton)->click();
    // No duplicate check: the same text added twice gives six rows.
    QCOMPARE(control<QListView>(listEditor(), Names::entriesView)->model()->rowCount(), 6);
}

// An empty edit box adds nothing, but Apply still writes the shown list back. The removed file is
// recreated with the four entries, and neither the list nor the drop-down grows.
void TestListEditor::applyWithEmptyBoxStillWrites()
{
    QFile::remove(m_windows->file(DataFiles::kPeople));
    control<SpeedButton>(listEditor(), Names::applyButton)->click();
    QCOMPARE(m_windows->read(DataFiles::kPeople), cp1251(u"Анна\r\nБорис\r\nВера\r\nГлеб\r\n"_s));
    QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->count(), 4);
    QCOMPARE(shown().size(), 4);
}

void TestListEditor::applyReplacesInEditingMode()
{
    // Change copies the selected entry into the edit box and switches the group title to editing.
    select(2);
    control<SpeedButton>(listEditor(), Names::changeButton)->click(); // "Изменить"
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), u"Вера"_s);
    QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Редактирование"_s);
    QCOMPARE(control<SpeedButton>(listEditor(), Names::applyButton)->picture(),
             CommandPicture::Tick);

    // Selecting another row after Change does not move the edit target. The apply below still
    // replaces entry 2, "Вера", and then selects row 0, the row selected at that moment.
    select(0);
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Вероника"_s);
    control<SpeedButton>(listEditor(), Names::applyButton)->click();
    QCOMPARE(shown(), (QStringList{u"Анна"_s, u"Борис"_s, u"Вероника"_s, u"Глеб"_s}));
    QCOMPARE(selected(), 0);
    // Unlike adding, replacing keeps the text in the edit box and stays in editing mode.
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), u"Вероника"_s);
    QVERIFY(!listEditorAdds());
    QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->itemText(2), u"Вероника"_s);

    // Add switches back to adding and empties the box. In this mode the Apply picture is Plus,
    // while the adding mode at start shows Tick (see createdOnThePeopleList).
    control<SpeedButton>(listEditor(), Names::addButton)->click(); // "Добавить" with a selection
    QVERIFY(listEditorAdds());
    QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Добавление"_s);
    QCOMPARE(control<SpeedButton>(listEditor(), Names::applyButton)->picture(),
             CommandPicture::Plus);
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), QString());
}

// The edit index belongs to the list it was taken in. On another list the editor adds, while the
// people file and the typed text stay as they were.
void TestListEditor::editIndexBelongsToItsList()
{
    select(3);
    control<SpeedButton>(listEditor(), Names::changeButton)
        ->click(); // "Изменить" on the fourth person
    control<SpeedButton>(listEditor(), Names::typesListButton)->click();
    // Another list: the editor adds, and says so.
    QVERIFY(listEditorAdds());
    QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Добавление"_s);
    QCOMPARE(control<SpeedButton>(listEditor(), Names::applyButton)->picture(),
             CommandPicture::Plus);
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(),
             u"Глеб"_s); // nothing typed is lost
    QCOMPARE(selected(), -1);
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"BD-R"_s);
    // Return in the edit box applies, so "BD-R" is appended to the types file and appears as item
    // 5 of the disc dialog's type drop-down.
    QTest::keyClick(control<QLineEdit>(listEditor(), Names::entryEdit), Qt::Key_Return);
    QCOMPARE(m_windows->read(DataFiles::kTypes),
             "CD-R\r\nCD-RW\r\nDVD-R\r\nDVD-RW\r\nBlue-Ray\r\nBD-R\r\n"_ba);
    QCOMPARE(control<QComboBox>(discDialog(), Names::typeBox)->itemText(5), u"BD-R"_s);
    QCOMPARE(m_windows->read(DataFiles::kPeople), cp1251(u"Анна\r\nБорис\r\nВера\r\nГлеб\r\n"_s));

    // In its own list the editing goes on: reading the list again, or opening
    // it from the menu, keeps the mode and the index.
    control<SpeedButton>(listEditor(), Names::peopleListButton)->click();
    select(1);
    control<SpeedButton>(listEditor(), Names::changeButton)->click();
    // Clicking the people switch again while it is already checked leaves editing mode and its
    // index in place.
    control<SpeedButton>(listEditor(), Names::peopleListButton)->click();
    QVERIFY(!listEditorAdds());
    listEditor()->hide();
    // The callback is registered before the command that opens the editor. The file check after
    // chooseCommand shows that the callback has run and replaced entry 1 by the time the command
    // returns.
    whenModalShows([](QWidget *) {
        QVERIFY(!listEditorAdds());
        QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Редактирование"_s);
        control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Борис Б."_s);
        QTest::keyClick(control<QLineEdit>(listEditor(), Names::entryEdit), Qt::Key_Return);
    });
    chooseCommand(mainWindow(), Names::peopleListAction);
    QCOMPARE(m_windows->read(DataFiles::kPeople),
             cp1251(u"Анна\r\nБорис Б.\r\nВера\r\nГлеб\r\n"_s));
    whenModalShows([](QWidget *) {
        QVERIFY(listEditorAdds());
        QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Добавление"_s);
    });
    // Opening a different list from the menu puts the editor in adding mode.
    chooseCommand(mainWindow(), Names::contentListAction); // the content list: adding
}

// Edit index 3 after deleting entry 3: the list has 3 entries, so index 3 equals the count and
// Apply appends "Глеб Б." as row 3.
void TestListEditor::editIndexPastTheEnd()
{
    select(3);
    control<SpeedButton>(listEditor(), Names::changeButton)
        ->click(); // edit index 3, the last entry
    // Delete it: the index now equals the count.
    control<SpeedButton>(listEditor(), Names::deleteButton)->click();
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Глеб Б."_s);
    control<SpeedButton>(listEditor(), Names::applyButton)->click();
    QCOMPARE(shown(), (QStringList{u"Анна"_s, u"Борис"_s, u"Вера"_s, u"Глеб Б."_s}));

    control<SpeedButton>(listEditor(), Names::clearButton)
        ->click(); // clear: the index is now past the end
    const QByteArray before = m_windows->read(DataFiles::kPeople);
    // After Clear the count is 0 and the index is still 3. Apply refuses with a critical box, and
    // the list and the file stay unchanged.
    control<SpeedButton>(listEditor(), Names::applyButton)->click();
    QCOMPARE(m_windows->system.texts(), QStringList{u"Не удаётся вставить строку."_s});
    QCOMPARE(m_windows->system.asked.first().icon, QMessageBox::Critical);
    QCOMPARE(shown(), QStringList());
    QCOMPARE(m_windows->read(DataFiles::kPeople), before);
    // The refusal does not leave editing mode, and Add with nothing selected does not leave it
    // either.
    QVERIFY(!listEditorAdds());

    // "Добавить" without a selection does nothing.
    control<SpeedButton>(listEditor(), Names::addButton)->click();
    QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Редактирование"_s);

    // The way out: another list and back, and the editor adds again.
    control<SpeedButton>(listEditor(), Names::contentListButton)->click();
    // Switching to another list and back resets the index, and adding works again.
    control<SpeedButton>(listEditor(), Names::peopleListButton)->click();
    QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Добавление"_s);
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Дима"_s);
    QTest::keyClick(control<QLineEdit>(listEditor(), Names::entryEdit), Qt::Key_Return);
    QCOMPARE(shown(), QStringList{u"Дима"_s});
    QCOMPARE(m_windows->read(DataFiles::kPeople), cp1251(u"Дима\r\n"_s));
}

void TestListEditor::refusesWhatTheCatalogueCannotCarry_data()
{
    // ListKind is declared a metatype only further down, so the list is passed here as an int.
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("text");
    // The field name that the message quotes in «».
    QTest::addColumn<QString>("field");
    QTest::newRow("person with |")
        << int(ListKind::People) << false << u"Анна|Б"_s << u"Кому отдан"_s;
    QTest::newRow("content with a line break")
        << int(ListKind::Content) << false << u"Видео\nФото"_s << u"Содержимое"_s;
    QTest::newRow("type with a carriage return")
        << int(ListKind::Types) << false << u"CD\rR"_s << u"Тип"_s;
    // The bad text comes from the file, because typing "|" into the edit box is filtered (see the
    // end of the test).
    QTest::newRow("person from the file, edited")
        << int(ListKind::People) << true << u"Вера|В"_s << u"Кому отдан"_s;
}

// What the disc dialog would refuse when the entry is picked is refused here
// with the disc dialog's message; the list, its file and the edit box stay.
void TestListEditor::refusesWhatTheCatalogueCannotCarry()
{
    QFETCH(int, list);
    QFETCH(bool, editing);
    QFETCH(QString, text);
    QFETCH(QString, field);

    // Rewrites the people file, then clicks the already-checked people switch, which reads the
    // file again; row 1 is then "Вера|В".
    if (editing) {
        m_windows->write(DataFiles::kPeople, cp1251(u"Анна\r\nВера|В\r\n"_s));
        control<SpeedButton>(listEditor(), Names::peopleListButton)->click();
        select(1);
        // The edit box takes the entry as it is.
        control<SpeedButton>(listEditor(), Names::changeButton)->click();
    } else {
        // Any list other than People and Content maps to Types, both for the button here and for
        // the file below.
        clickCommand(listEditor(), list == int(ListKind::People)    ? Names::peopleListButton
                                   : list == int(ListKind::Content) ? Names::contentListButton
                                                                    : Names::typesListButton);
        control<QLineEdit>(listEditor(), Names::entryEdit)->setText(text);
    }
    const QString file = list == int(ListKind::People)    ? DataFiles::kPeople.toString()
                         : list == int(ListKind::Content) ? DataFiles::kContent.toString()
                                                          : DataFiles::kTypes.toString();
    // Snapshots of the file and the rows, to show that the refusal changes neither.
    const QByteArray before = m_windows->read(file);
    const QStringList entries = shown();
    control<SpeedButton>(listEditor(), Names::applyButton)->click();
    QCOMPARE(m_windows->system.texts(),
             QStringList{u"Поле «%1» содержит символ «|» или перевод строки. "
                         u"Их нельзя сохранить в каталоге: удалите их."_s.arg(field)});
    QCOMPARE(m_windows->read(file), before);
    QCOMPARE(shown(), entries);
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), text);

    // Typed or pasted, "|" and line breaks do not get in at all.
    control<QLineEdit>(listEditor(), Names::entryEdit)->clear();
    QTest::keyClicks(control<QLineEdit>(listEditor(), Names::entryEdit), u"x|y"_s);
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), u"xy"_s);
}

void TestListEditor::deleteSelection_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selectedAfter");
    // After deleting row 0 or 1 nothing is selected; after deleting row 2 (of four) row 1 is
    // selected.
    QTest::newRow("first") << 0 << -1;
    QTest::newRow("second") << 1 << -1;
    QTest::newRow("third") << 2 << 1;
}

void TestListEditor::deleteSelection()
{
    QFETCH(int, deleted);
    QFETCH(int, selectedAfter);

    // Apply with an empty box writes the list and loads the four people into the disc dialog's
    // drop-down, so the later count shows that Delete does not update it.
    control<SpeedButton>(listEditor(), Names::applyButton)->click(); // fills the drop-down
    select(deleted);
    control<SpeedButton>(listEditor(), Names::deleteButton)->click();
    QCOMPARE(shown().size(), 3);
    QCOMPARE(selected(), selectedAfter);
    // The file is rewritten at once with three entries, each ending in a line break.
    QCOMPARE(m_windows->read(DataFiles::kPeople).count('\n'), 3);
    QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->count(),
             4);                                                          // not updated by a delete
    QVERIFY(m_windows->system.asked.isEmpty());                           // no question
}

void TestListEditor::clearWritesAnEmptyFile_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("cleared");
    // A file without leading bytes is cleared to nothing. In the utf-8 row the cleared file keeps
    // the three bytes that came before its first entry.
    QTest::newRow("ansi") << "A\r\n"_ba << QByteArray();
    QTest::newRow("utf-8") << "\xEF\xBB\xBF"
                              "A\r\n"_ba
                           << "\xEF\xBB\xBF"_ba;
}

void TestListEditor::clearWritesAnEmptyFile()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, cleared);

    m_windows->write(DataFiles::kContent, stored);
    control<SpeedButton>(listEditor(), Names::contentListButton)->click();
    control<SpeedButton>(listEditor(), Names::clearButton)->click();
    QCOMPARE(shown(), QStringList());
    QCOMPARE(m_windows->read(DataFiles::kContent), cleared);
}

// The people file is missing, so its encoding is taken from the list read before it. The types
// file starts with the same three bytes as the utf-8 row above, and the new people file is written
// with them and UTF-8 text instead of cp1251.
void TestListEditor::missingFileTakesEarlierEncoding()
{
    m_windows->write(DataFiles::kTypes, "\xEF\xBB\xBF"
                                        "CD\r\n"_ba);
    QFile::remove(m_windows->file(DataFiles::kPeople));
    control<SpeedButton>(listEditor(), Names::typesListButton)->click();
    control<SpeedButton>(listEditor(), Names::peopleListButton)->click();
    QCOMPARE(shown(), QStringList());
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Анна"_s);
    control<SpeedButton>(listEditor(), Names::applyButton)->click();
    QCOMPARE(m_windows->read(DataFiles::kPeople), "\xEF\xBB\xBF"_ba + u"Анна\r\n"_s.toUtf8());
}

void TestListEditor::unreadableFileIsNeverOverwritten()
{
    // A folder where Content.dat should be: it exists but cannot be read.
    QFile::remove(m_windows->file(DataFiles::kContent));
    // A directory with the data file's name exists but cannot be read as a file.
    QVERIFY(QDir(m_windows->folder()).mkdir(DataFiles::kContent.toString()));
    control<SpeedButton>(listEditor(), Names::contentListButton)->click();
    QCOMPARE(m_windows->system.asked.size(), 1);
    QCOMPARE(m_windows->system.asked.first().icon, QMessageBox::Critical);
    // The failed read shows one critical box and an empty list, not the rows of the list shown
    // before.
    QCOMPARE(shown(), QStringList()); // the people are not shown as content

    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"x"_s);
    // The write is refused; what was entered goes beside, and the box says so.
    control<SpeedButton>(listEditor(), Names::applyButton)->click();
    QCOMPARE(m_windows->system.asked.size(), 2);
    QCOMPARE(m_windows->system.asked[1].icon, QMessageBox::Critical);
    QVERIFY2(m_windows->system.asked[1].text.contains(u"не перезаписан"_s) &&
                 m_windows->system.asked[1].text.contains(u"Content-1.dat"_s),
             qPrintable(m_windows->system.asked[1].text)); // said in Russian
    // The entry goes to Content-1.dat beside the directory, and the critical box names that file.
    QCOMPARE(m_windows->read(u"Content-1.dat"_s), "x\r\n"_ba);
    // Later changes go to the same file, without another box.
    control<SpeedButton>(listEditor(), Names::clearButton)->click();
    QCOMPARE(m_windows->read(u"Content-1.dat"_s), QByteArray());
    QCOMPARE(control<QComboBox>(discDialog(), Names::contentBox)->findText(u"Анна"_s), -1);
    // stop() performs the exit write. It goes to Content-1.dat without a third box, leaves the
    // directory in place, creates no Content-2.dat and does not touch the people file.
    m_windows->stop(); // the exit write too
    QCOMPARE(m_windows->system.asked.size(), 2);
    QVERIFY(QFileInfo(m_windows->file(DataFiles::kContent)).isDir());
    QVERIFY(!QFile::exists(m_windows->file(u"Content-2.dat"_s)));
    QCOMPARE(m_windows->read(DataFiles::kPeople), cp1251(u"Анна\r\nБорис\r\nВера\r\nГлеб\r\n"_s));
}

void TestListEditor::menuKeepsModeDiscDialogResetsIt()
{
    // Hidden so that the menu commands open the editor as a modal window.
    listEditor()->hide();
    select(1);
    control<SpeedButton>(listEditor(), Names::changeButton)->click(); // editing mode, text "Борис"
    whenModalShows([](QWidget *) {
        QCOMPARE(listEditor()->currentList(), ListKind::People);
        QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Редактирование"_s);
        QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), u"Борис"_s);
    });
    // Opened from the menu on the same list, the editor keeps editing mode and the text "Борис".
    chooseCommand(mainWindow(), Names::peopleListAction);
    whenModalShows([](QWidget *) {
        QCOMPARE(listEditor()->currentList(), ListKind::Content);
        QVERIFY(control<SpeedButton>(listEditor(), Names::contentListButton)->isChecked());
        QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), u"Борис"_s);
        QCOMPARE(control<QListView>(listEditor(), Names::entriesView)->model()->rowCount(), 6);
    });
    // Opened from the menu on another list, it switches lists but keeps the typed text; the
    // content list has six rows.
    chooseCommand(mainWindow(), Names::contentListAction);

    whenModalShows([](QWidget *) {
        QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Новый"_s);
        QCOMPARE(control<SpeedButton>(listEditor(), Names::applyButton)->picture(),
                 CommandPicture::Plus);
        QVERIFY(listEditorAdds());
        QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), QString());
        // Typing a name and pressing Enter appends it at once.
        control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Дима"_s);
        QTest::keyClick(control<QLineEdit>(listEditor(), Names::entryEdit), Qt::Key_Return);
        QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->itemText(4), u"Дима"_s);
    });
    // Opened from the disc dialog's people button, the editor is reset to "Новый" in adding mode
    // with an empty box. Enter appends at once, and the disc dialog's drop-down shows the new
    // entry at index 4.
    clickCommand(discDialog(), Names::peopleListButton);

    whenModalShows([](QWidget *) {
        // Kept from the menu too.
        QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Новый"_s);
        QCOMPARE(listEditor()->currentList(), ListKind::People);
        QCOMPARE(control<QListView>(listEditor(), Names::entriesView)->model()->rowCount(), 5);
    });
    // A later menu opening of the same list keeps the "Новый" mode; the list now has five rows.
    chooseCommand(mainWindow(), Names::peopleListAction);
}

void TestListEditor::enterAppliesEscClosesNothing()
{
    listEditor()->activateWindow();
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"A"_s);
    // Return with Shift and Enter with Ctrl both apply, appending "A" and "B" as rows 4 and 5.
    QTest::keyClick(control<QLineEdit>(listEditor(), Names::entryEdit), Qt::Key_Return,
                    Qt::ShiftModifier);
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"B"_s);
    QTest::keyClick(control<QLineEdit>(listEditor(), Names::entryEdit), Qt::Key_Enter,
                    Qt::ControlModifier);
    QCOMPARE(shown().mid(4), (QStringList{u"A"_s, u"B"_s}));
    // Escape, in the edit box or in the list, does not hide the editor.
    QTest::keyClick(control<QLineEdit>(listEditor(), Names::entryEdit), Qt::Key_Escape);
    QTest::keyClick(control<QListView>(listEditor(), Names::entriesView), Qt::Key_Escape);
    QVERIFY(listEditor()->isVisible());
}

// Keys only, from the edit box: Tab to the list, pick, F2, back, Enter;
// Delete in the list, Insert, Ctrl+Shift+Delete.
void TestListEditor::everyButtonByKeys()
{
    listEditor()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(listEditor()));
    // Each command button states its shortcut in both the tooltip and the accessible description.
    const std::pair<SpeedButton *, QString> named[] = {
        {control<SpeedButton>(listEditor(), Names::addButton), u"Ins"_s},
        {control<SpeedButton>(listEditor(), Names::changeButton), u"F2"_s},
        {control<SpeedButton>(listEditor(), Names::deleteButton), u"Del"_s},
        {control<SpeedButton>(listEditor(), Names::clearButton), u"Ctrl+Shift+Del"_s}};
    for (const auto &[button, keys] : named) {
        QCOMPARE(button->toolTip(), u"Клавиши: "_s + keys);
        QCOMPARE(button->accessibleDescription(), u"Клавиши: "_s + keys);
    }
    // Sends each key to whatever has focus at that moment, so the test follows focus as it moves
    // between the box and the list.
    auto press = [](int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    };
    control<QLineEdit>(listEditor(), Names::entryEdit)->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QListView>(listEditor(), Names::entriesView));
    press(Qt::Key_Down); // the list takes its first entry as current with the focus
    // Down from row 0, which became current with the focus, reaches row 1, "Борис".
    QCOMPARE(selected(), 1);
    press(Qt::Key_F2); // "Изменить", and on in the edit box
    QVERIFY(!listEditorAdds());
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), u"Борис"_s);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(listEditor(), Names::entryEdit));
    press(Qt::Key_End);
    // Delete and Home stay with the edit box while it has focus, so they edit text instead of
    // deleting list entries.
    press(Qt::Key_Delete); // in the edit box: nothing to delete at the end
    press(Qt::Key_Backspace);
    press(Qt::Key_Return);
    // End, Delete (nothing to delete), Backspace: "Борис" becomes "Бори", and Return replaces
    // entry 1 with it.
    QCOMPARE(shown(), (QStringList{u"Анна"_s, u"Бори"_s, u"Вера"_s, u"Глеб"_s}));

    press(Qt::Key_Home);
    press(Qt::Key_Delete); // still the edit box's own key
    // Home then Delete removes the first letter only in the box; the list keeps four rows.
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), u"ори"_s);
    QCOMPARE(shown().size(), 4);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QListView>(listEditor(), Names::entriesView));
    // Insert in the list switches to adding and moves the focus into the edit box.
    press(Qt::Key_Insert); // "Добавить" with an entry selected, and on in the edit box
    QVERIFY(listEditorAdds());
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), QString());
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(listEditor(), Names::entryEdit));
    press(Qt::Key_D);
    // The key is sent without Shift, so the box receives a lowercase "d".
    QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), u"d"_s);
    press(Qt::Key_Backspace);

    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    // The list's current row stayed at 1 through F2 and Insert, so Down reaches row 2, "Вера".
    QCOMPARE(selected(), 2);
    press(Qt::Key_Delete); // "Удалить" in the list
    QCOMPARE(shown(), (QStringList{u"Анна"_s, u"Бори"_s, u"Глеб"_s}));
    QCOMPARE(m_windows->read(DataFiles::kPeople), cp1251(u"Анна\r\nБори\r\nГлеб\r\n"_s));

    // "Очистить" by its chord, which a hand can hit by mistake, asks first.
    m_windows->system.answers = {QMessageBox::No, QMessageBox::Yes};
    press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown().size(), 3);
    press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    // Both questions name the list and its current count, 3.
    QCOMPARE(m_windows->system.texts(),
             QStringList(2, u"Вы действительно хотите очистить список «Люди» (3 записи)?"_s));
    QCOMPARE(shown(), QStringList());
    QCOMPARE(m_windows->read(DataFiles::kPeople), QByteArray());
    QVERIFY(listEditor()->isVisible());
}

// Width stays fixed at the starting width; only the height can grow, and it cannot shrink below
// the start.
void TestListEditor::onlyTaller()
{
    // The design width, or more where the list buttons' captions need it.
    const QSize start = listEditor()->size();
    QVERIFY(start.width() >= 306);
    QCOMPARE(start.height(), 333);
    const int closeGap =
        listEditor()->height() -
        control<SpeedButton>(listEditor(), Names::closeButton)->geometry().bottom();
    const int listHeight = control<QListView>(listEditor(), Names::entriesView)->height();
    listEditor()->resize(start.width() + 200, 500);
    // QTRY_COMPARE retries until the window reaches the expected size, which here keeps the old
    // width.
    QTRY_COMPARE(listEditor()->size(), QSize(start.width(), 500));
    QCOMPARE(listEditor()->height() -
                 control<SpeedButton>(listEditor(), Names::closeButton)->geometry().bottom(),
             closeGap);
    // All the added height goes to the list: 500 − 333 = 167 more pixels, while the close button
    // keeps its gap to the bottom edge.
    QCOMPARE(control<QListView>(listEditor(), Names::entriesView)->height(), listHeight + 167);
    listEditor()->resize(start.width() - 50, 100);
    // Resizing below the start, in both width and height, ends at the starting size.
    QTRY_COMPARE(listEditor()->size(), start);
}

// At exit, a list that this run did not change is not written. The types file changed on disk is
// kept, the removed people file is not recreated, and no Types-1.dat side file appears.
void TestListEditor::writesCurrentListAtExit()
{
    control<SpeedButton>(listEditor(), Names::typesListButton)->click();
    // Another program's newer version stays: this run has nothing to add.
    m_windows->write(DataFiles::kTypes, "changed on disk\r\n");
    QFile::remove(m_windows->file(DataFiles::kPeople));
    m_windows->stop();
    QCOMPARE(m_windows->read(DataFiles::kTypes), "changed on disk\r\n"_ba);
    QVERIFY(!QFile::exists(m_windows->file(DataFiles::kPeople)));
    QVERIFY(!QFile::exists(m_windows->file(u"Types-1.dat"_s)));
}

// Lets ListKind serve as a QTest column type and be read by QFETCH below.
Q_DECLARE_METATYPE(ListKind)

void TestListEditor::listButtonsWorkForAScreenReader_data()
{
    QTest::addColumn<ListKind>("from");
    QTest::addColumn<ListKind>("to");
    QTest::newRow("content") << ListKind::People << ListKind::Content;
    QTest::newRow("types") << ListKind::Content << ListKind::Types;
    QTest::newRow("people") << ListKind::Types << ListKind::People;
}

void TestListEditor::listButtonsWorkForAScreenReader()
{
    QFETCH(ListKind, from);
    QFETCH(ListKind, to);
    // Indexed by int(ListKind): the test relies on People, Content and Types being 0, 1 and 2 in
    // that order.
    SpeedButton *buttons[] = {control<SpeedButton>(listEditor(), Names::peopleListButton),
                              control<SpeedButton>(listEditor(), Names::contentListButton),
                              control<SpeedButton>(listEditor(), Names::typesListButton)};
    buttons[int(from)]->click();
    QCOMPARE(listEditor()->currentList(), from);

    // What AT-SPI's "toggle" does: the button's own action, no mouse click.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(buttons[int(to)]);
    QVERIFY(button && button->actionInterface());
    const QStringList actions = button->actionInterface()->actionNames();
    QVERIFY2(actions.contains(QAccessibleActionInterface::toggleAction()),
             qPrintable(actions.join(u',')));
    // The accessible toggle action alone switches the list and checks the button, without showing
    // any message box.
    button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(listEditor()->currentList(), to);
    QVERIFY(buttons[int(to)]->isChecked());
    QVERIFY(m_windows->system.asked.isEmpty());
    if (to == ListKind::Types)
        QCOMPARE(shown(),
                 (QStringList{u"CD-R"_s, u"CD-RW"_s, u"DVD-R"_s, u"DVD-RW"_s, u"Blue-Ray"_s}));
}

void TestListEditor::groupStaysPutInEveryMode()
{
    // The first showing, then each caption the group can carry, and the
    // editor opened from the disc dialog: the same layout every time.
    const QRect edit = control<QLineEdit>(listEditor(), Names::entryEdit)->geometry();
    const QRect adding = control<QGroupBox>(listEditor(), Names::entryGroup)->geometry();
    const QRect existing = control<QGroupBox>(listEditor(), Names::existingGroup)->geometry();
    // processEvents lets the layout react to the new group title before the geometries are
    // compared.
    auto same = [&](const char *when) {
        QCoreApplication::processEvents();
        QVERIFY2(control<QGroupBox>(listEditor(), Names::entryGroup)->geometry() == adding, when);
        QVERIFY2(control<QLineEdit>(listEditor(), Names::entryEdit)->geometry() == edit, when);
        QVERIFY2(control<QGroupBox>(listEditor(), Names::existingGroup)->geometry() == existing,
                 when);
    };
    select(0);
    control<SpeedButton>(listEditor(), Names::changeButton)->click(); // "Редактирование"
    same("editing");
    control<SpeedButton>(listEditor(), Names::addButton)->click(); // "Добавление"
    same("adding");
    listEditor()->hide();
    whenModalShows([&same](QWidget *) { same("opened from the disc dialog"); });
    // Opening from the disc dialog gives the "Новый" title, and the layout is checked from inside
    // the modal editor.
    listEditor()->openFromDiscDialog(ListKind::Types); // "Новый"
}

// Ctrl+1, Ctrl+2 and Ctrl+3 press the list switches from anywhere in the
// editor.
void TestListEditor::listsByKeys()
{
    listEditor()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(listEditor()));
    control<QLineEdit>(listEditor(), Names::entryEdit)->setFocus();
    // Starting with Ctrl+3 makes every step a real switch, since the people list is current at
    // first; Ctrl+1 ends back on the four people.
    const std::tuple<Qt::Key, ListKind, ControlName> switches[] = {
        {Qt::Key_3, ListKind::Types, Names::typesListButton},
        {Qt::Key_2, ListKind::Content, Names::contentListButton},
        {Qt::Key_1, ListKind::People, Names::peopleListButton}};
    for (const auto &[key, kind, button] : switches) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        QCOMPARE(listEditor()->currentList(), kind);
        QVERIFY(control<SpeedButton>(listEditor(), button)->isChecked());
        QVERIFY(control<SpeedButton>(listEditor(), button)
                    ->accessibleDescription()
                    .startsWith(u"Клавиши: Ctrl+"_s));
    }
    QCOMPARE(shown().size(), 4);
}

// Deleting entry 1 leaves none selected (as designed), but Down goes on from
// there: to the entry that followed the deleted one, not to the first.
void TestListEditor::deleteLeavesTheKeyboardRow()
{
    listEditor()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(listEditor()));
    auto *list = control<QListView>(listEditor(), Names::entriesView);
    // Down then moves from row 0 to row 1, "Борис", and Delete removes it.
    list->setFocus(); // the first entry becomes the current one
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(selected(), 1);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(selected(), -1);
    QTest::keyClick(list, Qt::Key_Down);
    // After the delete, "Вера" is at row 1, the row that followed the deleted entry.
    QCOMPARE(shown().at(selected()), u"Вера"_s);
}

// Generates main(), which creates the application object and runs every slot above; the moc
// include is needed because TestListEditor has Q_OBJECT in this .cpp file.
QTEST_MAIN(TestListEditor)
#include "tst_listeditor.moc"
