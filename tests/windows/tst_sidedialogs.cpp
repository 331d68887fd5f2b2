/*
 * Drives the application's side dialogs through a WindowsFixture whose fake system records the
 * URLs it is asked to open, the questions put to the user and the files offered for choosing. The
 * dialogs covered are notification settings, the About box, the sound file browser and Qt's own
 * file dialog. init builds a fresh fixture and shows the main window for every test, and cleanup
 * destroys it. Checks on a modal dialog are handed to whenModalShows before the call that opens
 * it, and they receive the dialog as it runs. The data-driven tests look controls up by their
 * object names, through control<T>() or findChild.
 */
#include "AboutBox.h"
#include "ButtonKeys.h"
#include "Controls.h"
#include "Credits.h"
#include "DeveloperSite.h"
#include "DiscList.h"
#include "FileNameEdit.h"
#include "MainWindow.h"
#include "NotificationSettings.h"
#include "QtDialogMemory.h"
#include "RunWindows.h"
#include "SpeedButton.h"
#include "WebLabel.h"
#include "WindowsFixture.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// QtTest runs each private slot as a test function, with init before it and cleanup after it. A
// slot ending in _data supplies the rows for the slot of the same name without that suffix.
class TestSideDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void notifySettingsLastTheRun();
    void browseWritesBackTheChoice();
    void fileDialogLeavesQtsSharedMemory_data();
    void fileDialogLeavesQtsSharedMemory();
    void enterAndEscCloseNothing();
    void linkOpensSiteOnPress();
    void developerSiteShowsNoWindow();
    void controlsCarryTheirLayoutNames_data();
    void controlsCarryTheirLayoutNames();
    void notificationsByKeys();
    void aboutByKeys();
    void altF4ClosesEachDialog_data();
    void altF4ClosesEachDialog();

private:
    // Rebuilt for every test, so the fake system's records start empty in each one; tests can then
    // compare opened against exact lists.
    std::unique_ptr<WindowsFixture> m_windows;
};

void TestSideDialogs::init()
{
    m_windows = std::make_unique<WindowsFixture>();
    m_windows->start();
    // The main window is shown after start, since the tests find dialogs and actions through it.
    mainWindow()->show();
}

void TestSideDialogs::cleanup()
{
    // Resetting here ends this test's fixture before QtTest goes on to the next test's init.
    m_windows.reset();
}

// The first opening finds the defaults, unticks the sound and types a name that matches no file.
// The second opening finds both choices kept. Even that name leads to nothing being asked of the
// user.
void TestSideDialogs::notifySettingsLastTheRun()
{
    // The checks run inside the callback because chooseCommand does not return while the dialog is
    // open.
    whenModalShows([](QWidget *modal) {
        QCOMPARE(modal, notificationSettings());
        QVERIFY(control<QCheckBox>(notificationSettings(), Names::enabledCheck)->isChecked());
        QVERIFY(control<QCheckBox>(notificationSettings(), Names::soundCheck)->isChecked());
        QCOMPARE(control<FileNameEdit>(notificationSettings(), Names::soundFileEdit)->text(),
                 u"Default.wav"_s);
        QCOMPARE(control<FileNameEdit>(notificationSettings(), Names::soundFileEdit)->maxLength(),
                 255);
        control<QCheckBox>(notificationSettings(), Names::soundCheck)->setChecked(false);
        // The edit stays enabled even with the sound unticked, so a name can still be typed into
        // it at 77.
        QVERIFY(control<FileNameEdit>(notificationSettings(), Names::soundFileEdit)
                    ->isEnabled()); // unticking disables nothing
        control<FileNameEdit>(notificationSettings(), Names::soundFileEdit)
            ->setText(u"нет такого.wav"_s);
        // Clicking close ends the modal, which lets chooseCommand return so that invisibility can
        // be checked.
        control<SpeedButton>(notificationSettings(), Names::closeButton)->click();
    });
    chooseCommand(mainWindow(), Names::notificationsAction);
    QVERIFY(!notificationSettings()->isVisible());

    whenModalShows([](QWidget *) {
        QVERIFY(control<QCheckBox>(notificationSettings(), Names::enabledCheck)->isChecked());
        QVERIFY(!control<QCheckBox>(notificationSettings(), Names::soundCheck)->isChecked());
        QCOMPARE(control<FileNameEdit>(notificationSettings(), Names::soundFileEdit)->text(),
                 u"нет такого.wav"_s);
    });
    chooseCommand(mainWindow(), Names::notificationsAction);
    // The fixture's asked list is still empty after both openings, including for the missing file
    // name.
    QVERIFY(m_windows->system.asked.isEmpty());
}

