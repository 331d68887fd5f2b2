/*
 * Drives the disc catalogue's main window by keys, clicks and menus, and checks how its commands,
 * selection, table and two status panels respond. Before each test, init writes a catalogue of
 * three discs, A, B and C, starts a fresh fixture and shows the window, and cleanup drops that
 * fixture again. The fixture's system object keeps each message box request in asked and returns
 * its queued answers in order, so tests can steer confirmations and read what was asked. Modal
 * dialogs and popups block the call that opens them, so tests check them from callbacks that run
 * while they are open. Controls are found by their object names through the Names constants.
 */
#include "AboutBox.h"
#include "CollectionFile.h"
#include "Controls.h"
#include "DataFiles.h"
#include "DiscDialog.h"
#include "DiscList.h"
#include "DiscTable.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "PictureSet.h"
#include "RunWindows.h"
#include "SpeedButton.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Each slot is one test; a slot ending in _data supplies the rows for the slot of the same name
// without that suffix.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void emptyCatalogue();
    void commandStatesFollowSelection_data();
    void commandStatesFollowSelection();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void clearAsksFirst_data();
    void clearAsksFirst();
    void movesKeepTheMovedRowSelected();
    void navigationKeysMoveByRows_data();
    void navigationKeysMoveByRows();
    void pageKeysMoveByAPage();
    void refreshEmptiesSecondPanel_data();
    void refreshEmptiesSecondPanel();
    void countIsNeverCut_data();
    void countIsNeverCut();
    void insertOpensDiscDialogForAdding();
    void doubleClickEditsOnlyOnARow();
    void inPlaceTitleEditing();
    void inPlaceEditingRefusesSeparators();
    void serviceMenuDropsBelowButton();
    void f1ShowsAbout();
    void serviceMenuByKeys();
    void tableMenuByShiftF10();
    void picturesByName();
    void resizeGrowsOnlyTheTable();
    void buttonsNameTheirKeys();
    void deleteLeavesTheKeyboardRow_data();
    void deleteLeavesTheKeyboardRow();
    void addShowsTheNewRow();
    void anotherComputersVersionIsShownKeepingTheCurrentDisc_data();
    void anotherComputersVersionIsShownKeepingTheCurrentDisc();

private:
    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton);
    // Text of the count panel, e.g. "Дисков: 3" for the three discs that init writes.
    QString status() const { return control<QLabel>(mainWindow(), Names::countLabel)->text(); }
    // Made anew in init and reset in cleanup, so no window or file state passes from one test to
    // the next.
    std::unique_ptr<WindowsFixture> m_windows;
};

void TestMainWindow::initTestCase()
{
    // The expected texts and the count format below are Russian, so the locale is set once for the
    // whole run.
    TestSupport::useRussianLocale();
}

void TestMainWindow::init()
{
    m_windows = std::make_unique<WindowsFixture>();
    // Written before start so the window opens on discs A, B and C; fields are split by "|" and
    // lines end with CR LF.
    m_windows->write(DataFiles::kCatalogue, "A|CD-R|c|p|d\r\nB|CD-R|c|p|d\r\nC|CD-R|c|p|d\r\n");
    m_windows->start();
    mainWindow()->show();
    // Key clicks reach only the active window, so each test waits until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
}

void TestMainWindow::cleanup()
{
    m_windows.reset();
}

void TestMainWindow::clickRow(int row, Qt::MouseButton button)
{
    const QRect rect = discTable()->visualRect(discTable()->model()->index(row, 1));
    QTest::mouseClick(discTable()->viewport(), button, {}, rect.center());
}

void TestMainWindow::emptyCatalogue()
{
    // The fixture from init already holds the three-disc file, so it is stopped and replaced by
    // one with nothing written.
    m_windows->stop();
    m_windows = std::make_unique<WindowsFixture>();
    m_windows->start();
    mainWindow()->show();
    QCOMPARE(status(), u"Дисков: 0"_s);
    // Even with no catalogue, starting creates the types and content files.
    QVERIFY(QFile::exists(m_windows->file(DataFiles::kTypes)));
    QVERIFY(QFile::exists(m_windows->file(DataFiles::kContent)));
    // With no row, the row commands and clear are off; add, service, exit and refresh need no row
    // and stay on.
    const QList<QToolButton *> off = {control<SpeedButton>(mainWindow(), Names::editButton),
                                      control<SpeedButton>(mainWindow(), Names::deleteButton),
                                      control<QToolButton>(mainWindow(), Names::moveUpButton),
                                      control<QToolButton>(mainWindow(), Names::moveDownButton),
                                      control<QToolButton>(mainWindow(), Names::clearButton)};
    for (QToolButton *button : off)
        QVERIFY(!button->isEnabled());
    const QList<QToolButton *> on = {control<SpeedButton>(mainWindow(), Names::addButton),
                                     control<SpeedButton>(mainWindow(), Names::serviceButton),
                                     control<SpeedButton>(mainWindow(), Names::exitButton),
                                     control<QToolButton>(mainWindow(), Names::refreshButton)};
    for (QToolButton *button : on)
        QVERIFY(button->isEnabled());
}

void TestMainWindow::commandStatesFollowSelection_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("rowCommands");

    QTest::newRow("no row") << -1 << false;
    QTest::newRow("first row") << 0 << true; // move up is enabled and does nothing
    QTest::newRow("last row") << 2 << true;  // move down likewise
}

