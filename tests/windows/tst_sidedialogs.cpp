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

private:
    std::unique_ptr<WindowsFixture> m_windows;
};

void TestSideDialogs::init()
{
    m_windows = std::make_unique<WindowsFixture>();
    m_windows->start();
    mainWindow()->show();
}

void TestSideDialogs::cleanup()
{
    m_windows.reset();
}

void TestSideDialogs::notifySettingsLastTheRun()
{
    whenModalShows([](QWidget *modal) {
        QCOMPARE(modal, notificationSettings());
        QVERIFY(control<QCheckBox>(notificationSettings(), "enabledCheck")->isChecked());
        QVERIFY(control<QCheckBox>(notificationSettings(), "soundCheck")->isChecked());
        QCOMPARE(control<FileNameEdit>(notificationSettings(), "soundFileEdit")->text(),
                 u"Default.wav"_s);
        QCOMPARE(control<FileNameEdit>(notificationSettings(), "soundFileEdit")->maxLength(), 255);
        control<QCheckBox>(notificationSettings(), "soundCheck")->setChecked(false);
        QVERIFY(control<FileNameEdit>(notificationSettings(), "soundFileEdit")
                    ->isEnabled()); // unticking disables nothing
        control<FileNameEdit>(notificationSettings(), "soundFileEdit")
            ->setText(u"нет такого.wav"_s);
        control<SpeedButton>(notificationSettings(), "closeButton")->click();
    });
    chooseCommand(mainWindow(), "notificationsAction");
    QVERIFY(!notificationSettings()->isVisible());

    whenModalShows([](QWidget *) {
        QVERIFY(control<QCheckBox>(notificationSettings(), "enabledCheck")->isChecked());
        QVERIFY(!control<QCheckBox>(notificationSettings(), "soundCheck")->isChecked());
        QCOMPARE(control<FileNameEdit>(notificationSettings(), "soundFileEdit")->text(),
                 u"нет такого.wav"_s);
    });
    chooseCommand(mainWindow(), "notificationsAction");
    QVERIFY(m_windows->system.asked.isEmpty());
}

void TestSideDialogs::browseWritesBackTheChoice()
{
    QStringList offered;
    QString answer;
    m_windows->system.chooseWith = [&](const FileRequest &request) {
        offered << request.folder + u'|' + request.fileName;
        return answer;
    };
    FileNameEdit *edit = control<FileNameEdit>(notificationSettings(), "soundFileEdit");

    answer = QString(); // cancelled
    edit->browse();
    QCOMPARE(edit->text(), u"Default.wav"_s);

    const QString chosen = m_windows->file(u"ding.wav"_s);
    answer = chosen;
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(edit->text(), chosen);

    edit->setText(u"other.wav"_s); // no folder named: the last one is offered
    edit->browse();
    QCOMPARE(offered, (QStringList{u"|Default.wav"_s, u"|Default.wav"_s,
                                   QFileInfo(chosen).absolutePath() + u"|other.wav"_s}));
}

// What Qt's file dialog writes as it goes into the settings all Qt programs
// share (the registry's HKCU\Software\QtProject on Windows) is put back as it
// was: nothing of Lendora's stays there, another program's memory stays.
void TestSideDialogs::fileDialogLeavesQtsSharedMemory_data()
{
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
    shared()->remove(u"FileDialog"_s);
    for (auto value = before.cbegin(); value != before.cend(); ++value)
        shared()->setValue(u"FileDialog/"_s + value.key(), value.value());
    {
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
    QCOMPARE(after->childGroups().contains(u"FileDialog"_s), !before.isEmpty());
    after->beginGroup(u"FileDialog"_s);
    QVariantMap found;
    for (const QString &key : after->allKeys())
        found.insert(key, after->value(key));
    QCOMPARE(found, before);
}

void TestSideDialogs::enterAndEscCloseNothing()
{
    for (ModalDialog *dialog : {static_cast<ModalDialog *>(notificationSettings()),
                                static_cast<ModalDialog *>(aboutBox())}) {
        bool stayed = false;
        whenModalShows([&stayed, dialog](QWidget *modal) {
            QCOMPARE(modal, dialog);
            for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                                Qt::Key(key));
            stayed = dialog->isVisible();
        });
        dialog->exec();
        QVERIFY(stayed);
    }
}

void TestSideDialogs::linkOpensSiteOnPress()
{
    aboutBox()->show();
    QCOMPARE(control<WebLabel>(aboutBox(), "siteLabel")->text(), developerSiteUrl().toString());
    QCOMPARE(control<WebLabel>(aboutBox(), "siteLabel")->cursor().shape(), Qt::PointingHandCursor);
    QTest::mousePress(control<WebLabel>(aboutBox(), "siteLabel"), Qt::LeftButton);
    QCOMPARE(m_windows->system.opened, QList<QUrl>{developerSiteUrl()}); // at the press, not the release
    QTest::mouseRelease(control<WebLabel>(aboutBox(), "siteLabel"), Qt::LeftButton);
    QCOMPARE(m_windows->system.opened.size(), 1);
    QVERIFY(aboutBox()->isVisible());
    // The notices of what others made: the file, opened by the system's viewer.
    QTest::mousePress(control<WebLabel>(aboutBox(), "creditsLabel"), Qt::LeftButton);
    QCOMPARE(m_windows->system.opened, (QList<QUrl>{developerSiteUrl(), QUrl::fromLocalFile(creditsFile())}));
    QVERIFY(aboutBox()->isVisible());
    QCOMPARE(control<SpeedButton>(aboutBox(), "okButton")->picture(), CommandPicture::Power);
    control<SpeedButton>(aboutBox(), "okButton")->click();
    QVERIFY(!aboutBox()->isVisible());
}