void TestSideDialogs::browseWritesBackTheChoice()
{
    QStringList offered;
    QString answer;
    // The lambda captures by reference, so changing answer before each browse decides what the
    // fake chooser returns. Every request is logged as "folder|fileName".
    m_windows->system.chooseWith = [&](const FileRequest &request) {
        offered << request.folder + u'|' + request.fileName;
        return answer;
    };
    FileNameEdit *edit = control<FileNameEdit>(notificationSettings(), Names::soundFileEdit);

    // An empty answer stands for a cancelled choice, and the edit keeps its text.
    answer = QString(); // cancelled
    edit->browse();
    QCOMPARE(edit->text(), u"Default.wav"_s);

    const QString chosen = m_windows->file(u"ding.wav"_s);
    answer = chosen;
    // Alt+Down browses just as browse() does; its request is the second one logged.
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(edit->text(), chosen);

    edit->setText(u"other.wav"_s); // no folder named: the last one is offered
    edit->browse();
    // Before anything was chosen, no folder is offered, which gives "|Default.wav" twice. After
    // ding.wav was chosen, the bare name other.wav is offered in ding.wav's folder.
    QCOMPARE(offered, (QStringList{u"|Default.wav"_s, u"|Default.wav"_s,
                                   QFileInfo(chosen).absolutePath() + u"|other.wav"_s}));
}

// What Qt's file dialog writes as it goes into the settings all Qt programs
// share (the registry's HKCU\Software\QtProject on Windows) is put back as it
// was: nothing of Lendora's stays there, another program's memory stays.
void TestSideDialogs::fileDialogLeavesQtsSharedMemory_data()
{
    // One column holds what the FileDialog group contains before the test. An empty map means the
    // group does not exist at all.
    QTest::addColumn<QVariantMap>("before");
    QTest::newRow("nothing there") << QVariantMap{};
    QTest::newRow("another program's") << QVariantMap{
        {u"lastVisited"_s, u"file:///elsewhere"_s},
        {u"history"_s, QStringList{u"file:///elsewhere"_s, u"file:///other"_s}},
        {u"viewMode"_s, u"Detail"_s}};
}

void TestSideDialogs::fileDialogLeavesQtsSharedMemory()
{
    QFETCH(QVariantMap, before);
    QStandardPaths::setTestModeEnabled(true); // no real settings file touched
    const QtDialogMemoryKept realMemory; // and, on Windows, the real registry's put back
    const auto shared = [] { return std::make_unique<QSettings>(QSettings::UserScope, u"QtProject"_s); };
    // The group is cleared first, so the shared settings hold exactly the row's values and nothing
    // from an earlier run.
    shared()->remove(u"FileDialog"_s);
    for (auto value = before.cbegin(); value != before.cend(); ++value)
        shared()->setValue(u"FileDialog/"_s + value.key(), value.value());
    {
        // Locals are destroyed in reverse order, so the dialog is gone before kept. Whatever the
        // dialog writes as it ends is therefore there for kept to put back.
        const QtDialogMemoryKept kept;
        QFileDialog dialog(mainWindow());
        dialog.setDirectory(QDir::tempPath());
    }
    // Nor the place made for it; looked for before the settings are opened
    // again, which on Windows makes their registry key.
    if (before.isEmpty()) {
#ifdef Q_OS_WIN
        QVERIFY(!QSettings(u"HKEY_CURRENT_USER\\Software"_s, QSettings::NativeFormat)
                     .childGroups()
                     .contains(u"QtProject"_s));
#else
        QVERIFY(!QFile::exists(shared()->fileName()));
#endif
    }
    auto after = shared();
    // The group is expected to remain only in the "another program's" row.
    QCOMPARE(after->childGroups().contains(u"FileDialog"_s), !before.isEmpty());
    after->beginGroup(u"FileDialog"_s);
    QVariantMap found;
    // Inside beginGroup, allKeys returns names relative to the group, such as "viewMode", so they
    // match the keys in before.
    for (const QString &key : after->allKeys())
        found.insert(key, after->value(key));
    QCOMPARE(found, before);
}

// For both dialogs, Return, Enter and Escape are sent to the focused control, or to the dialog
// itself when nothing has focus, and each dialog must still be open afterwards.
void TestSideDialogs::enterAndEscCloseNothing()
{
    // Both pointers are cast to their common base, so the initializer list has a single element
    // type.
    for (ModalDialog *dialog : {static_cast<ModalDialog *>(notificationSettings()),
                                static_cast<ModalDialog *>(aboutBox())}) {
        bool stayed = false;
        whenModalShows([&stayed, dialog](QWidget *modal) {
            QCOMPARE(modal, dialog);
            for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                                Qt::Key(key));
            // Visibility is recorded inside the callback, while the dialog is still running.
            stayed = dialog->isVisible();
        });
        dialog->exec();
        QVERIFY(stayed);
    }
}