void TestMainWindow::commandStatesFollowSelection()
{
    QFETCH(int, row);
    QFETCH(bool, rowCommands);

    // Row -1 leaves the table as it opened, with nothing selected.
    if (row >= 0)
        clickRow(row);
    QCOMPARE(selectedDisc(), row);
    for (QAction *item : {control<QAction>(mainWindow(), Names::editAction),
                          control<QAction>(mainWindow(), Names::deleteAction),
                          control<QAction>(mainWindow(), Names::moveUpAction),
                          control<QAction>(mainWindow(), Names::moveDownAction)})
        QCOMPARE(item->isEnabled(), rowCommands);
    QCOMPARE(control<SpeedButton>(mainWindow(), Names::editButton)->isEnabled(), rowCommands);
    QCOMPARE(control<SpeedButton>(mainWindow(), Names::deleteButton)->isEnabled(), rowCommands);
    QCOMPARE(control<QToolButton>(mainWindow(), Names::moveUpButton)->isEnabled(), rowCommands);
    QCOMPARE(control<QToolButton>(mainWindow(), Names::moveDownButton)->isEnabled(), rowCommands);
    QVERIFY(control<QToolButton>(mainWindow(), Names::clearButton)->isEnabled());

    // On the first and the last row the move does nothing.
    QTest::keyClick(discTable(), row == 0 ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
    // Rows 0 and 2 read "AC" only if neither edge row changed, so one comparison checks both ends.
    QCOMPARE(shownDiscs().value(0, 0).toString() + shownDiscs().value(2, 0).toString(), u"AC"_s);
    QCOMPARE(selectedDisc(), row);
}

void TestMainWindow::deleteAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<int>("selectedAfter");

    // Yes removes B, leaving 2 rows and no selection; No keeps 3 rows with B still selected at row
    // 1.
    QTest::newRow("yes") << QMessageBox::Yes << 2 << -1;
    QTest::newRow("no") << QMessageBox::No << 3 << 1;
}

void TestMainWindow::deleteAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, rowsAfter);
    QFETCH(int, selectedAfter);

    clickRow(1);
    QVERIFY(control<QAction>(mainWindow(), Names::deleteAction)->isEnabled());
    // The queued answer is what the next message box returns.
    m_windows->system.answers = {answer};
    QTest::keyClick(discTable(), Qt::Key_Delete);

    // Exactly one question is asked, quoting B's title, with Yes as the default button.
    QCOMPARE(m_windows->system.asked.size(), 1);
    const MessageRequest asked = m_windows->system.asked.first();
    QCOMPARE(asked.text, u"Вы действительно хотите удалить \"B\"?"_s);
    QCOMPARE(asked.caption, u"Подтверждение"_s);
    QCOMPARE(asked.icon, QMessageBox::Information);
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(asked.defaultButton, QMessageBox::Yes);
    QCOMPARE(shownDiscs().count(), rowsAfter);
    QCOMPARE(selectedDisc(), selectedAfter);
    QCOMPARE(status(), u"Дисков: %1"_s.arg(rowsAfter));
    // A selection remains only when the row survives, so a deleted row leaves none behind.
    QCOMPARE(discTable()->selectionModel()->hasSelection(), selectedAfter >= 0);
}

void TestMainWindow::clearAsksFirst_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("button") << false;
    QTest::newRow("Ctrl+Shift+Delete") << true;
}

