// Every caption of every window whole, at the scale the test runs at (CTest
// runs it at 100, 125, 150 and 200 % through QT_SCALE_FACTOR), with the
// fonts of the system it runs on: each text's width against the room its
// control leaves for it.
#include "AboutBox.h"
#include "Catalogue.h"
#include "Controls.h"
#include "DataFiles.h"
#include "DiscDialog.h"
#include "DiscEntry.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "NotificationSettings.h"
#include "RunWindows.h"
#include "Skin.h"
#include "SpeedButton.h"
#include "WindowsFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The skin's box around a speed button's contents (skin.qss, "SPEEDBUTTON"):
// a 1-pixel border and 5 pixels of padding at each side, 2 above and below;
// Qt puts 4 pixels between picture and caption.
constexpr int kButtonSide = 1 + 5;
// Above and below, the box takes 1 + 2 = 3 pixels at each side, so a 22-pixel-high button leaves
// 22 − 6 = 16 pixels for the line of text.
constexpr int kButtonTopBottom = 1 + 2;
constexpr int kPictureGap = 4;
// The skin's menu item ("ICOLINE"): the picture column at the left, padding
// at the right.
constexpr int kMenuLeft = 28;
// Each menu item gives 28 + 20 = 48 pixels of its width to the picture column and padding: an item
// 200 pixels wide leaves 152 for the text and its shortcut.
constexpr int kMenuRight = 20;

// One caption found too small: where names the window, the control and the quoted text, with a
// mark such as " (height)" when the vertical size was compared; need and room are both in pixels.
struct Cut
{
    QString where;
    int need;
    int room;
};

// Builds the name shown in a failure as "window.control", taking only the nearest ancestor that is
// a window; a control with no window above it keeps its bare object name, and a dialog whose
// parent is the main window gets the main window's name in front.
QString nameOf(const QWidget *control)
{
    QString name = control->objectName();
    for (const QWidget *w = control->parentWidget(); w; w = w->parentWidget())
        if (w->isWindow()) {
            name.prepend(w->objectName() + u'.');
            break;
        }
    return name;
}

void check(QList<Cut> &cuts, const QWidget *control, const QString &text, int need, int room)
{
    // Records a cut only when need is strictly greater than room, so a text exactly as wide as its
    // space passes: need 57 against room 57 is no cut, need 58 is.
    if (need > room)
        cuts << Cut{nameOf(control) + u" \""_s + text + u'"', need, room};
}

