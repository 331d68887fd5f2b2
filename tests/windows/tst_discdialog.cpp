/*
 * Drives the disc dialog inside a started WindowsFixture: each test starts the windows over a data
 * folder whose people list holds two names, shows the main window, and works the dialog through
 * its named controls, by direct calls or by simulated keys. The dialog is reached two ways:
 * showForAdding shows it without a loop of its own so the test drives it in line, while
 * whenModalShows arms a handler that runs inside a modal dialog opened by a main-window command.
 * Results are read from shownDiscs(), the main window's list of discs, from the scripted system's
 * asked messages, and from focus and visibility. cleanup hides the dialog before the fixture goes.
 */
#include "ButtonKeys.h"
#include "Controls.h"
#include "DataFiles.h"
#include "DateEdit.h"
#include "DiscDialog.h"
#include "DiscList.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "RunWindows.h"
#include "SpeedButton.h"
#include "WindowsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;

class TestDiscDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void requiredValues_data();
    void requiredValues();
    void storesTheDateAsShown_data();
    void storesTheDateAsShown();
    void bothOptionsUntickedAppendsTwice();
    void autoClearAndClearButton();
    void editingKeepsTheRowsOwnValues();
    void editFollowsItsDisc_data();
    void editFollowsItsDisc();
    void dropDownsKeepValuesAsTyped_data();
    void dropDownsKeepValuesAsTyped();
    void longValuesStayWhole();
    void showingReloadsTheLists_data();
    void showingReloadsTheLists();
    void refusesValuesTheFileCannotCarry();
    void enterAndEscCloseNothing();
    void listButtonsOpenTheEditorForAdding();
    void ctrlEnterConfirmsFromEveryBox_data();
    void ctrlEnterConfirmsFromEveryBox();
    void clearByKeys();
    void listButtonsByCtrlL_data();
    void listButtonsByCtrlL();
    void calendarPicksByKeys_data();
    void calendarPicksByKeys();
    void downGoesOnFromTheEntryShown_data();
    void downGoesOnFromTheEntryShown();

private:
    void showForAdding();
    std::unique_ptr<WindowsFixture> m_windows;
};

void TestDiscDialog::initTestCase()
{
    TestSupport::useRussianLocale();
}

void TestDiscDialog::init()
{
    // Every test gets a new fixture whose people list holds two names, written before the windows
    // start.
    m_windows = std::make_unique<WindowsFixture>();
    m_windows->write(DataFiles::kPeople, TestSupport::cp1251(u"Анна\r\nИван\r\n"_s));
    m_windows->start();
    // The main window is shown, so its commands can open their dialogs over it.
    mainWindow()->show();
}

void TestDiscDialog::cleanup()
{
    // A dialog a test left showing is hidden before the fixture is destroyed.
    if (discDialog())
        discDialog()->hide();
    m_windows.reset();
}

// Shows the dialog without its own event loop, so a test can drive it.
void TestDiscDialog::showForAdding()
{
    // Prepared for adding first, then shown; waiting for it to be active lets later key clicks
    // reach its focused control.
    discDialog()->prepareForAdding();
    discDialog()->show();
    QVERIFY(QTest::qWaitForWindowActive(discDialog()));
}

void TestDiscDialog::requiredValues_data()
{
    QTest::addColumn<QStringList>("values"); // title, type, content, person
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focused"); // index of the box, -1 for none

    // Each row fills one more box than the one before, so the message names the first empty box in
    // the order title, type, content, person, and focused is that box's index.
    QTest::newRow("all empty") << QStringList{u""_s, u""_s, u""_s, u""_s}
                               << u"Укажите название диска"_s << 0;
    QTest::newRow("type empty") << QStringList{u"T"_s, u""_s, u""_s, u""_s}
                                << u"Укажите тип диска"_s << 1;
    QTest::newRow("content empty")
        << QStringList{u"T"_s, u"CD"_s, u""_s, u"P"_s} << u"Укажите содержимое диска"_s << 2;
    QTest::newRow("only person empty")
        << QStringList{u"T"_s, u"CD"_s, u"C"_s, u""_s} << u"Укажите кому Вы отдали диск"_s << 3;
    // Blank values pass the check, and the added disc keeps them with their spaces unchanged.
    QTest::newRow("blanks count as filled")
        << QStringList{u" "_s, u"  "_s, u" "_s, u" "_s} << QString() << -1;
}