// "Очистить", by its button or its keys, asks first; with nothing to clear it
// is disabled, and its keys ask nothing either.
void TestMainWindow::clearAsksFirst()
{
    QFETCH(bool, byKeys);
    // Both calls below take the same route for the current data row, button or keys.
    const auto clear = [byKeys] {
        if (byKeys)
            QTest::keyClick(discTable(), Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        else
            control<QToolButton>(mainWindow(), Names::clearButton)->click();
    };
    QVERIFY(control<QToolButton>(mainWindow(), Names::clearButton)->isEnabled());
    // The first clear gets No and keeps all 3 rows; the second gets Yes and empties the table.
    m_windows->system.answers = {QMessageBox::No, QMessageBox::Yes};
    clear();
    QCOMPARE(shownDiscs().count(), 3);
    clear();
    QCOMPARE(m_windows->system.texts(),
             QStringList(2, u"Вы действительно хотите очистить все данные?"_s));
    QCOMPARE(shownDiscs().count(), 0);
    QCOMPARE(status(), u"Дисков: 0"_s);
    QVERIFY(!control<QToolButton>(mainWindow(), Names::clearButton)->isEnabled());
    // With nothing left the button is off, and the keys must not ask again, so the count of
    // questions stays 2.
    clear();
    QCOMPARE(m_windows->system.asked.size(), 2);
}

void TestMainWindow::movesKeepTheMovedRowSelected()
{
    // A marker in the file-state panel: a refresh empties that panel, so the marker shows whether
    // a move refreshed.
    control<QLabel>(mainWindow(), Names::fileStateLabel)->setText(u"x"_s);
    clickRow(2);
    QVERIFY(control<QAction>(mainWindow(), Names::moveUpAction)
                ->isEnabled()); // a disabled item's shortcut does nothing
    // Ctrl+Up on C at row 2 moves it to row 1, and the selected disc, the current index and the
    // selected rows all follow it.
    QTest::keyClick(discTable(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(shownDiscs().value(1, 0), u"C");
    QCOMPARE(selectedDisc(), 1);
    QCOMPARE(discTable()->currentIndex().row(), 1);
    QCOMPARE(discTable()->selectionModel()->selectedRows().constFirst().row(), 1);

    QVERIFY(control<QToolButton>(mainWindow(), Names::moveDownButton)->isEnabled());
    control<QToolButton>(mainWindow(), Names::moveDownButton)->click(); // back down
    QCOMPARE(shownDiscs().value(2, 0), u"C");
    QCOMPARE(selectedDisc(), 2);
    QCOMPARE(control<QLabel>(mainWindow(), Names::fileStateLabel)->text(),
             u"x"_s); // moves do not refresh
    QCOMPARE(status(), u"Дисков: 3"_s);
}

void TestMainWindow::navigationKeysMoveByRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("selected"); // before the keys; -1 for none
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("expected");

    using K = QList<QKeyCombination>;
    const QKeyCombination ctrlHome(Qt::ControlModifier, Qt::Key_Home);
    const QKeyCombination ctrlEnd(Qt::ControlModifier, Qt::Key_End);
    // With nothing selected, every step key but End lands on row 0; End lands on the last row, 2.
    QTest::newRow("first Down at start") << 3 << -1 << K{Qt::Key_Down} << 0;
    QTest::newRow("first Up at start") << 3 << -1 << K{Qt::Key_Up} << 0;
    QTest::newRow("first Home at start") << 3 << -1 << K{Qt::Key_Home} << 0;
    QTest::newRow("first Page Down at start") << 3 << -1 << K{Qt::Key_PageDown} << 0;
    QTest::newRow("first Page Up at start") << 3 << -1 << K{Qt::Key_PageUp} << 0;
    QTest::newRow("first End at start") << 3 << -1 << K{Qt::Key_End} << 2;
    QTest::newRow("Down twice") << 3 << -1 << K{Qt::Key_Down, Qt::Key_Down} << 1;
    QTest::newRow("Down at the last row") << 3 << 2 << K{Qt::Key_Down} << 2;
    QTest::newRow("Up at the first row") << 3 << 0 << K{Qt::Key_Up} << 0;
    QTest::newRow("Home") << 3 << 2 << K{Qt::Key_Home} << 0;
    QTest::newRow("End") << 3 << 0 << K{Qt::Key_End} << 2;
    QTest::newRow("Ctrl+Home") << 3 << 2 << K{ctrlHome} << 0;
    QTest::newRow("Ctrl+End") << 3 << 0 << K{ctrlEnd} << 2;
    QTest::newRow("Left and Right keep the row")
        << 3 << 1 << K{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 1;
    QTest::newRow("Right with no row selects nothing") << 3 << -1 << K{Qt::Key_Right} << -1;
    // Ctrl+Down on row 0 moves A down, and the selection follows it to row 1.
    QTest::newRow("Ctrl+Down is the move, not a step")
        << 3 << 0 << K{QKeyCombination(Qt::ControlModifier, Qt::Key_Down)} << 1;
}

void TestMainWindow::navigationKeysMoveByRows()
{
    QFETCH(int, rows);
    QFETCH(int, selected);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, expected);

    DiscList *discs = &shownDiscs();
    // Tops the catalogue up with rows R3, R4 and so on to the asked count; for 3 rows it adds
    // none.
    for (int row = discs->count(); row < rows; ++row)
        mainWindow()->appendDisc(DiscEntry{u"R%1"_s.arg(row), u"t"_s, u"c"_s, u"p"_s, u"d"_s});
    selectDisc(selected);
    // The move commands follow the selection at once.
    QCOMPARE(control<QAction>(mainWindow(), Names::moveUpAction)->isEnabled(), selected >= 0);
    // The table needs the focus for the key clicks to reach its navigation and shortcuts.
    discTable()->setFocus();
    for (const QKeyCombination key : std::as_const(keys))
        QTest::keyClick(discTable(), key.key(), key.keyboardModifiers());

    // Delete and F2 then act on the row the table selected.
    QCOMPARE(selectedDisc(), expected);
}

void TestMainWindow::pageKeysMoveByAPage()
{
    DiscList *discs = &shownDiscs();
    // 100 rows make the table longer than a page, so the page keys cannot just hit an end.
    for (int row = discs->count(); row < 100; ++row)
        mainWindow()->appendDisc(DiscEntry{u"R%1"_s.arg(row), u"t"_s, u"c"_s, u"p"_s, u"d"_s});
    // Rows per page is the viewport height over one row's height, e.g. 200 pixels over 20 gives
    // 10.
    const int page = discTable()->viewport()->height() / discTable()->rowHeight(0);
    QVERIFY(page > 2);
    discTable()->setFocus();
    QTest::keyClick(discTable(), Qt::Key_PageDown); // no row yet: the first
    QCOMPARE(selectedDisc(), 0);
    QTest::keyClick(discTable(), Qt::Key_PageDown);
    const int down = selectedDisc();
    // From row 0, Page Down may land from page - 2 to page, e.g. 8 to 10 for a page of 10,
    // allowing for a partly shown row.
    QVERIFY2(down >= page - 2 && down <= page, qPrintable(QString::number(down)));
    QTest::keyClick(discTable(), Qt::Key_End);
    QTest::keyClick(discTable(), Qt::Key_PageUp);
    const int up = selectedDisc();
    // From row 99, Page Up may land from 99 - page to 101 - page, e.g. 89 to 91 for a page of 10.
    QVERIFY2(up >= 99 - page && up <= 101 - page, qPrintable(QString::number(up)));
}

void TestMainWindow::countIsNeverCut_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("3") << 3;
    QTest::newRow("12 345") << 12345;
    // Up to a million discs, so the number in the count panel grows to seven digits.
    QTest::newRow("a million") << 1000000;
}

void TestMainWindow::countIsNeverCut()
{
    QFETCH(int, count);
    QString lines;
    for (int i = 0; i < count; ++i)
        lines += u"d|t|c|p|1\r\n"_s;
    // The lines are read straight into the shown list, then refreshView redraws the table and
    // panels.
    CollectionFile::readText(lines, shownDiscs());
    mainWindow()->refreshView();
    // Processing events lets the panel take its new size before it is measured.
    QCoreApplication::processEvents();
    const QString text = u"Дисков: "_s + QString::number(count);
    QCOMPARE(control<QLabel>(mainWindow(), Names::countLabel)->text(), text);
    const QLabel *panel = control<QLabel>(mainWindow(), Names::countLabel);
    // needed is the text's width plus the left and right margins; it decides whether the 75-pixel
    // check below applies.
    const int needed = panel->fontMetrics().horizontalAdvance(text) +
                       panel->contentsMargins().left() + panel->contentsMargins().right();
    QVERIFY2(panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(text),
             qPrintable(u"%1 < %2"_s.arg(panel->width()).arg(needed)));
    // A count that fits keeps the panel at exactly 75 pixels, so the panel grows only for counts
    // that need it.
    if (needed <= 75)
        QCOMPARE(panel->width(), 75);
}

void TestMainWindow::refreshEmptiesSecondPanel_data()
{
    QTest::addColumn<int>("by"); // 0 the button, 1 the table's menu, 2 F5
    QTest::newRow("button") << 0;
    QTest::newRow("table menu") << 1;
    QTest::newRow("F5") << 2;
}

// "Обновить", however given, empties the second panel and keeps the row.
void TestMainWindow::refreshEmptiesSecondPanel()
{
    QFETCH(int, by);
    // Row 0 is selected first so the test can see that the refresh keeps it.
    clickRow(0);
    // The marker must be gone after the refresh, whichever route gave it.
    control<QLabel>(mainWindow(), Names::fileStateLabel)->setText(u"x"_s);
    if (by == 0)
        clickCommand(mainWindow(), Names::refreshButton);
    else if (by == 1)
        chooseCommand(mainWindow(), Names::refreshAction);
    else
        QTest::keyClick(discTable(), Qt::Key_F5);
    QCOMPARE(control<QLabel>(mainWindow(), Names::fileStateLabel)->text(), QString());
    QCOMPARE(selectedDisc(), 0);
    QCOMPARE(shownDiscs().count(), 3);
}

void TestMainWindow::anotherComputersVersionIsShownKeepingTheCurrentDisc_data()
{
    QTest::addColumn<bool>("byRefresh"); // else the folder's watch notices
    QTest::newRow("on Обновить") << true;
    QTest::newRow("noticed by itself") << false;
}

void TestMainWindow::anotherComputersVersionIsShownKeepingTheCurrentDisc()
{
    QFETCH(bool, byRefresh);
    clickRow(2); // C
    // N is added here before the other file arrives, so the merge must keep this computer's disc
    // too.
    mainWindow()->appendDisc({u"N"_s, u"DVD"_s, {}, {}, {}});
    // The other computer added Z first and lent B, and its file arrived.
    m_windows->write(DataFiles::kCatalogue,
                     "Z|CD-R|c|p|d\r\nA|CD-R|c|p|d\r\nB|CD-R|c|Bob|d\r\nC|CD-R|c|p|d\r\n");
    const QLabel *said = control<QLabel>(mainWindow(), Names::fileStateLabel);
    if (byRefresh)
        control<QToolButton>(mainWindow(), Names::refreshButton)->click();
    else
        QTRY_VERIFY_WITH_TIMEOUT(!said->text().isEmpty(), 20000);
    // Z counts as the added disc and B, whose fourth field differs, as the changed one.
    QCOMPARE(said->text(), u"Каталог изменён на другом компьютере: добавлен 1 диск, изменён 1."_s);
    // Z, A, B and C from the file plus N from this computer make 5 rows.
    QCOMPARE(discTable()->model()->rowCount(), 5);
    // C, one row further down
    QCOMPARE(discTable()->selectionModel()->selectedRows().constFirst().row(), 3);
    QCOMPARE(status(), u"Дисков: 5"_s);
    // Written at once: the other computer gets this one's disc too.
    QCOMPARE(m_windows->read(DataFiles::kCatalogue),
             "Z|CD-R|c|p|d\r\nA|CD-R|c|p|d\r\nB|CD-R|c|Bob|d\r\nC|CD-R|c|p|d\r\n"
             "N|DVD|||\r\n"_ba);
}

void TestMainWindow::insertOpensDiscDialogForAdding()
{
    // whenModalShows runs the check while the dialog is open; shown proves the check ran at all.
    bool shown = false;
    whenModalShows([&shown](QWidget *modal) {
        shown = true;
        QCOMPARE(modal, discDialog());
        QCOMPARE(discDialog()->windowTitle(), u"Добавление диска"_s);
        QCOMPARE(control<SpeedButton>(discDialog(), Names::confirmButton)->text(), u"Добавить"_s);
        QCOMPARE(control<SpeedButton>(discDialog(), Names::confirmButton)->picture(),
                 CommandPicture::Plus);
    });
    // Insert on the table must open the disc dialog in its add form, with the Plus picture on its
    // confirm button.
    QTest::keyClick(discTable(), Qt::Key_Insert);
    QVERIFY(shown);
}

void TestMainWindow::doubleClickEditsOnlyOnARow()
{
    QWidget *viewport = discTable()->viewport();
    const QModelIndex row1 = discTable()->model()->index(1, 2);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, discTable()->visualRect(row1).center());
    bool shown = false;
    whenModalShows([&shown](QWidget *modal) {
        shown = true;
        QCOMPARE(modal, discDialog());
        QCOMPARE(discDialog()->windowTitle(), u"Редактирование диска"_s);
        QCOMPARE(control<QLineEdit>(discDialog(), Names::titleEdit)->text(), u"B"_s);
    });
    // Row B's cell in column 2 was clicked first, so the double click opens the dialog for
    // editing, filled with B's title.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, discTable()->visualRect(row1).center());
    QVERIFY(shown);

    // Below the rows the first click selects nothing, so the edit does nothing.
    const QPoint below(20, viewport->height() - 5);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
    QCOMPARE(selectedDisc(), -1);
    // No dialog is expected here, so instead of whenModalShows a timer closes any modal that
    // opens, and the test fails rather than hangs.
    QTimer guard;
    bool opened = false;
    guard.callOnTimeout([&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    // Every 20 ms the timer looks for an open modal.
    guard.start(20);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, below);
    QCoreApplication::processEvents(); // a dialog opened by a queued command would show now
    QVERIFY(!opened);
    QVERIFY(!discDialog()->isVisible());
}

void TestMainWindow::inPlaceTitleEditing()
{
    // The marker must survive the in-place edit, which does not refresh.
    control<QLabel>(mainWindow(), Names::fileStateLabel)->setText(u"x"_s);
    clickRow(1);
    QTest::keyClick(discTable(), Qt::Key_F2);
    // F2 opens an in-place editor, which takes the focus.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    // The spaces at both ends are kept as typed.
    QTest::keyClicks(editor, u" New "_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(shownDiscs().value(1, 0), u" New "); // the delegate commits queued
    QCOMPARE(selectedDisc(), 1);
    QCOMPARE(control<QLabel>(mainWindow(), Names::fileStateLabel)->text(), u"x"_s);

    // A second edit is cleared and then cancelled with Escape; the title must stay " New ".
    QTest::keyClick(discTable(), Qt::Key_F2);
    // QPointer turns null if the editor is deleted on closing, so the wait below accepts either
    // end.
    QPointer<QLineEdit> cancelled = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(cancelled);
    cancelled->clear();
    QTest::keyClick(cancelled, Qt::Key_Escape);
    QTRY_VERIFY(!cancelled || !cancelled->isVisible());
    QCOMPARE(shownDiscs().value(1, 0), u" New ");

    // Other columns cannot be edited in place.
    QVERIFY(!discTable()->model()->setData(discTable()->model()->index(1, 3), u"x"_s));
}

// "|" and line breaks are refused as they are typed or pasted, with the disc
// dialog's message; the edit goes on behind it with everything else typed.
void TestMainWindow::inPlaceEditingRefusesSeparators()
{
    // F2 on row 0 opens its title editor.
    clickRow(0);
    QTest::keyClick(discTable(), Qt::Key_F2);
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // The real box takes the focus for a moment, as the user's does.
    m_windows->system.onShow = [](const MessageRequest &) {
        QWidget box;
        box.show();
        box.activateWindow();
        QApplication::processEvents();
    };
    editor->selectAll();
    // Typing "x|y" keeps x and y, drops the bar and raises one refusal.
    QTest::keyClicks(editor, u"x|y"_s);
    QCOMPARE(editor->text(), u"xy"_s);
    // The refusal is waited for, as it comes after the typing.
    QTRY_COMPARE(m_windows->system.asked.size(), 1);
    const QString refusal = u"Поле «Название диска» содержит символ «|» или перевод строки. "
                            u"Их нельзя сохранить в каталоге: удалите их."_s;
    QCOMPARE(m_windows->system.asked.first().text, refusal);
    QCOMPARE(m_windows->system.asked.first().caption, u"Lendora"_s);
    QVERIFY(editor && editor->isVisible()); // still editing
    // A pasted line break is refused the same way: the text stays "xy" and a second identical
    // refusal is recorded.
    QApplication::clipboard()->setText(u"1\n2"_s);
    editor->paste();
    QCOMPARE(editor->text(), u"xy"_s);
    QTRY_COMPARE(m_windows->system.texts(), QStringList(2, refusal));
    QVERIFY(editor && editor->isVisible());
    // The keys go back to the edit, and the table shows only what the
    // catalogue holds.
    QTRY_COMPARE(QApplication::focusWidget(), editor.data());
    QCOMPARE(shownDiscs().value(0, 0).toString(),
             discTable()->model()->index(0, 0).data().toString());
    // The same editor takes more typing after both refusals, and Return commits "xyz".
    QTest::keyClicks(QApplication::focusWidget(), u"z"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(shownDiscs().value(0, 0), u"xyz");
    QCOMPARE(discTable()->model()->index(0, 0).data().toString(), u"xyz"_s);
}

void TestMainWindow::serviceMenuDropsBelowButton()
{
#ifdef Q_OS_WIN
    QSKIP("Wine's offscreen screen has no Tahoma: the wider menu is kept on the small screen");
#endif
    mainWindow()->move(0, 0); // room for the menu on the small offscreen screen
    QPoint shownAt;
    // Runs once the press has opened the menu: it records where the popup sits and closes it so
    // the press returns.
    QTimer::singleShot(0, mainWindow(), [&shownAt] {
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup == control<QMenu>(mainWindow(), Names::serviceMenu));
        shownAt = popup->pos();
        popup->close();
    });
    QTest::mousePress(control<SpeedButton>(mainWindow(), Names::serviceButton), Qt::LeftButton);
    // The click ends as a hand's does: no button is left held for what follows.
    QTest::mouseRelease(control<SpeedButton>(mainWindow(), Names::serviceButton), Qt::LeftButton);
    const SpeedButton *button = control<SpeedButton>(mainWindow(), Names::serviceButton);
    // The menu's top left is one pixel below the button's bottom edge, at the button's left.
    QCOMPARE(shownAt, button->mapToGlobal(QPoint(0, button->height() + 1)));

    // Menu order: the three list editors, notifications, a separator, the site item and About.
    const QList<QAction *> items = control<QMenu>(mainWindow(), Names::serviceMenu)->actions();
    QCOMPARE(items, (QList<QAction *>{
                        control<QAction>(mainWindow(), Names::peopleListAction),
                        control<QAction>(mainWindow(), Names::contentListAction),
                        control<QAction>(mainWindow(), Names::typesListAction),
                        control<QAction>(mainWindow(), Names::notificationsAction),
                        control<QAction>(mainWindow(), Names::serviceMenuSeparatorBeforeSite),
                        control<QAction>(mainWindow(), Names::developerSiteAction),
                        control<QAction>(mainWindow(), Names::aboutAction)}));
    QCOMPARE(control<QAction>(mainWindow(), Names::aboutAction)->shortcut(),
             QKeySequence(Qt::Key_F1));

    bool shown = false;
    whenModalShows([&shown](QWidget *modal) {
        shown = true;
        QCOMPARE(modal, listEditor());
        QCOMPARE(listEditor()->currentList(), ListKind::Types);
    });
    // Triggering the types item opens the list editor on the types list.
    control<QAction>(mainWindow(), Names::typesListAction)->trigger();
    QVERIFY(shown);
}

void TestMainWindow::f1ShowsAbout()
{
    bool shown = false;
    whenModalShows([&shown](QWidget *modal) {
        shown = true;
        QCOMPARE(modal, aboutBox());
    });
    // F1 pressed on the table opens the About box.
    QTest::keyClick(discTable(), Qt::Key_F1);
    QVERIFY(shown);
}

// F10 from the table drops the "Сервис" menu down with its first item
// chosen; arrows and Enter pick.
void TestMainWindow::serviceMenuByKeys()
{
    // The F10 hint is both the tool tip and the accessible description.
    QCOMPARE(control<SpeedButton>(mainWindow(), Names::serviceButton)->toolTip(),
             u"Клавиши: F10"_s);
    QCOMPARE(control<SpeedButton>(mainWindow(), Names::serviceButton)->accessibleDescription(),
             u"Клавиши: F10"_s);
    mainWindow()->move(0, 0); // room for the menu on the small offscreen screen
    bool dropped = false;
    bool opened = false;
    // Runs once F10 has opened the menu; dropped records whether the popup is the service menu.
    QTimer::singleShot(0, mainWindow(), [&] {
        QMenu *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        dropped = popup == control<QMenu>(mainWindow(), Names::serviceMenu);
        if (!popup)
            return;
        // Opened by keys, the menu has its first item chosen for a screen reader.
        QTRY_COMPARE(popup->activeAction(),
                     control<QAction>(mainWindow(), Names::peopleListAction));
        // Two Downs from the first item reach the third, the types list.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        whenModalShows([&opened](QWidget *modal) {
            opened = modal == listEditor() && listEditor()->currentList() == ListKind::Types;
        });
        QTest::keyClick(popup, Qt::Key_Return); // "Список типов диска..."
    });
    QTest::keyClick(discTable(), Qt::Key_F10);
    // Both flags are needed: the menu dropped, and Enter then opened the types list editor.
    QVERIFY(dropped);
    QVERIFY(opened);
}