void checkButton(QList<Cut> &cuts, const QToolButton *button)
{
    // Skips buttons with no caption and buttons that show only their picture, since neither draws
    // text.
    if (button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    const QFontMetrics metrics = button->fontMetrics();
    // The room across is the width less the box at both sides, the picture and the gap: an
    // 89-pixel button with a 16-pixel picture leaves 89 − 12 − 16 − 4 = 57 pixels.
    check(cuts, button, button->text(), metrics.horizontalAdvance(button->text()),
          button->width() - 2 * kButtonSide - button->iconSize().width() - kPictureGap);
    // The height uses the font's full line height, not the ink of these particular letters.
    check(cuts, button, button->text() + u" (height)"_s, metrics.height(),
          button->height() - 2 * kButtonTopBottom);
}

void checkCheckBox(QList<Cut> &cuts, const QCheckBox *box)
{
    // The style, not a constant, gives the room: its contents rectangle is what is left beside the
    // indicator. A box without text is still checked for height.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    // initFrom fills in the box's rectangle, state and font, and the text is set so the style can
    // place it as it does when painting.
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    check(cuts, box, box->text(), box->fontMetrics().horizontalAdvance(box->text()), room.width());
    check(cuts, box, box->text() + u" (height)"_s, box->fontMetrics().height(), room.height());
}

void checkLabel(QList<Cut> &cuts, const QLabel *label)
{
    if (label->text().isEmpty())
        return;
    // contentsRect already excludes the frame; the label's margin is then taken off each side, so
    // a contents rect 100 wide with margin 2 leaves 96.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    const QFontMetrics metrics = label->fontMetrics();
    check(cuts, label, label->text(), metrics.horizontalAdvance(label->text()), room.width());
    check(cuts, label, label->text() + u" (height)"_s, metrics.height(), room.height());
}

void checkGroupBox(QList<Cut> &cuts, const QGroupBox *box)
{
    // An untitled box has no caption to fit.
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    // The option is filled as a titled box without a check box fills it, so the style returns the
    // label rectangle it draws into.
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The caption's place, within the box.
    const int room = std::min(label.right(), box->width() - 1) - label.left() + 1;
    // The right edge is clamped to the box's last column: a label from x 8 to 120 in a box 100
    // wide gets min(120, 99) − 8 + 1 = 92 pixels.
    check(cuts, box, box->title(), box->fontMetrics().horizontalAdvance(box->title()), room);
}

void checkMenu(QList<Cut> &cuts, QMenu *menu)
{
    // Polishing applies the skin's style sheet and adjustSize lays the items out, so
    // actionGeometry gives the sizes the menu would open with, without showing it.
    menu->ensurePolished();
    menu->adjustSize();
    const QFontMetrics metrics = menu->fontMetrics();
    for (QAction *action : menu->actions()) {
        // Separators carry no text.
        if (action->isSeparator())
            continue;
        // Properties set on the action's own font win; the rest come from the menu's font, as when
        // the item is drawn.
        const QFontMetrics itemMetrics(action->font().resolve(menu->font()));
        int need = itemMetrics.horizontalAdvance(action->text());
        // The shortcut shares the item's width, so its native text, measured in the menu's font,
        // is added to the caption's width.
        if (!action->shortcut().isEmpty())
            need +=
                metrics.horizontalAdvance(action->shortcut().toString(QKeySequence::NativeText));
        const QRect item = menu->actionGeometry(action);
        check(cuts, menu, action->text(), need, item.width() - kMenuLeft - kMenuRight);
        check(cuts, menu, action->text() + u" (height)"_s, itemMetrics.height(), item.height());
    }
}

// A list's rows hold their letters whole: the text stands in the middle of
// its row, and its ink, the dots of "Ё" and the breve of "Й" too, stays in it.
void checkRows(QList<Cut> &cuts, QListView *list)
{
    // Each row of the first column is measured where visualRect places it; an empty model checks
    // nothing.
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        const QModelIndex index = list->model()->index(i, 0);
        const QRect row = list->visualRect(index);
        const QFontMetrics metrics = list->fontMetrics();
        const QString text = index.data().toString();
        const QRect ink = metrics.tightBoundingRect(text);
        // The line of text is centred in its row, so the baseline sits half the spare height down
        // plus the ascent: a row 18 high with a font 14 high and ascent 11 gives (18 − 14) / 2 +
        // 11 = 13.
        const int baseline = (row.height() - metrics.height()) / 2 + metrics.ascent();
        // tightBoundingRect is relative to the baseline with y growing downward, so the ink above
        // it is −top: ink reaching 12 pixels up needs 12 of the 13 above.
        check(cuts, list, text + u" (above the line)"_s, -ink.top(), baseline);
        // Below the baseline the ink reaches bottom + 1 pixels, against the rest of the row, 18 −
        // 13 = 5 in the example.
        check(cuts, list, text + u" (below the line)"_s, ink.bottom() + 1, row.height() - baseline);
    }
}

// Lays a window out as showing it would, parents before children, without
// making a native window (slow under Wine, and not needed for measuring).
void layOut(QWidget *window)
{
    window->ensurePolished();
    // activate sets the geometry at once instead of on a later layout request, so sizes can be
    // read in the same call.
    if (window->layout())
        window->layout()->activate();
    // findChildren visits a widget before its own children, so each nested layout works in a size
    // its parent's layout has just set.
    for (QWidget *control : window->findChildren<QWidget *>())
        if (control->layout())
            control->layout()->activate();
}

QList<Cut> cutsIn(QWidget *window)
{
    layOut(window);
    QList<Cut> cuts;
    // Each control goes to the first check whose class it matches, in this order; controls of
    // other classes are not measured.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // isVisibleTo tells whether the control would show with the window, so widgets hidden
        // themselves or under a hidden parent are skipped although the window is never shown.
        if (!control->isVisibleTo(window))
            continue;
        if (auto *button = qobject_cast<QToolButton *>(control))
            checkButton(cuts, button);
        else if (auto *box = qobject_cast<QCheckBox *>(control))
            checkCheckBox(cuts, box);
        else if (auto *label = qobject_cast<QLabel *>(control))
            checkLabel(cuts, label);
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            checkGroupBox(cuts, group);
        else if (auto *list = qobject_cast<QListView *>(control))
            checkRows(cuts, list);
    }
    return cuts;
}

// All cuts become one message, each as: name and quoted text, then "needs N, has M", joined by ";
// " for QVERIFY2 to print.
QString describe(const QList<Cut> &cuts)
{
    QStringList lines;
    for (const Cut &cut : cuts)
        lines << u"%1 needs %2, has %3"_s.arg(cut.where).arg(cut.need).arg(cut.room);
    return lines.join(u"; "_s);
}

} // namespace