void TestDiscDialog::requiredValues()
{
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    QFETCH(int, focused);

    showForAdding();
    // Indexed like the values and like the focused column.
    QWidget *boxes[] = {control<QLineEdit>(discDialog(), Names::titleEdit),
                        control<QComboBox>(discDialog(), Names::typeBox),
                        control<QComboBox>(discDialog(), Names::contentBox),
                        control<QComboBox>(discDialog(), Names::personBox)};
    // fillDiscForm takes title, content and person, then type, hence this order of the values.
    fillDiscForm(values[0], values[2], values[3], values[1]);
    // The focus is moved away first, so a box holding it afterwards was given it by the refusal.
    control<SpeedButton>(discDialog(), Names::cancelButton)->setFocus(); // somewhere else
    control<SpeedButton>(discDialog(), Names::confirmButton)->click();

    if (message.isEmpty()) {
        QVERIFY(m_windows->system.asked.isEmpty());
        QCOMPARE(shownDiscs().count(), 1);
        const DiscEntry added = shownDiscs().entry(0);
        QCOMPARE((QStringList{added.name, added.type, added.content, added.people}), values);
        QVERIFY(!discDialog()->isVisible()); // "Закрыть окно" is ticked
        return;
    }
    // Exactly one message is asked, and it is the expected one.
    QCOMPARE(m_windows->system.texts(), QStringList{message});
    const MessageRequest &asked = m_windows->system.asked.first();
    QCOMPARE(asked.caption, u"Lendora"_s);
    QCOMPARE(asked.icon, QMessageBox::NoIcon);
    QCOMPARE(asked.buttons, QMessageBox::Ok);
    QWidget *focus = QApplication::focusWidget();
    // A combo box's focus may sit on the line edit inside it, so a descendant counts too.
    QVERIFY(focus == boxes[focused] || boxes[focused]->isAncestorOf(focus));
    QCOMPARE(shownDiscs().count(), 0);
    QVERIFY(discDialog()->isVisible());
}

void TestDiscDialog::storesTheDateAsShown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // An untouched box stores the blank mask itself, dots included.
    QTest::newRow("untouched") << QString() << u"  .  .    "_s;
    QTest::newRow("day and month only") << u"1203"_s << u"12.03.    "_s;
    QTest::newRow("whole date") << u"12032026"_s << u"12.03.2026"_s;
    // Digits are stored as the mask lays them out, with no check that they make a real date.
    QTest::newRow("not a real date") << u"99999999"_s << u"99.99.9999"_s;
}

void TestDiscDialog::storesTheDateAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    showForAdding();
    QCOMPARE(control<DateEdit>(discDialog(), Names::dateEdit)->value(), u"  .  .    "_s);
    control<DateEdit>(discDialog(), Names::dateEdit)->setFocus();
    // home(false) moves the cursor to the start without selecting, so typed digits fill the day
    // first, then month, then year.
    control<DateEdit>(discDialog(), Names::dateEdit)->home(false);
    QTest::keyClicks(control<DateEdit>(discDialog(), Names::dateEdit), typed);
    // The type is left as the dialog shows it.
    fillDiscForm(u"T"_s, u"C"_s, u"P"_s);
    control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    QCOMPARE(shownDiscs().count(), 1);
    QCOMPARE(shownDiscs().entry(0).date, stored);
}

void TestDiscDialog::bothOptionsUntickedAppendsTwice()
{
    showForAdding();
    // With closing unticked the dialog stays open after each confirm; the auto-clear option stays
    // as the dialog starts.
    control<QCheckBox>(discDialog(), Names::closeWindowCheck)->setChecked(false);
    fillDiscForm(u"T"_s, u"Своё"_s, u"P"_s); // not among the entries
    control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    // The second click confirms the same values again, since nothing was cleared in between.
    control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    QVERIFY(discDialog()->isVisible());
    QCOMPARE(shownDiscs().count(), 2);
    QCOMPARE(shownDiscs().entry(0), shownDiscs().entry(1));
    // The type box's initial text is stored as is.
    QCOMPARE(shownDiscs().entry(0).type, u"CD-R"_s);
    // Typing adds no entry.
    QCOMPARE(control<QComboBox>(discDialog(), Names::contentBox)->findText(u"Своё"_s), -1);
    // The main window's count label follows the two appends.
    QCOMPARE(control<QLabel>(mainWindow(), Names::countLabel)->text(), u"Дисков: 2"_s);
}