// Shift+F10 opens the table's menu at the current row, as the Menu key does;
// its items then work by keys.
void TestMainWindow::tableMenuByShiftF10()
{
#ifdef Q_OS_WIN
    QSKIP("Windows itself turns Shift+F10 into a menu request");
#endif
    // The table's description tells screen-reader users about Shift+F10.
    QVERIFY(discTable()->accessibleDescription().contains(u"Shift+F10"_s));
    discTable()->setFocus();
    QTest::keyClick(discTable(), Qt::Key_Down);                           // the first row
    QTest::keyClick(discTable(), Qt::Key_Down);                           // the second
    QVERIFY(control<QAction>(mainWindow(), Names::moveUpAction)->isEnabled()); // the next tick
    QTest::keyClick(discTable(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), control<QMenu>(mainWindow(), Names::tableMenu));
    const QRect row = discTable()->visualRect(discTable()->model()->index(1, 0));
    // The menu opens within two row heights, vertically, of the second row's centre.
    QVERIFY(qAbs(control<QMenu>(mainWindow(), Names::tableMenu)->y() -
                 discTable()->viewport()->mapToGlobal(row.center()).y()) < row.height() * 2);
    // The first item chosen as it opens, Down to "Переместить вверх" (add,
    // edit, delete, move up) and Enter.
    QTRY_COMPARE(control<QMenu>(mainWindow(), Names::tableMenu)->activeAction(),
                 control<QAction>(mainWindow(), Names::addAction));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(control<QMenu>(mainWindow(), Names::tableMenu), Qt::Key_Down);
    QCOMPARE(control<QMenu>(mainWindow(), Names::tableMenu)->activeAction(),
             control<QAction>(mainWindow(), Names::moveUpAction));
    QTest::keyClick(control<QMenu>(mainWindow(), Names::tableMenu), Qt::Key_Return);
    // Moving row 1, B, up puts B first.
    QTRY_COMPARE(shownDiscs().value(0, 0).toString(), u"B"_s);
}

