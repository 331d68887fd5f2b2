/*
 * Builds each window on its own with only what it is given, over a fresh DataFolderFixture per
 * test, and checks what it hands back. Every dialog gets the same three things: a Catalogue made
 * over the fixture's folder, the fixture's ScriptedSystem, and one CommandPictures set shared by
 * the whole run. The ScriptedSystem stands where message boxes and opened targets would go: its
 * asked and opened lists record them without showing anything. Results are read from signal spies,
 * from the folder's files and from those lists. init makes the folder and then the catalogue, and
 * cleanup destroys them in the reverse order.
 */
#include "AboutBox.h"
#include "Catalogue.h"
#include "Controls.h"
#include "DataFiles.h"
#include "DataFolderFixture.h"
#include "DateEdit.h"
#include "DiscDialog.h"
#include "DiscTable.h"
#include "DiscEntry.h"
#include "DiscList.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "NotificationSettings.h"
#include "PictureSet.h"
#include "RestoreProgress.h"
#include "RunWindows.h"
#include "RowSelection.h"
#include "SpeedButton.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Lets a QVariant carry a DiscEntry, so a spy's arguments can be read back with value<DiscEntry>()
// and compared with a disc.
Q_DECLARE_METATYPE(DiscEntry)

// Each dialog built by itself, with only what it is given: the catalogue of
// its data folder, its pictures and the message seam. No main window exists.
class TestDialogsAlone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void discDialogHandsOverWhatIsConfirmed_data();
    void discDialogHandsOverWhatIsConfirmed();
    void discDialogRefusesWithoutHandingOver();
    void discDialogReadsItsOwnFolder();
    void listEditorWritesItsOwnFolder();
    void dialogsDrawFromTheSetGiven();
    void restoreShowsHowFarItIs();
    void mainWindowAsksForItsDialogs();

private:
    // The folder and the catalogue over it are made anew in every init; the pictures are made
    // once, in initTestCase, and last the whole run.
    std::unique_ptr<DataFolderFixture> m_folder;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<CommandPictures> m_pictures;
};

void TestDialogsAlone::initTestCase()
{
    TestSupport::useRussianLocale();
    TestSupport::isolateUserFolders();
    // Registered at run time so that QSignalSpy can record the signals whose arguments are
    // DiscEntry values.
    qRegisterMetaType<DiscEntry>();
    m_pictures = std::make_unique<CommandPictures>();
}

void TestDialogsAlone::init()
{
    // Checked before every test, so the MainWindow that mainWindowAsksForItsDialogs builds on its
    // own stack must not have become the run's main window.
    QVERIFY(!mainWindow());
    m_folder = std::make_unique<DataFolderFixture>();
    m_catalogue = std::make_unique<Catalogue>(m_folder->folder());
}

void TestDialogsAlone::cleanup()
{
    // The catalogue goes first, while the folder it was made over still exists.
    m_catalogue.reset();
    m_folder.reset();
}

void TestDialogsAlone::discDialogHandsOverWhatIsConfirmed_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<bool>("adding");
    QTest::newRow("adding") << true << true;
    QTest::newRow("editing") << true << false;
    // Before the first command the dialog adds, as its caption says.
    QTest::newRow("as built") << false << true;
}

void TestDialogsAlone::discDialogHandsOverWhatIsConfirmed()
{
    QFETCH(bool, prepared);
    QFETCH(bool, adding);
    const ScriptedSystem &boxes = m_folder->system;
    // No parent: no window owns the dialog, and none exists to own it.
    DiscDialog dialog(*m_catalogue, m_folder->system, *m_pictures, nullptr);
    QSignalSpy added(&dialog, &DiscDialog::discAdded);
    QSignalSpy edited(&dialog, &DiscDialog::discEdited);
    const DiscEntry disc{u"Title"_s, u"DVD-R"_s, u"Фото"_s, u"Анна"_s, u"01.02.2026"_s};
    // The "as built" row calls neither prepare method, so the mode checked next is the one the
    // dialog starts in.
    if (prepared && adding)
        dialog.prepareForAdding();
    else if (prepared)
        dialog.prepareForEditing({}, {u"old"_s, u"CD-R"_s, u"x"_s, u"y"_s, u"  .  .    "_s});
    // The mode is set by the prepare calls alone, before any value is typed.
    QCOMPARE(dialog.mode(), adding ? DiscDialog::Mode::Adding : DiscDialog::Mode::Editing);
    control<QLineEdit>(&dialog, Names::titleEdit)->setText(disc.name);
    control<QComboBox>(&dialog, Names::typeBox)->setEditText(disc.type);
    control<QComboBox>(&dialog, Names::contentBox)->setEditText(disc.content);
    control<QComboBox>(&dialog, Names::personBox)->setEditText(disc.people);
    control<DateEdit>(&dialog, Names::dateEdit)->setValue(disc.date);
    control<SpeedButton>(&dialog, Names::confirmButton)->click();

    // A form with every required value filled asks nothing.
    QVERIFY(boxes.asked.isEmpty());
    QSignalSpy &handed = adding ? added : edited;
    // Exactly one of the two signals fires, the one matching the mode, and it fires once.
    QCOMPARE((adding ? edited : added).count(), 0);
    QCOMPARE(handed.count(), 1);
    QCOMPARE(handed.first().constLast().value<DiscEntry>(), disc); // the edit's row first
}