void TestDiscDialog::autoClearAndClearButton()
{
    showForAdding();
    control<QCheckBox>(discDialog(), Names::closeWindowCheck)->setChecked(false);
    control<QCheckBox>(discDialog(), Names::autoClearCheck)->setChecked(true);
    fillDiscForm(u"T"_s, u"C"_s, u"P"_s, u"DVD-R"_s);
    control<DateEdit>(discDialog(), Names::dateEdit)->pickDate(QDate(2026, 3, 1));
    QCOMPARE(control<DateEdit>(discDialog(), Names::dateEdit)->value(), u"01.03.2026"_s);

    // The cleared state: title, content and person emptied and the content and person boxes left
    // with no items, the type back to its first entry with five entries, both options unchanged.
    auto verifyCleared = [] {
        QCOMPARE(control<QLineEdit>(discDialog(), Names::titleEdit)->text(), QString());
        QCOMPARE(control<QComboBox>(discDialog(), Names::contentBox)->currentText(), QString());
        QCOMPARE(control<QComboBox>(discDialog(), Names::contentBox)->count(), 0);
        QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->currentText(), QString());
        QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->count(), 0);
        QCOMPARE(control<DateEdit>(discDialog(), Names::dateEdit)->value(), u"  .  .    "_s);
        QCOMPARE(control<QComboBox>(discDialog(), Names::typeBox)->currentText(), u"CD-R"_s);
        QCOMPARE(control<QComboBox>(discDialog(), Names::typeBox)->count(), 5);
        QVERIFY(!control<QCheckBox>(discDialog(), Names::closeWindowCheck)->isChecked());
        QVERIFY(control<QCheckBox>(discDialog(), Names::autoClearCheck)->isChecked());
    };
    control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    // The values confirmed are stored before the form is cleared.
    QCOMPARE(shownDiscs().entry(0).type, u"DVD-R"_s);
    verifyCleared();

    control<QLineEdit>(discDialog(), Names::titleEdit)->setText(u"again"_s);
    control<QComboBox>(discDialog(), Names::personBox)->setEditText(u"P"_s);
    // The clear button gives the same state and adds no disc.
    control<SpeedButton>(discDialog(), Names::clearButton)->click(); // "Очистить все"
    verifyCleared();
    QCOMPARE(shownDiscs().count(), 1);
}

void TestDiscDialog::dropDownsKeepValuesAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter"); // else the focus leaves the box

    // "CD-R", "DVD-R" and "Музыка" are in the lists the dialog shows.
    QTest::newRow("lower case, focus leaves") << u"cd-r"_s << false;
    QTest::newRow("lower case, Enter") << u"dvd-r"_s << true;
    QTest::newRow("cyrillic in another case") << u"МУЗЫКА"_s << false;
    // The only difference from an entry is the trailing blank.
    QTest::newRow("trailing blank") << u"CD-R "_s << true;
    QTest::newRow("exact entry") << u"DVD-R"_s << true;
}

void TestDiscDialog::dropDownsKeepValuesAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);

    // The row holds the value, as a catalogue of another spelling would.
    mainWindow()->appendDisc(DiscEntry{u"T"_s, typed, typed, typed, u"01.02.2026"_s});
    selectDisc(0);
    discDialog()->prepareForEditing(QPersistentModelIndex(shownDiscs().index(0, 0)), shownDiscs().entry(0));
    discDialog()->show();
    QVERIFY(QTest::qWaitForWindowActive(discDialog()));
    for (QComboBox *box : {control<QComboBox>(discDialog(), Names::typeBox),
                           control<QComboBox>(discDialog(), Names::contentBox),
                           control<QComboBox>(discDialog(), Names::personBox)}) {
        // Enter and losing the focus are where a combo box could put a matching entry in place of
        // the text; the typed spelling must stay.
        box->setFocus();
        if (byEnter)
            QTest::keyClick(box, Qt::Key_Return);
        control<QLineEdit>(discDialog(), Names::titleEdit)->setFocus(); // the box loses the focus
        QCOMPARE(box->currentText(), typed);
    }
    // The confirmed row holds the typed value in all three boxes.
    control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    QCOMPARE(shownDiscs().entry(0),
             (DiscEntry{u"T"_s, typed, typed, typed, u"01.02.2026"_s}));
}