// Every test function, and every data row of one, gets a freshly started set of windows from init
// and loses it in cleanup.
class TestCaptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void wholeInEveryWindow_data();
    void wholeInEveryWindow();
    void wholeInTheMenus();
    void designSizeIsTheLeast();
    void dialogsGrowForLargerText_data();
    void dialogsGrowForLargerText();

private:
    // Owns the started windows and their data folder for a single test.
    std::unique_ptr<WindowsFixture> m_windows;
};

void TestCaptions::initTestCase()
{
    TestSupport::useRussianLocale();
    // The skin is applied once for the whole run, before any window is built.
    Skin::apply(*qApp);
    // Measured with Tahoma, as every Windows has it (and the Linux build
    // ships it), not with a fallback face.
    qInfo("scale %g", qApp->devicePixelRatio());
    // QFontInfo reports the face actually matched, not the one asked for, so a substituted font
    // fails here before any width is measured.
    QCOMPARE(QFontInfo(QApplication::font()).family(), u"Tahoma"_s);
}

void TestCaptions::init()
{
    // Each test starts from new windows, so one row's changes never reach the next.
    m_windows = std::make_unique<WindowsFixture>();
    // Letters with marks above the capitals' height.
    m_windows->write(DataFiles::kPeople, TestSupport::cp1251(u"Ёжик\r\nЙосиф\r\nАнна\r\n"_s));
    // The people file is written before start, so it is in the folder from the windows' first
    // moment.
    m_windows->start();
}

void TestCaptions::cleanup()
{
    m_windows.reset();
}

void TestCaptions::wholeInEveryWindow_data()
{
    // Each state that changes a caption.
    QTest::addColumn<QString>("state");
    // Each name is both the row's label and the state compared in wholeInEveryWindow.
    for (const char *state : {"main window", "disc dialog adding", "disc dialog editing",
                              "list editor adding", "list editor editing", "list editor new",
                              "list editor content", "list editor types", "about", "notifications"})
        QTest::newRow(state) << QString::fromLatin1(state);
}

void TestCaptions::wholeInEveryWindow()
{
    QFETCH(QString, state);
    QWidget *window = nullptr;
    if (state == u"main window") {
        // A row is appended, so the main window is measured with a disc in its table.
        mainWindow()->appendDisc(
            DiscEntry{u"Диск"_s, u"CD-R"_s, u"Музыка"_s, u"Иван"_s, u"01.02.2026"_s});
        window = mainWindow();
    } else if (state.startsWith(u"disc dialog")) {
        // The editing case passes an empty index and an empty date, as no row backs the disc here.
        if (state.endsWith(u"editing"))
            discDialog()->prepareForEditing(
                {}, DiscEntry{u"Диск"_s, u"CD-R"_s, u"Музыка"_s, u"Иван"_s, {}});
        else
            discDialog()->prepareForAdding();
        window = discDialog();
    } else if (state.startsWith(u"list editor")) {
        // The entry edit holds a name in every list-editor state, so the entry group is measured
        // with text in it.
        control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Иван"_s);
        if (state.endsWith(u"editing")) {
            // Switches to the types list, makes its first row current and presses the change
            // command, so the editor is measured while editing that entry.
            clickCommand(listEditor(), Names::typesListButton);
            control<QListView>(listEditor(), Names::entriesView)
                ->setCurrentIndex(
                    control<QListView>(listEditor(), Names::entriesView)->model()->index(0, 0));
            clickCommand(listEditor(), Names::changeButton);
        } else if (state.endsWith(u"new")) {
            // whenModalShows is armed before openFromDiscDialog; its handler does nothing, so the
            // editor is measured in the state that call leaves.
            whenModalShows([](QWidget *) {});
            listEditor()->openFromDiscDialog(ListKind::People);
        } else if (state.endsWith(u"content")) {
            clickCommand(listEditor(), Names::contentListButton);
        } else if (state.endsWith(u"types")) {
            clickCommand(listEditor(), Names::typesListButton);
        }
        window = listEditor();
    } else if (state == u"about") {
        window = aboutBox();
    } else {
        // Only the "notifications" row is left.
        window = notificationSettings();
    }
    const QList<Cut> cuts = cutsIn(window);
    // A failure lists every cut at once.
    QVERIFY2(cuts.isEmpty(), qPrintable(describe(cuts)));
}