void TestDialogsAlone::discDialogRefusesWithoutHandingOver()
{
    // The seam records each message box asked for, without showing it, so the test cannot block on
    // one.
    const ScriptedSystem &boxes = m_folder->system;
    DiscDialog dialog(*m_catalogue, m_folder->system, *m_pictures, nullptr);
    QSignalSpy added(&dialog, &DiscDialog::discAdded);
    dialog.prepareForAdding();
    control<QLineEdit>(&dialog, Names::titleEdit)->setText(u"Title"_s);
    // Only the title is filled, so confirming stops at the first required box still empty.
    control<SpeedButton>(&dialog, Names::confirmButton)->click();
    QCOMPARE(boxes.asked.size(), 1); // the missing value named (requiredValues says how)
    QCOMPARE(added.count(), 0);
}

void TestDialogsAlone::discDialogReadsItsOwnFolder()
{
    // The fresh folder gets a types list and a people list but no content list; the files are in
    // place before the dialog is built and shown.
    m_folder->write(DataFiles::kTypes, "BD-R\r\nZIP\r\n");
    m_folder->write(DataFiles::kPeople, TestSupport::cp1251(u"Ира\r\n"_s));
    const ScriptedSystem &boxes = m_folder->system;
    DiscDialog dialog(*m_catalogue, m_folder->system, *m_pictures, nullptr);
    dialog.prepareForAdding();
    dialog.show();
    // Collects the item texts in the box's own order.
    auto entries = [](const QComboBox *box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    };
    // The types file's two entries are all the box offers, in file order.
    QCOMPARE(entries(control<QComboBox>(&dialog, Names::typeBox)),
             (QStringList{u"BD-R"_s, u"ZIP"_s}));
    QCOMPARE(entries(control<QComboBox>(&dialog, Names::contentBox)),
             QStringList{}); // no Content.dat
    QCOMPARE(entries(control<QComboBox>(&dialog, Names::personBox)), QStringList{u"Ира"_s});
    QVERIFY(boxes.asked.isEmpty());
}

void TestDialogsAlone::listEditorWritesItsOwnFolder()
{
    const ScriptedSystem &boxes = m_folder->system;
    ListEditor editor(*m_catalogue, m_folder->system, *m_pictures, nullptr);
    // The people list is started before the spy exists, so a signal sent while starting is not
    // counted.
    editor.startWith(ListKind::People);
    QSignalSpy applied(&editor, &ListEditor::listApplied);
    control<QLineEdit>(&editor, Names::entryEdit)->setText(u"Пётр"_s);
    control<SpeedButton>(&editor, Names::applyButton)->click(); // Apply
    QCOMPARE(applied.count(), 1);
    // The second argument is the list as applied; the folder's file holds the same name, encoded
    // as TestSupport::cp1251 gives it, with a CRLF line end.
    QCOMPARE(applied.first().at(1).toStringList(), QStringList{u"Пётр"_s});
    QCOMPARE(m_folder->read(DataFiles::kPeople), TestSupport::cp1251(u"Пётр\r\n"_s));
    QVERIFY(boxes.asked.isEmpty());
}

void TestDialogsAlone::dialogsDrawFromTheSetGiven()
{
    DiscDialog disc(*m_catalogue, m_folder->system, *m_pictures, nullptr);
    ListEditor lists(*m_catalogue, m_folder->system, *m_pictures, nullptr);
    AboutBox about(*m_pictures, nullptr);
    NotificationSettings notify(m_folder->system, *m_pictures, nullptr);
    // One closing button from each of the four dialogs, named by its ControlName.
    const std::pair<QWidget *, ControlName> buttons[] = {{&disc, Names::cancelButton},
                                                         {&lists, Names::closeButton},
                                                         {&about, Names::okButton},
                                                         {&notify, Names::closeButton}};
    for (const auto &[dialog, name] : buttons) {
        const SpeedButton *button = control<SpeedButton>(dialog, name);
        // Equal cache keys mean the very same icon data, so each button draws the picture it names
        // from m_pictures and not from another set.
        QCOMPARE(button->icon().cacheKey(), m_pictures->icon(button->picture()).cacheKey());
    }
}