void TestDiscDialog::editingKeepsTheRowsOwnValues()
{
    mainWindow()->appendDisc(DiscEntry{u"First"_s, u"CD-R"_s, u"c"_s, u"Анна"_s, u"01.01.2026"_s});
    // The second row has a type that no list holds and a date written in another form.
    mainWindow()->appendDisc(
        DiscEntry{u"Second"_s, u"Свой тип"_s, u"Фильмы"_s, u"Иван"_s, u"2026-02-03"_s});
    selectDisc(1);

    discDialog()->prepareForEditing(QPersistentModelIndex(shownDiscs().index(1, 0)), shownDiscs().entry(1));
    discDialog()->show();
    // Title, confirm caption and picture all switch to editing.
    QCOMPARE(discDialog()->windowTitle(), u"Редактирование диска"_s);
    QCOMPARE(control<SpeedButton>(discDialog(), Names::confirmButton)->text(), u"Редактировать"_s);
    QCOMPARE(control<SpeedButton>(discDialog(), Names::confirmButton)->picture(),
             CommandPicture::Pencil);
    // A value no list holds still shows as the box's text.
    QCOMPARE(control<QComboBox>(discDialog(), Names::typeBox)->currentText(), u"Свой тип"_s);
    QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->currentText(), u"Иван"_s);
    // A stored date in another form is laid out through the mask.
    const QString laidOut = control<DateEdit>(discDialog(), Names::dateEdit)->value();
    // Only the shape is checked: ten characters with a dot after the two-digit day.
    QCOMPARE(laidOut.size(), 10);
    QCOMPARE(laidOut.at(2), u'.');

    control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    QCOMPARE(shownDiscs().count(), 2);
    // The edit stores the laid-out date, not the form the row held.
    QCOMPARE(shownDiscs().entry(1),
             (DiscEntry{u"Second"_s, u"Свой тип"_s, u"Фильмы"_s, u"Иван"_s, laidOut}));
    // The selection stays on the edited row.
    QCOMPARE(selectedDisc(), 1);

    // Adding right after an edit shows the edited disc's values.
    discDialog()->prepareForAdding();
    discDialog()->show();
    // The title is kept from the edit, while the confirm picture is back to the adding one.
    QCOMPARE(control<QLineEdit>(discDialog(), Names::titleEdit)->text(), u"Second"_s);
    QCOMPARE(control<SpeedButton>(discDialog(), Names::confirmButton)->picture(),
             CommandPicture::Plus);
}

void TestDiscDialog::editFollowsItsDisc_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QStringList>("titles");

    // The rows start as A, B, C and the edit opens for C at row 2.
    QTest::newRow("nothing") << u""_s << QStringList{u"A"_s, u"B"_s, u"Edited"_s};
    // "up" moves row 2 by −1, so C is at row 1 and the edit lands between A and B.
    QTest::newRow("moved up") << u"up"_s << QStringList{u"A"_s, u"Edited"_s, u"B"_s};
    // "remove above" drops row 0, so C becomes row 1 and turns into "Edited" after B.
    QTest::newRow("a row above removed") << u"remove above"_s << QStringList{u"B"_s, u"Edited"_s};
    // What was typed is not lost: it becomes a new disc.
    QTest::newRow("removed itself") << u"remove"_s << QStringList{u"A"_s, u"B"_s, u"Edited"_s};
}

// Rows may move under an open dialog (another computer's version merged):
// the edit changes the disc it was opened for, wherever it is now.
void TestDiscDialog::editFollowsItsDisc()
{
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, titles);
    for (const QString &title : {u"A"_s, u"B"_s, u"C"_s})
        mainWindow()->appendDisc(DiscEntry{title, u"CD-R"_s, u"c"_s, u"p"_s, {}});
    selectDisc(2);
    // Runs while the dialog is modal: it changes the list under the dialog, then types the title
    // and confirms.
    whenModalShows([&](QWidget *) {
        DiscList &discs = shownDiscs();
        if (meanwhile == u"up")
            discs.move(2, -1);
        else if (meanwhile == u"remove above")
            discs.remove(0);
        else if (meanwhile == u"remove")
            discs.remove(2);
        control<QLineEdit>(discDialog(), Names::titleEdit)->setText(u"Edited"_s);
        control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    });
    // The edit command opens the dialog modally for the selected row and returns once the
    // handler's confirm closes it.
    chooseCommand(mainWindow(), Names::editAction);
    QStringList shown;
    // Titles read from the name column, in row order.
    for (int row = 0; row < shownDiscs().count(); ++row)
        shown << shownDiscs().value(row, DiscList::NameColumn).toString();
    QCOMPARE(shown, titles);
}