// Every command shows a picture; a button and the menu item of one command
// show the same one, and no other two controls share one; separators show
// none.
void TestMainWindow::picturesByName()
{
    // Buttons paired with the menu item of the same command; only these pairs may share a picture.
    const std::pair<ControlName, ControlName> oneCommand[] = {
        {Names::addButton, Names::addAction},
        {Names::editButton, Names::editAction},
        {Names::deleteButton, Names::deleteAction},
        {Names::moveUpButton, Names::moveUpAction},
        {Names::moveDownButton, Names::moveDownAction},
        {Names::refreshButton, Names::refreshAction}};
    QMap<int, QStringList> byPicture; // the named controls that show each picture
    for (QObject *object : mainWindow()->findChildren<QObject *>()) {
        const auto *action = qobject_cast<QAction *>(object);
        // Skips unnamed objects, names starting "qt_", objects not belonging to the window, and
        // anything that is neither an action nor a button.
        if (object->objectName().isEmpty() || object->objectName().startsWith(u"qt_"_s) ||
            !TestSupport::belongsTo(object, mainWindow()) ||
            !(action || qobject_cast<QAbstractButton *>(object)))
            continue;
        const QVariant icon = object->property("icon");
        if (action && action->isSeparator()) {
            QVERIFY2(icon.value<QIcon>().isNull(), qPrintable(object->objectName()));
            continue;
        }
        const QVariant picture = object->property("picture");
        QVERIFY2(picture.isValid() && !icon.value<QIcon>().isNull(),
                 qPrintable(object->objectName()));
        // Groups control names by the number of the picture they show.
        byPicture[int(picture.value<CommandPicture>())].append(object->objectName());
    }
    QCOMPARE(byPicture.size(), 15); // the panel's five, the tool bar's four, the service menu's six
    for (const QStringList &shown : std::as_const(byPicture)) {
        // A picture shown once needs no check; one shown by more controls must be exactly one pair
        // from oneCommand.
        if (shown.size() == 1)
            continue;
        const bool isOneCommand = std::any_of(
            std::begin(oneCommand), std::end(oneCommand), [&shown](const auto &command) {
                // Sets make the check blind to the order the controls were found in.
                return QSet<QString>(shown.begin(), shown.end()) ==
                       QSet<QString>{command.first.text(), command.second.text()};
            });
        QVERIFY2(isOneCommand, qPrintable(shown.join(u", "_s)));
    }
    for (const auto &[button, item] : oneCommand)
        QCOMPARE(control<QObject>(mainWindow(), button)->property("picture"),
                 control<QAction>(mainWindow(), item)->property("picture"));
    for (QAction *separator :
         {control<QAction>(mainWindow(), Names::toolBarSeparatorBeforeClear),
          control<QAction>(mainWindow(), Names::toolBarSeparatorBeforeRefresh),
          control<QAction>(mainWindow(), Names::tableMenuSeparatorBeforeMoves),
          control<QAction>(mainWindow(), Names::tableMenuSeparatorBeforeRefresh),
          control<QAction>(mainWindow(), Names::serviceMenuSeparatorBeforeSite)})
        QVERIFY(separator->isSeparator() && separator->icon().isNull());
    // The tool bar's buttons are named by their hints; their tool tips add the keys.
    const std::pair<ControlName, const char *> hints[] = {
        {Names::moveUpButton, "Переместить вверх"},
        {Names::moveDownButton, "Переместить вниз"},
        {Names::clearButton, "Очистить"},
        {Names::refreshButton, "Обновить"}};
    // E.g. the clear button's accessible name is "Очистить" and its tool tip begins "Очистить (".
    for (const auto &[name, hint] : hints) {
        QToolButton *button = control<QToolButton>(mainWindow(), name);
        QCOMPARE(button->accessibleName(), QString::fromUtf8(hint));
        QVERIFY2(button->toolTip().startsWith(QString::fromUtf8(hint) + u" ("_s), name.latin1());
    }

    // The columns' headers, and every row shows the disc picture, also after
    // adding and moving.
    const QAbstractItemModel *table = discTable()->model();
    const QStringList headers{u"Название диска"_s, u"Тип"_s, u"Содержимое"_s, u"Кому отдан"_s,
                              u"Когда отдан"_s};
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(table->headerData(column, Qt::Horizontal).toString(), headers[column]);
    // D is added at row 3, clicked and moved up to row 2, so the pictures are checked after both
    // an add and a move.
    mainWindow()->appendDisc(DiscEntry{u"D"_s, u"DVD-R"_s, {}, {}, {}});
    clickRow(3);
    clickCommand(mainWindow(), Names::moveUpButton);
    const RowPictures rowPictures;
    const QImage disc = rowPictures.icon(RowPicture::Disc).pixmap(16, 16).toImage();
    // The disc and edited-disc pictures must differ, or the comparison below could not tell them
    // apart.
    QVERIFY(disc != rowPictures.icon(RowPicture::EditedDisc).pixmap(16, 16).toImage());
    for (int row = 0; row < 4; ++row) {
        const QVariant shown = discTable()->model()->index(row, 0).data(Qt::DecorationRole);
        QCOMPARE(shown.value<QIcon>().pixmap(16, 16).toImage(), disc);
        // Only column 0 shows a picture.
        QVERIFY(!discTable()->model()->index(row, 1).data(Qt::DecorationRole).isValid());
    }
}