void TestDialogsAlone::restoreShowsHowFarItIs()
{
    // The catalogue file is removed first, so discs that appear later can only come from the
    // changes the unclosed run left behind.
    const QString catalogue = m_folder->file(DataFiles::kCatalogue);
    QFile::remove(catalogue);
    {
        // A run killed after its changes: its catalogue is never closed.
        Catalogue killed(m_folder->folder());
        QVERIFY(!killed.open().unreadable);
        // Ten thousand appends, so the restore takes several steps and progress can be seen
        // between them.
        for (int i = 0; i < 10000; ++i)
            killed.discs().append({u"Диск %1"_s.arg(i), u"CD-R"_s, u"Музыка"_s, u"Анна"_s, {}});
    }
    // The appends wrote no catalogue file; only opening again brings the discs back.
    QVERIFY(!QFile::exists(catalogue));
    QWidget window;
    QStringList shown;
    {
        // Shown at once here: a moment of no time.
        const RestoreProgress progress(m_catalogue.get(), &window, 0);
        // On each progress signal the slot finds the bar under the window by name, checks it is
        // shown and modal, and records its label in order.
        connect(m_catalogue.get(), &Catalogue::restoreProgress, this, [&] {
            auto *bar = window.findChild<QProgressDialog *>(Names::restoreProgress.text());
            QVERIFY(bar && bar->isVisible() && bar->isModal());
            QCOMPARE(bar->windowTitle(), u"Lendora"_s);
            shown << bar->labelText();
        });
        // Opening restores the killed run's changes, sending restoreProgress on the way; the
        // RestoreProgress ends with this block.
        QVERIFY(!m_catalogue->open().unreadable);
    }
    const DiscList &list = m_catalogue->discs();
    // All ten thousand discs came back.
    QCOMPARE(list.count(), 10000);
    QCOMPARE(shown.first(),
             u"Восстанавливаются изменения каталога, сделанные в прошлом сеансе: 0 из 10000."_s);
    // On the way the count grows, and is shown short of the end at least once,
    // however many changes each step restores.
    const QRegularExpression counted(
        u"^Восстанавливаются изменения каталога, сделанные в прошлом сеансе: (\\d+) из 10000\\.$"_s);
    QList<int> done;
    for (const QString &text : std::as_const(shown))
        if (const QRegularExpressionMatch match = counted.match(text); match.hasMatch())
            done << match.captured(1).toInt();
    // The counts never go back, whatever the steps.
    QVERIFY(std::is_sorted(done.begin(), done.end()));
    QVERIFY2(std::any_of(done.begin(), done.end(), [](int n) { return n > 0 && n < 10000; }),
             qPrintable(shown.join(u'\n')));
    QCOMPARE(shown.last(),
             u"Изменения прошлого сеанса восстановлены, каталог записывается на диск."_s);
    QVERIFY(!window.findChild<QProgressDialog *>()); // gone with the restore
}

// The main window alone over an open catalogue: its commands that need
// another window ask for it, and nothing else opens.
void TestDialogsAlone::mainWindowAsksForItsDialogs()
{
    const ScriptedSystem &boxes = m_folder->system;
    // The catalogue is open and holds one disc before the window is built over it, so the table
    // shows it as row 0.
    QVERIFY(!m_catalogue->open().unreadable);
    const DiscEntry disc{u"Title"_s, u"DVD-R"_s, u"Фото"_s, u"Анна"_s, u"01.02.2026"_s};
    m_catalogue->discs().append(disc);
    const RowPictures rowPictures;
    MainWindow window(*m_catalogue, m_folder->system, *m_pictures, rowPictures);
    QSignalSpy adding(&window, &MainWindow::addDiscRequested);
    QSignalSpy editing(&window, &MainWindow::editDiscRequested);
    QSignalSpy lists(&window, &MainWindow::listEditorRequested);
    QSignalSpy settings(&window, &MainWindow::notificationSettingsRequested);
    QSignalSpy about(&window, &MainWindow::aboutBoxRequested);
    QSignalSpy site(&window, &MainWindow::developerSiteRequested);
    QSignalSpy quit(&window, &MainWindow::quitRequested);
    window.show();

    control<SpeedButton>(&window, Names::addButton)->click(); // "Добавить"
    QCOMPARE(adding.count(), 1);
    // Row 0 is selected, so the edit command has a disc to ask for.
    selectRowOrNone(control<DiscTable>(&window, Names::discTable), 0);
    chooseCommand(&window, Names::editAction);
    QCOMPARE(editing.count(), 1);
    // editDiscRequested carries the row as a persistent index first and the disc's values second.
    QCOMPARE(editing.first().at(0).value<QPersistentModelIndex>().row(), 0);
    QCOMPARE(editing.first().at(1).value<DiscEntry>(), disc);
    control<QAction>(&window, Names::typesListAction)->trigger(); // "Список типов диска..."
    QCOMPARE(lists.count(), 1);
    // The types-list action asks for the list editor with the types list as its argument.
    QCOMPARE(lists.first().first().value<ListKind>(), ListKind::Types);
    control<QAction>(&window, Names::notificationsAction)->trigger();
    control<QAction>(&window, Names::aboutAction)->trigger();
    QCOMPARE(settings.count(), 1);
    QCOMPARE(about.count(), 1);
    control<QAction>(&window, Names::developerSiteAction)->trigger();
    QCOMPARE(site.count(), 1);
    QVERIFY(m_folder->system.opened.isEmpty()); // the run opens it, not the window
    control<SpeedButton>(&window, Names::exitButton)->click();
    QCOMPARE(quit.count(), 1);
    // Each command only sent its signal: no modal window was opened and left open.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(boxes.asked.isEmpty());
}

QTEST_MAIN(TestDialogsAlone)
#include "tst_dialogsalone.moc"