void TestDiscDialog::longValuesStayWhole()
{
    // Forty thousand characters, more than 32767, the default maximum length of a QLineEdit, which
    // a combo box's line edit also has.
    const QString title(40000, u'Ж');
    const QString person(40000, u'p');
    mainWindow()->appendDisc(DiscEntry{title, u"CD-R"_s, u"c"_s, person, {}});
    selectDisc(0);
    // The people file holds only "p", so the row's long person matches no entry.
    m_windows->write(DataFiles::kPeople, "p\r\n");
    discDialog()->prepareForEditing(QPersistentModelIndex(shownDiscs().index(0, 0)), shownDiscs().entry(0));
    discDialog()->show();
    // Confirming without touching any box must keep both long values whole.
    control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    QCOMPARE(shownDiscs().entry(0).name, title);
    QCOMPARE(shownDiscs().entry(0).people, person);
}

void TestDiscDialog::showingReloadsTheLists_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<ControlName>("box");
    QTest::newRow("no people list") << DataFiles::kPeople.toString() << Names::personBox;
    QTest::newRow("no content list") << DataFiles::kContent.toString() << Names::contentBox;
}

void TestDiscDialog::showingReloadsTheLists()
{
    QFETCH(QString, missing);
    QFETCH(ControlName, box);
    showForAdding();
    // The fixture's two names.
    QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->count(), 2);
    QCOMPARE(control<QComboBox>(discDialog(), Names::contentBox)->count(),
             6); // Content.dat's built-in entries
    // A text not in the list is typed before hiding; the later showing for editing replaces it
    // with the row's value.
    control<QComboBox>(discDialog(), Names::contentBox)->setEditText(u"не из списка"_s);
    discDialog()->hide();

    // Between the two showings the types file is rewritten and one list file removed.
    m_windows->write(DataFiles::kTypes, "X\r\nY\r\n");
    QVERIFY(QFile::remove(m_windows->file(missing)));
    mainWindow()->appendDisc(DiscEntry{u"T"_s, u"CD-R"_s, u"Видео"_s, u"Иван Петров"_s, {}});
    selectDisc(0);
    discDialog()->prepareForEditing(QPersistentModelIndex(shownDiscs().index(0, 0)), shownDiscs().entry(0));
    discDialog()->show();
    // Showing again reloads the lists: the type box now offers only X and Y.
    QCOMPARE(control<QComboBox>(discDialog(), Names::typeBox)->count(), 2);
    // CD-R is neither of them, so no item is current while the row's text stays shown.
    QCOMPARE(control<QComboBox>(discDialog(), Names::typeBox)->currentIndex(), -1);
    QCOMPARE(control<QComboBox>(discDialog(), Names::typeBox)->currentText(), u"CD-R"_s);
    // A missing list offers nothing, but the row's value stays in its box, so
    // the edit is confirmed without typing it again.
    QCOMPARE(control<QComboBox>(discDialog(), box)->count(), 0);
    QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->currentText(), u"Иван Петров"_s);
    QCOMPARE(control<QComboBox>(discDialog(), Names::contentBox)->currentText(), u"Видео"_s);
    // A trailing blank typed on the person is kept as typed.
    control<QComboBox>(discDialog(), Names::personBox)->setEditText(u"Иван Петров "_s);
    control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    // No message: no required box is empty.
    QVERIFY(m_windows->system.asked.isEmpty());
    QCOMPARE(shownDiscs().entry(0).people, u"Иван Петров "_s);
    QCOMPARE(shownDiscs().entry(0).content, u"Видео"_s);
}