void TestMainWindow::resizeGrowsOnlyTheTable()
{
#ifdef Q_OS_WIN
    QSKIP("Wine's offscreen screen has no Tahoma: the wider buttons do not fit the design width");
#endif
    // Distance from the command panel's right edge to the control's right edge.
    auto rightGap = [](QWidget *w) {
        return control<QFrame>(mainWindow(), Names::commandPanel)->width() - w->geometry().right();
    };
    const int serviceGap = rightGap(control<SpeedButton>(mainWindow(), Names::serviceButton));
    const int quitGap = rightGap(control<SpeedButton>(mainWindow(), Names::exitButton));
    const int addLeft = control<SpeedButton>(mainWindow(), Names::addButton)->x();
    const int tableHeight = discTable()->height();
    QList<int> columnWidths;
    for (int column = 0; column < discTable()->model()->columnCount(); ++column)
        columnWidths.append(discTable()->horizontalHeader()->sectionSize(column));
    // Space between the tool bar's bottom and the central widget's bottom.
    const int toolBarGap = mainWindow()->centralWidget()->height() -
                           control<QToolBar>(mainWindow(), Names::toolBar)->geometry().bottom();

    mainWindow()->resize(mainWindow()->width() + 200, mainWindow()->height() + 100);
    // The table takes all 100 extra pixels of height; it is waited for because the layout settles
    // after the resize.
    QTRY_COMPARE(discTable()->height(), tableHeight + 100);
    // The right-hand buttons keep their distance from the panel's right edge, and add keeps its
    // left position.
    QCOMPARE(rightGap(control<SpeedButton>(mainWindow(), Names::serviceButton)), serviceGap);
    QCOMPARE(rightGap(control<SpeedButton>(mainWindow(), Names::exitButton)), quitGap);
    QCOMPARE(control<SpeedButton>(mainWindow(), Names::addButton)->x(), addLeft);
    // The command panel stays 33 pixels high whatever the window's height.
    QCOMPARE(control<QFrame>(mainWindow(), Names::commandPanel)->height(), 33);
    QCOMPARE(mainWindow()->centralWidget()->height() -
                 control<QToolBar>(mainWindow(), Names::toolBar)->geometry().bottom(),
             toolBarGap);

    // The columns keep their widths: the table only shows more.
    for (int column = 0; column < columnWidths.size(); ++column)
        QCOMPARE(discTable()->horizontalHeader()->sectionSize(column), columnWidths[column]);
}