// The site link opens the site on the mouse press, and the release adds nothing. The credits link
// opens the credits file as a local-file URL, and neither link closes the box. The OK button,
// shown with the Power picture, closes it.
void TestSideDialogs::linkOpensSiteOnPress()
{
    aboutBox()->show();
    QCOMPARE(control<WebLabel>(aboutBox(), Names::siteLabel)->text(),
             developerSiteUrl().toString());
    QCOMPARE(control<WebLabel>(aboutBox(), Names::siteLabel)->cursor().shape(),
             Qt::PointingHandCursor);
    QTest::mousePress(control<WebLabel>(aboutBox(), Names::siteLabel), Qt::LeftButton);
    QCOMPARE(m_windows->system.opened, QList<QUrl>{developerSiteUrl()}); // at the press, not the release
    QTest::mouseRelease(control<WebLabel>(aboutBox(), Names::siteLabel), Qt::LeftButton);
    // A size that is still 1 shows that the release opened nothing more.
    QCOMPARE(m_windows->system.opened.size(), 1);
    QVERIFY(aboutBox()->isVisible());
    // The notices of what others made: the file, opened by the system's viewer.
    QTest::mousePress(control<WebLabel>(aboutBox(), Names::creditsLabel), Qt::LeftButton);
    QCOMPARE(m_windows->system.opened, (QList<QUrl>{developerSiteUrl(), QUrl::fromLocalFile(creditsFile())}));
    QVERIFY(aboutBox()->isVisible());
    QCOMPARE(control<SpeedButton>(aboutBox(), Names::okButton)->picture(), CommandPicture::Power);
    control<SpeedButton>(aboutBox(), Names::okButton)->click();
    QVERIFY(!aboutBox()->isVisible());
}

void TestSideDialogs::developerSiteShowsNoWindow()
{
    // The menu action goes straight to the system. It opens no modal dialog and does not show the
    // About box.
    control<QAction>(mainWindow(), Names::developerSiteAction)->trigger();
    QCOMPARE(m_windows->system.opened, QList<QUrl>{developerSiteUrl()});
    QVERIFY(developerSiteUrl().isValid());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!aboutBox()->isVisible());
}

void TestSideDialogs::controlsCarryTheirLayoutNames_data()
{
    // Each row names a window, a control inside it and the class that the control must inherit.
    // Rows are titled "window.control".
    QTest::addColumn<ControlName>("window");
    QTest::addColumn<ControlName>("control");
    QTest::addColumn<QString>("className");
    const struct
    {
        ControlName window, control;
        const char *className;
    } rows[] = {
        {Names::mainWindow, Names::discTable, "DiscTable"},
        {Names::mainWindow, Names::exitButton, "SpeedButton"},
        {Names::mainWindow, Names::clearButton, "QToolButton"},
        {Names::mainWindow, Names::tableMenu, "QMenu"},
        {Names::mainWindow, Names::editAction, "QAction"},
        {Names::discDialog, Names::titleEdit, "QLineEdit"},
        {Names::discDialog, Names::personBox, "QComboBox"},
        {Names::discDialog, Names::dateEdit, "DateEdit"},
        {Names::discDialog, Names::confirmButton, "SpeedButton"},
        {Names::listEditor, Names::peopleListButton, "SpeedButton"},
        {Names::listEditor, Names::entriesView, "QListView"},
        {Names::listEditor, Names::entryGroup, "QGroupBox"},
        {Names::aboutBox, Names::siteLabel, "WebLabel"},
        {Names::aboutBox, Names::creditsLabel, "WebLabel"},
        {Names::aboutBox, Names::nameLabel, "QLabel"},
        {Names::notificationSettings, Names::soundFileEdit, "FileNameEdit"},
    };
    for (const auto &row : rows)
        QTest::addRow("%s.%s", row.window.latin1(), row.control.latin1())
            << row.window << row.control << QString::fromLatin1(row.className);
}