void TestDiscDialog::refusesValuesTheFileCannotCarry()
{
    showForAdding();
    // The content holds "|", which the dialog refuses.
    fillDiscForm(u"T"_s, u"C|D"_s, u"P"_s);
    control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    QCOMPARE(m_windows->system.asked.size(), 1);
    // The message names the field by its caption, in guillemets.
    QVERIFY(m_windows->system.asked.first().text.contains(u"«Содержимое»"_s));
    QCOMPARE(m_windows->system.asked.first().icon, QMessageBox::NoIcon);
    // The focus goes to the content box or the line edit inside it.
    QVERIFY(control<QComboBox>(discDialog(), Names::contentBox)
                ->isAncestorOf(QApplication::focusWidget()) ||
            QApplication::focusWidget() == control<QComboBox>(discDialog(), Names::contentBox));
    QCOMPARE(shownDiscs().count(), 0);
}

void TestDiscDialog::enterAndEscCloseNothing()
{
    // Set inside the handler while the dialog is modal, and read after the add command returns.
    bool stayed = false;
    whenModalShows([&stayed](QWidget *modal) {
        QCOMPARE(modal, discDialog());
        control<QLineEdit>(discDialog(), Names::titleEdit)->setText(u"T"_s);
        control<QComboBox>(discDialog(), Names::contentBox)->setEditText(u"C"_s);
        control<QComboBox>(discDialog(), Names::personBox)->setEditText(u"P"_s);
        // Each key goes to the title edit, then to the dialog itself; none of them may confirm or
        // close.
        for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(control<QLineEdit>(discDialog(), Names::titleEdit), Qt::Key(key));
            QTest::keyClick(discDialog(), Qt::Key(key));
        }
        stayed = discDialog()->isVisible();
    });
    // The add button opens the dialog modally, and the handler runs inside it.
    clickCommand(mainWindow(), Names::addButton);
    QVERIFY(stayed);
    QCOMPARE(shownDiscs().count(), 0);
}

void TestDiscDialog::listButtonsOpenTheEditorForAdding()
{
    showForAdding();
    const std::pair<SpeedButton *, ListKind> buttons[] = {
        {control<SpeedButton>(discDialog(), Names::typesListButton), ListKind::Types},
        {control<SpeedButton>(discDialog(), Names::contentListButton), ListKind::Content},
        {control<SpeedButton>(discDialog(), Names::peopleListButton), ListKind::People}};
    for (const auto &[button, kind] : buttons) {
        // For each button the editor opens on that button's list, adding a new entry, with an
        // empty entry box.
        whenModalShows([kind](QWidget *modal) {
            QCOMPARE(modal, listEditor());
            QCOMPARE(listEditor()->currentList(), kind);
            QVERIFY(listEditorAdds());
            QCOMPARE(control<QGroupBox>(listEditor(), Names::entryGroup)->title(), u"Новый"_s);
            QCOMPARE(control<QLineEdit>(listEditor(), Names::entryEdit)->text(), QString());
        });
        // Text is left in the editor's entry before each click, so the empty entry checked in the
        // handler shows that opening clears it.
        control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"left over"_s);
        button->click();
    }
    // Each of the dialog's buttons shows its own picture.
    QCOMPARE(control<SpeedButton>(discDialog(), Names::typesListButton)->picture(),
             CommandPicture::ThreeBars);
    QCOMPARE(control<SpeedButton>(discDialog(), Names::contentListButton)->picture(),
             CommandPicture::Box);
    QCOMPARE(control<SpeedButton>(discDialog(), Names::peopleListButton)->picture(),
             CommandPicture::People);
    QCOMPARE(control<SpeedButton>(discDialog(), Names::clearButton)->picture(),
             CommandPicture::ClearPage);
    QCOMPARE(control<SpeedButton>(discDialog(), Names::cancelButton)->picture(),
             CommandPicture::Cross);
}

void TestDiscDialog::ctrlEnterConfirmsFromEveryBox_data()
{
    QTest::addColumn<int>("box"); // in tab order
    QTest::addColumn<int>("key");
    const char *names[] = {"title", "type",         "content",          "person",
                           "date",  "close option", "auto-clear option"};
    // Seven boxes times two keys: fourteen rows.
    for (int box = 0; box < 7; ++box) {
        QTest::addRow("%s, Return", names[box]) << box << int(Qt::Key_Return);
        QTest::addRow("%s, keypad Enter", names[box]) << box << int(Qt::Key_Enter);
    }
}