// Each button names its keys (clear and refresh by keys are with their
// commands' tests).
void TestMainWindow::buttonsNameTheirKeys()
{
    const std::pair<ControlName, const char *> named[] = {{Names::addButton, "Ins"},
                                                          {Names::editButton, "Ctrl+E"},
                                                          {Names::deleteButton, "Del"},
                                                          {Names::serviceButton, "F10"},
                                                          {Names::exitButton, "Alt+F4"},
                                                          {Names::moveUpButton, "Ctrl+Up"},
                                                          {Names::moveDownButton, "Ctrl+Down"},
                                                          {Names::clearButton, "Ctrl+Shift+Del"},
                                                          {Names::refreshButton, "F5"}};
    // E.g. the add button's description is "Клавиши: Ins".
    for (const auto &[button, keys] : named)
        QCOMPARE(control<QToolButton>(mainWindow(), button)->accessibleDescription(),
                 u"Клавиши: "_s + QString::fromLatin1(keys));
}

void TestMainWindow::deleteLeavesTheKeyboardRow_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("reached");
    // Rows A, B, C, D, E.
    QTest::newRow("middle, Down") << 2 << int(Qt::Key_Down) << u"D"_s;
    QTest::newRow("middle, Up") << 2 << int(Qt::Key_Up) << u"B"_s;
    QTest::newRow("first, Down") << 0 << int(Qt::Key_Down) << u"B"_s;
    QTest::newRow("first, Up") << 0 << int(Qt::Key_Up) << u"B"_s;
    QTest::newRow("last, Down") << 4 << int(Qt::Key_Down) << u"D"_s;
    QTest::newRow("last, Up") << 4 << int(Qt::Key_Up) << u"D"_s;
}