void TestCaptions::wholeInTheMenus()
{
    // A disc is appended first, as in the "main window" row of wholeInEveryWindow.
    mainWindow()->appendDisc(
        DiscEntry{u"Диск"_s, u"CD-R"_s, u"Музыка"_s, u"Иван"_s, u"01.02.2026"_s});
    QList<Cut> cuts;
    checkMenu(cuts, control<QMenu>(mainWindow(), Names::tableMenu));
    checkMenu(cuts, control<QMenu>(mainWindow(), Names::serviceMenu));
    QVERIFY2(cuts.isEmpty(), qPrintable(describe(cuts)));
}

// The design sizes stay the least sizes: a control grows for its caption,
// never shrinks below its layout size.
void TestCaptions::designSizeIsTheLeast()
{
    // Design sizes in pixels: the buttons of the main window and the dialogs, then the four
    // dialogs themselves.
    const std::pair<QWidget *, QSize> designs[] = {
        {control<SpeedButton>(mainWindow(), Names::addButton), {89, 22}},
        {control<SpeedButton>(mainWindow(), Names::editButton), {113, 22}},
        {control<SpeedButton>(mainWindow(), Names::deleteButton), {81, 22}},
        {control<SpeedButton>(mainWindow(), Names::serviceButton), {87, 22}},
        {control<SpeedButton>(mainWindow(), Names::exitButton), {73, 22}},
        {control<SpeedButton>(discDialog(), Names::confirmButton), {113, 22}},
        {control<SpeedButton>(discDialog(), Names::cancelButton), {81, 22}},
        {control<SpeedButton>(listEditor(), Names::peopleListButton), {65, 22}},
        {control<SpeedButton>(listEditor(), Names::contentListButton), {130, 22}},
        {control<SpeedButton>(listEditor(), Names::typesListButton), {82, 22}},
        {control<SpeedButton>(listEditor(), Names::addButton), {81, 22}},
        {control<SpeedButton>(listEditor(), Names::clearButton), {81, 22}},
        {control<SpeedButton>(listEditor(), Names::closeButton), {79, 22}},
        {discDialog(), {368, 206}},
        {aboutBox(), {311, 195}},
        {notificationSettings(), {365, 130}},
        {listEditor(), {306, 333}},
    };
    for (const auto &[control, design] : designs) {
        // layOut takes the control's window, which for a dialog is the dialog itself, so the size
        // read is the one its layout gives.
        layOut(control->window());
        // Only a minimum is checked: either side may grow, neither may fall below its design
        // value.
        QVERIFY2(control->width() >= design.width() && control->height() >= design.height(),
                 qPrintable(nameOf(control) + u" "_s + QString::number(control->width()) + u"x"_s +
                            QString::number(control->height())));
    }
}

void TestCaptions::dialogsGrowForLargerText_data()
{
    // Pixel sizes handed to Skin::font for the larger text.
    QTest::addColumn<int>("pixels");
    QTest::newRow("13 pixels") << 13;
    QTest::newRow("16 pixels") << 16;
}

// Wider text than this system's Tahoma (another system's font metrics, a
// user's larger font): each dialog made with it grows until every caption
// fits, and keeps at least its design size.
void TestCaptions::dialogsGrowForLargerText()
{
    QFETCH(int, pixels);
    const QFont usual = QApplication::font();
    // QVERIFY returns from the test on failure, and the guard puts the usual font back then too,
    // so later tests measure with it.
    const auto restore = qScopeGuard([&usual] { QApplication::setFont(usual); });
    QApplication::setFont(Skin::font(pixels));

    const CommandPictures pictures;
    Catalogue catalogue(m_windows->folder()); // never opened: the dialogs only show it
    // Each new dialog is paired with its design size and parented to the main window; the
    // unique_ptr destroys it when the test ends.
    std::vector<std::pair<std::unique_ptr<QDialog>, QSize>> dialogs;
    dialogs.emplace_back(std::make_unique<DiscDialog>(catalogue, m_windows->system, pictures,
                                                      mainWindow()),
                         QSize(368, 206));
    dialogs.emplace_back(std::make_unique<ListEditor>(catalogue, m_windows->system, pictures,
                                                      mainWindow()),
                         QSize(306, 333));
    dialogs.emplace_back(std::make_unique<AboutBox>(pictures, mainWindow()), QSize(311, 195));
    dialogs.emplace_back(std::make_unique<NotificationSettings>(m_windows->system, pictures,
                                                                mainWindow()),
                         QSize(365, 130));
    for (const auto &[dialog, design] : dialogs) {
        // cutsIn lays each dialog out under the larger font before both the captions and the size
        // are checked.
        const QList<Cut> cuts = cutsIn(dialog.get());
        QVERIFY2(cuts.isEmpty(), qPrintable(describe(cuts)));
        QVERIFY(dialog->width() >= design.width() && dialog->height() >= design.height());
    }
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