void TestSideDialogs::developerSiteShowsNoWindow()
{
    control<QAction>(mainWindow(), "developerSiteAction")->trigger();
    QCOMPARE(m_windows->system.opened, QList<QUrl>{developerSiteUrl()});
    QVERIFY(developerSiteUrl().isValid());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!aboutBox()->isVisible());
}

void TestSideDialogs::controlsCarryTheirLayoutNames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("className");
    const struct
    {
        const char *window, *control, *className;
    } rows[] = {
        {"mainWindow", "discTable", "DiscTable"},
        {"mainWindow", "exitButton", "SpeedButton"},
        {"mainWindow", "clearButton", "QToolButton"},
        {"mainWindow", "tableMenu", "QMenu"},
        {"mainWindow", "editAction", "QAction"},
        {"discDialog", "titleEdit", "QLineEdit"},
        {"discDialog", "personBox", "QComboBox"},
        {"discDialog", "dateEdit", "DateEdit"},
        {"discDialog", "confirmButton", "SpeedButton"},
        {"listEditor", "peopleListButton", "SpeedButton"},
        {"listEditor", "entriesView", "QListView"},
        {"listEditor", "entryGroup", "QGroupBox"},
        {"aboutBox", "siteLabel", "WebLabel"},
        {"aboutBox", "creditsLabel", "WebLabel"},
        {"aboutBox", "nameLabel", "QLabel"},
        {"notificationSettings", "soundFileEdit", "FileNameEdit"},
    };
    for (const auto &row : rows)
        QTest::addRow("%s.%s", row.window, row.control)
            << QString::fromLatin1(row.window) << QString::fromLatin1(row.control)
            << QString::fromLatin1(row.className);
}

void TestSideDialogs::controlsCarryTheirLayoutNames()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, className);
    QObject *owner =
        window == u"mainWindow"_s ? mainWindow() : mainWindow()->findChild<QWidget *>(window);
    QVERIFY2(owner && owner->objectName() == window, qPrintable(window));
    QObject *found = owner->findChild<QObject *>(control);
    QVERIFY2(found, qPrintable(window + u'.' + control));
    if (!className.isEmpty())
        QVERIFY2(found->inherits(className.toLatin1().constData()),
                 found->metaObject()->className());
}

// Tab follows the screen, the focus mark shows from the start, the browse
// button is named with its key, and Alt+F4 closes as "Закрыть" does.
void TestSideDialogs::notificationsByKeys()
{
    notificationSettings()->show();
    QVERIFY(QTest::qWaitForWindowActive(notificationSettings()));
    QVERIFY(notificationSettings()->testAttribute(Qt::WA_KeyboardFocusChange));
    QCOMPARE(QApplication::focusWidget(),
             control<QCheckBox>(notificationSettings(), "enabledCheck"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QCheckBox>(notificationSettings(), "soundCheck"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             control<FileNameEdit>(notificationSettings(), "soundFileEdit"));

    const auto *browse =
        control<FileNameEdit>(notificationSettings(), "soundFileEdit")->findChild<QToolButton *>();
    QVERIFY(browse);
    QCOMPARE(browse->accessibleName(), u"Выбрать файл"_s);
    QCOMPARE(browse->accessibleDescription(),
             u"Клавиши: "_s + keyName(QKeySequence(Qt::ALT | Qt::Key_Down)));
    QCOMPARE(control<SpeedButton>(notificationSettings(), "closeButton")->accessibleDescription(),
             u"Клавиши: Alt+F4"_s);
#ifndef Q_OS_WIN // Windows turns Alt+F4 into the close box itself
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!notificationSettings()->isVisible());
#endif
}

// The site's link has the focus when the box opens, Tab goes on to the
// credits' link, and Enter or Space open either without closing the box;
// a screen reader hears where each leads.
void TestSideDialogs::aboutByKeys()
{
    aboutBox()->show();
    QVERIFY(QTest::qWaitForWindowActive(aboutBox()));
    auto *link = control<WebLabel>(aboutBox(), "siteLabel");
    QCOMPARE(QApplication::focusWidget(), link);
    for (const int key : {Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(link, Qt::Key(key));
    QCOMPARE(m_windows->system.opened, QList<QUrl>(2, developerSiteUrl()));
    QTest::keyClick(link, Qt::Key_Tab);
    auto *credits = control<WebLabel>(aboutBox(), "creditsLabel");
    QCOMPARE(QApplication::focusWidget(), credits);
    QTest::keyClick(credits, Qt::Key_Return);
    QCOMPARE(m_windows->system.opened.last(), QUrl::fromLocalFile(creditsFile()));
    QVERIFY(aboutBox()->isVisible());
    QVERIFY(credits->accessibleDescription().startsWith(QDir::toNativeSeparators(creditsFile())));
    QCOMPARE(credits->accessibleName(), credits->text());
    QCOMPARE(control<SpeedButton>(aboutBox(), "okButton")->accessibleDescription(),
             u"Клавиши: Alt+F4"_s);
#ifndef Q_OS_WIN // Windows turns Alt+F4 into the close box itself
    QTest::keyClick(link, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!aboutBox()->isVisible());
#endif
}

QTEST_MAIN(TestSideDialogs)
#include "tst_sidedialogs.moc"