// A delete leaves no row selected; the keyboard goes on from where the
// deleted row was, not from the top.
void TestMainWindow::deleteLeavesTheKeyboardRow()
{
    QFETCH(int, deleted);
    QFETCH(int, key);
    QFETCH(QString, reached);
    mainWindow()->appendDisc(DiscEntry{u"D"_s, u"t"_s, u"c"_s, u"p"_s, u"d"_s});
    mainWindow()->appendDisc(DiscEntry{u"E"_s, u"t"_s, u"c"_s, u"p"_s, u"d"_s});
    discTable()->setFocus();
    // Home, then Down once per deleted index, puts the selection on the row to delete.
    QTest::keyClick(discTable(), Qt::Key_Home);
    for (int row = 0; row < deleted; ++row)
        QTest::keyClick(discTable(), Qt::Key_Down);
    QVERIFY(control<QAction>(mainWindow(), Names::deleteAction)->isEnabled());
    // Yes confirms the delete.
    m_windows->system.answers = {QMessageBox::Yes};
    QTest::keyClick(discTable(), Qt::Key_Delete);
    QCOMPARE(shownDiscs().count(), 4);
    QCOMPARE(selectedDisc(), -1);
    QTest::keyClick(discTable(), Qt::Key(key));
    const int selected = selectedDisc();
    QVERIFY(selected >= 0);
    QCOMPARE(shownDiscs().value(selected, 0).toString(), reached);

    // A click below the rows ends it: the next Down takes the first row.
    QTest::mouseClick(discTable()->viewport(), Qt::LeftButton, {},
                      QPoint(20, discTable()->viewport()->height() - 5));
    QCOMPARE(selectedDisc(), -1);
    QTest::keyClick(discTable(), Qt::Key_Down);
    QCOMPARE(selectedDisc(), 0);
}

// The added disc is scrolled into view, not selected, also at the end of a
// long table.
void TestMainWindow::addShowsTheNewRow()
{
    // 100000 rows put the added disc far below the first screen.
    QString lines;
    for (int i = 0; i < 100000; ++i)
        lines += u"d|t|c|p|1\r\n"_s;
    CollectionFile::readText(lines, shownDiscs());
    mainWindow()->refreshView();
    // Row 0 is selected, and the add must leave it selected.
    clickRow(0);
    // Fills and confirms the dialog as it opens, so Insert returns with the disc added.
    whenModalShows([](QWidget *) {
        fillDiscForm(u"Новый"_s, u"c"_s, u"p"_s);
        control<SpeedButton>(discDialog(), Names::confirmButton)->click();
    });
    QTest::keyClick(discTable(), Qt::Key_Insert);
    const int last = shownDiscs().count() - 1;
    // The new disc is the 100001st row, at index 100000.
    QCOMPARE(last, 100000);
    QCOMPARE(shownDiscs().value(last, 0).toString(), u"Новый"_s);
    QCOMPARE(selectedDisc(), 0);
    // Processing events lets the scroll to the new row happen before its place is read.
    QCoreApplication::processEvents();
    const QRect row = discTable()->visualRect(discTable()->model()->index(last, 0));
    QVERIFY2(discTable()->viewport()->rect().contains(row),
             qPrintable(u"row at %1, viewport %2 high"_s.arg(row.y()).arg(
                 discTable()->viewport()->height())));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