// By keys only: typed values, Tab to a box, Ctrl+Enter. Enter alone still
// confirms nothing.
void TestDiscDialog::ctrlEnterConfirmsFromEveryBox()
{
    QFETCH(int, box);
    QFETCH(int, key);

    showForAdding();
    // The tooltip and the accessible description both name the confirm keys.
    QVERIFY(control<SpeedButton>(discDialog(), Names::confirmButton)
                ->toolTip()
                .contains(u"Ctrl+Enter"_s));
    QVERIFY(control<SpeedButton>(discDialog(), Names::confirmButton)
                ->accessibleDescription()
                .contains(u"Ctrl+Enter"_s));
    control<QLineEdit>(discDialog(), Names::titleEdit)->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), u"Disc"_s);
    // Indexed in tab order; the title is typed before the loop, and the date digits go through the
    // mask.
    const QString typed[] = {QString(), u"DVD-R"_s, u"Music"_s, u"Anna"_s, u"01022026"_s};
    // Tab moves on one box at a time; boxes 1 to 4 are selected with Ctrl+A and typed over, while
    // the two options at 5 and 6 are only tabbed onto.
    for (int i = 1; i <= box; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (i < 5) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), typed[i]);
        }
    }
    QWidget *focus = QApplication::focusWidget();
    // The plain key first: it must neither add a disc nor close the dialog.
    QTest::keyClick(focus, Qt::Key(key));
    QCOMPARE(shownDiscs().count(), 0);
    QVERIFY(discDialog()->isVisible());

    if (box < 3) { // a required box is still empty: the dialog says so (requiredValues says how)
        // Box 2, for example: title, type and content are typed and the person is still empty, so
        // Ctrl+Enter asks once and adds nothing.
        QTest::keyClick(focus, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(m_windows->system.asked.size(), 1);
        QCOMPARE(shownDiscs().count(), 0);
        return;
    }
    // From box 3 on every required box holds a typed value.
    QTest::keyClick(focus, Qt::Key(key), Qt::ControlModifier);
    QVERIFY(m_windows->system.asked.isEmpty());
    QCOMPARE(shownDiscs().count(), 1);
    const DiscEntry added = shownDiscs().entry(0);
    QCOMPARE(added.name, u"Disc"_s);
    QCOMPARE(added.content, u"Music"_s);
    QVERIFY(!discDialog()->isVisible()); // "Закрыть окно" is ticked
}

// Keys only: "Очистить все" by Ctrl+Shift+Delete ("Отмена" by Alt+F4 is
// with the other dialogs' close keys, in tst_sidedialogs).
void TestDiscDialog::clearByKeys()
{
    showForAdding();
    fillDiscForm(u"T"_s, u"C"_s, u"P"_s);
    // The keys work from whichever box holds the focus once the form is filled.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(control<QLineEdit>(discDialog(), Names::titleEdit)->text(), QString());
    QCOMPARE(control<QComboBox>(discDialog(), Names::personBox)->currentText(), QString());
    // The description gives the keys as keyName writes them.
    QCOMPARE(control<SpeedButton>(discDialog(), Names::clearButton)->accessibleDescription(),
             u"Клавиши: "_s + keyName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)));
}

// Lets a data column hold an optional ListKind; an empty one means no editor may open.
Q_DECLARE_METATYPE(std::optional<ListKind>)

void TestDiscDialog::listButtonsByCtrlL_data()
{
    QTest::addColumn<ControlName>("box");
    QTest::addColumn<std::optional<ControlName>>("button");
    QTest::addColumn<std::optional<ListKind>>("list");
    QTest::newRow("type") << Names::typeBox << std::optional(Names::typesListButton)
                          << std::optional<ListKind>(ListKind::Types);
    QTest::newRow("content") << Names::contentBox << std::optional(Names::contentListButton)
                             << std::optional<ListKind>(ListKind::Content);
    QTest::newRow("person") << Names::personBox << std::optional(Names::peopleListButton)
                            << std::optional<ListKind>(ListKind::People);
    // The title box has no list button, so Ctrl+L in it opens nothing.
    QTest::newRow("title: no list")
        << Names::titleEdit << std::optional<ControlName>() << std::optional<ListKind>();
}