void TestSideDialogs::controlsCarryTheirLayoutNames()
{
    QFETCH(ControlName, window);
    QFETCH(ControlName, control);
    QFETCH(QString, className);
    // The main window cannot be found among its own children, so it is matched by name. Every
    // other window is looked up by object name beneath the main window.
    QObject *owner = window.text() == Names::mainWindow.text()
                         ? mainWindow()
                         : mainWindow()->findChild<QWidget *>(window.text());
    QVERIFY2(owner && owner->objectName() == window.text(), window.latin1());
    QObject *found = owner->findChild<QObject *>(control.text());
    QVERIFY2(found, qPrintable(window.text() + u'.' + control.text()));
    // inherits works through meta-object class names, so both Qt classes and the application's own
    // QObject classes can be checked. On failure, the message shows the class that was actually
    // found.
    if (!className.isEmpty())
        QVERIFY2(found->inherits(className.toLatin1().constData()),
                 found->metaObject()->className());
}

// Tab follows the screen, the focus mark shows from the start, and the browse
// button is named with its key.
void TestSideDialogs::notificationsByKeys()
{
    notificationSettings()->show();
    QVERIFY(QTest::qWaitForWindowActive(notificationSettings()));
    QVERIFY(notificationSettings()->testAttribute(Qt::WA_KeyboardFocusChange));
    // The tab order runs from the enabled box to the sound box and then to the file name edit.
    QCOMPARE(QApplication::focusWidget(),
             control<QCheckBox>(notificationSettings(), Names::enabledCheck));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             control<QCheckBox>(notificationSettings(), Names::soundCheck));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             control<FileNameEdit>(notificationSettings(), Names::soundFileEdit));

    // The browse button is found as a QToolButton child of the edit; findChild returns the first
    // one.
    const auto *browse = control<FileNameEdit>(notificationSettings(), Names::soundFileEdit)
                             ->findChild<QToolButton *>();
    QVERIFY(browse);
    QCOMPARE(browse->accessibleName(), u"Выбрать файл"_s);
    // The description is the prefix followed by keyName of Alt+Down, the same keys that browse in
    // browseWritesBackTheChoice.
    QCOMPARE(browse->accessibleDescription(),
             u"Клавиши: "_s + keyName(QKeySequence(Qt::ALT | Qt::Key_Down)));
}

// The site's link has the focus when the box opens, Tab goes on to the
// credits' link, and Enter or Space open either without closing the box;
// a screen reader hears where each leads.
void TestSideDialogs::aboutByKeys()
{
    aboutBox()->show();
    QVERIFY(QTest::qWaitForWindowActive(aboutBox()));
    auto *link = control<WebLabel>(aboutBox(), Names::siteLabel);
    QCOMPARE(QApplication::focusWidget(), link);
    // Return and Space each open the site, so the site is recorded twice.
    for (const int key : {Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(link, Qt::Key(key));
    QCOMPARE(m_windows->system.opened, QList<QUrl>(2, developerSiteUrl()));
    QTest::keyClick(link, Qt::Key_Tab);
    auto *credits = control<WebLabel>(aboutBox(), Names::creditsLabel);
    QCOMPARE(QApplication::focusWidget(), credits);
    QTest::keyClick(credits, Qt::Key_Return);
    QCOMPARE(m_windows->system.opened.last(), QUrl::fromLocalFile(creditsFile()));
    QVERIFY(aboutBox()->isVisible());
    // The description starts with the file's path in native separators, so a screen reader hears
    // where the link leads.
    QVERIFY(credits->accessibleDescription().startsWith(QDir::toNativeSeparators(creditsFile())));
    QCOMPARE(credits->accessibleName(), credits->text());
}

void TestSideDialogs::altF4ClosesEachDialog_data()
{
    // Each dialog is paired with the button that closes it; the disc dialog closes through its
    // cancel button.
    QTest::addColumn<ControlName>("dialog");
    QTest::addColumn<ControlName>("closeButton");
    QTest::newRow("disc dialog") << Names::discDialog << Names::cancelButton;
    QTest::newRow("list editor") << Names::listEditor << Names::closeButton;
    QTest::newRow("notification settings") << Names::notificationSettings << Names::closeButton;
    QTest::newRow("About") << Names::aboutBox << Names::okButton;
}

// Each dialog's closing button names Alt+F4 as its key, and Alt+F4 closes the
// dialog as that button and the close box do.
void TestSideDialogs::altF4ClosesEachDialog()
{
    QFETCH(ControlName, dialog);
    QFETCH(ControlName, closeButton);
    // The dialog is looked up by object name under the main window.
    auto *window = control<QDialog>(mainWindow(), dialog);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(control<SpeedButton>(window, closeButton)->accessibleDescription(),
             u"Клавиши: "_s + keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
#ifndef Q_OS_WIN // Windows turns Alt+F4 into the close box itself
    // The key goes to whatever has focus, just as a user's keystroke would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!window->isVisible());
#endif
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file rather than
// in a header.
QTEST_MAIN(TestSideDialogs)
#include "tst_sidedialogs.moc"