// Each list button by Ctrl+L in its own drop-down, and nowhere else.
void TestDiscDialog::listButtonsByCtrlL()
{
    QFETCH(ControlName, box);
    QFETCH(std::optional<ControlName>, button);
    QFETCH(std::optional<ListKind>, list);
    showForAdding();
    if (button) {
        // The description names the field by its drop-down's accessible name.
        const QString field = control<QWidget>(discDialog(), box)->accessibleName();
        QCOMPARE(control<SpeedButton>(discDialog(), *button)->accessibleDescription(),
                 u"Клавиши: Ctrl+L в поле «%1»"_s.arg(field));
    }
    control<QWidget>(discDialog(), box)->setFocus();
    std::optional<ListKind> opened;
    QTimer guard; // whatever opens is seen and closed
    // Every 10 ms: if the list editor is the active modal window, its list is recorded and it is
    // closed, which ends its loop so keyClick returns.
    guard.callOnTimeout([&opened] {
        if (QApplication::activeModalWidget() == listEditor()) {
            opened = listEditor()->currentList();
            QVERIFY(listEditorAdds());
            listEditor()->close();
        }
    });
    guard.start(10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    // For the title row opened stays empty, matching the empty expected list.
    QCOMPARE(opened, list);
}

void TestDiscDialog::calendarPicksByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    // Three Right presses move three days on from the value set below; Enter or Space picks that
    // day.
    QTest::newRow("Enter") << int(Qt::Key_Return) << u"04.02.2026"_s;
    QTest::newRow("Space") << int(Qt::Key_Space) << u"04.02.2026"_s;
    // Ctrl+Page Down moves one year on before Enter picks the day.
    QTest::newRow("Ctrl+Page Down, Enter") << int(Qt::Key_PageDown) << u"04.02.2027"_s;
    // Esc closes the calendar without picking, so the value stays as set.
    QTest::newRow("Esc picks nothing") << int(Qt::Key_Escape) << u"01.02.2026"_s;
}

// Alt+Down opens the calendar at the date the box holds; the arrows choose a
// day; Enter or Space picks it and the focus is back in the box.
void TestDiscDialog::calendarPicksByKeys()
{
    QFETCH(int, key);
    QFETCH(QString, expected);
    showForAdding();
    auto *date = control<DateEdit>(discDialog(), Names::dateEdit);
    date->setValue(u"01.02.2026"_s);
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    QWidget *calendar = QApplication::activePopupWidget();
    QVERIFY(calendar);
    // Waits until the popup has given the focus to its day grid, which then takes the keys.
    QTRY_VERIFY(calendar->focusWidget());
    QWidget *days = calendar->focusWidget();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(days, Qt::Key_Right);
    if (key == Qt::Key_PageDown) {
        QTest::keyClick(days, Qt::Key_PageDown, Qt::ControlModifier);
        QTest::keyClick(days, Qt::Key_Return);
    } else {
        QTest::keyClick(days, Qt::Key(key));
    }
    // Picking or Esc closes the popup.
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(date->value(), expected);
    // The focus is back in the date box, and the dialog is still open.
    QCOMPARE(QApplication::focusWidget(), date);
    QVERIFY(discDialog()->isVisible());
}

void TestDiscDialog::downGoesOnFromTheEntryShown_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterDown");
    // DVD-R is an entry, and DVD-RW is the entry after it.
    QTest::newRow("an entry") << u"DVD-R"_s << u"DVD-RW"_s;
    // A text no entry matches: Down goes to the first entry.
    QTest::newRow("a text of its own") << u"Дискета"_s << u"CD-R"_s;
}

// In an editing dialog the type box shows the disc's type: Down goes on to
// the entry after it, as it does after a text typed in the box.
void TestDiscDialog::downGoesOnFromTheEntryShown()
{
    QFETCH(QString, shown);
    QFETCH(QString, afterDown);
    mainWindow()->appendDisc(DiscEntry{u"T"_s, shown, u"C"_s, u"Анна"_s, {}});
    selectDisc(0);
    // The selected row enables the edit command.
    QVERIFY(control<QAbstractButton>(mainWindow(), Names::editButton)->isEnabled());
    QComboBox *type = control<QComboBox>(discDialog(), Names::typeBox);
    // Runs inside the dialog that the edit command opens modally.
    whenModalShows([&](QWidget *) {
        QCOMPARE(type->currentText(), shown);
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);
        QCOMPARE(type->currentText(), afterDown);
        // Typed, then Down: on from what was typed.
        type->setEditText(u"CD-R"_s);
        QTest::keyClick(type, Qt::Key_Down);
        QCOMPARE(type->currentText(), u"CD-RW"_s);
    });
    clickCommand(mainWindow(), Names::editButton);
}

QTEST_MAIN(TestDiscDialog)
#include "tst_discdialog.moc"
