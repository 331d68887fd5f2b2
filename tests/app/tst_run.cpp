#include "Controls.h"
#include "DataFiles.h"
#include "DiscList.h"
#include "MainWindow.h"
#include "SystemServices.h"
#include "PlatformTexts.h"
#include "ProgramFixture.h"
#include "RunWindows.h"
#include "SpeedButton.h"
#include "TerminationRequests.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

// The run as the program makes it: it ends by its main window's commands,
// writing its files, and Qt's own texts in it are Russian.
class TestRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void quitEndsTheRun();
    void quitByAltF4();
    void titleTypedInPlaceIsKept_data();
    void titleTypedInPlaceIsKept();
    void platformTextsAreRussian();

private:
    std::unique_ptr<ProgramFixture> m_run;
};

void TestRun::initTestCase()
{
    TestSupport::useRussianLocale();
}

void TestRun::init()
{
    m_run = std::make_unique<ProgramFixture>();
    m_run->write(DataFiles::kCatalogue, "A|CD-R|c|p|d\r\nB|CD-R|c|p|d\r\nC|CD-R|c|p|d\r\n");
    m_run->start();
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
}

void TestRun::cleanup()
{
    m_run.reset();
}

void TestRun::quitEndsTheRun()
{
    QTimer::singleShot(0, control<SpeedButton>(mainWindow(), Names::exitButton),
                       &QToolButton::click);
    QCOMPARE(m_run->run(), 0);
    QVERIFY(m_run->system.asked.isEmpty()); // no question on quitting
    m_run->stop();
    QCOMPARE(m_run->read(DataFiles::kCatalogue),
             "A|CD-R|c|p|d\r\nB|CD-R|c|p|d\r\nC|CD-R|c|p|d\r\n");
}

// Alt+F4 ends the run as "Выйти" and the close box do, also where no window
// manager turns it into the close box.
void TestRun::quitByAltF4()
{
#ifdef Q_OS_WIN
    QSKIP("Windows turns Alt+F4 into the close box itself");
#endif
    QTimer::singleShot(0, [] { QTest::keyClick(discTable(), Qt::Key_F4, Qt::AltModifier); });
    QCOMPARE(m_run->run(), 0);
    QVERIFY(m_run->system.asked.isEmpty());
}

void TestRun::titleTypedInPlaceIsKept_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("Alt+F4") << u"Alt+F4"_s;
    QTest::newRow("a termination request (the session ends)") << u"terminated"_s;
}

// A title typed in place and not yet confirmed goes to the catalogue however
// the run ends.
void TestRun::titleTypedInPlaceIsKept()
{
    QFETCH(QString, end);
#ifdef Q_OS_WIN
    if (end == u"Alt+F4"_s)
        QSKIP("Windows turns Alt+F4 into the close box itself");
#endif
    // A run that hears termination requests, as the program's does.
    m_run.reset();
    TerminationRequests terminations;
    m_run = std::make_unique<ProgramFixture>();
    m_run->write(DataFiles::kCatalogue, "A|CD-R|c|p|d\r\nB|CD-R|c|p|d\r\nC|CD-R|c|p|d\r\n");
    m_run->start(&terminations);
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    QTimer::singleShot(0, [end, &terminations] {
        discTable()->setCurrentIndex(discTable()->model()->index(1, 0));
        QTest::keyClick(discTable(), Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, u"Typed"_s);
        if (end == u"Alt+F4"_s) {
            QTest::keyClick(editor, Qt::Key_F4, Qt::AltModifier);
            return;
        }
#ifdef Q_OS_UNIX
        Q_UNUSED(terminations);
        std::raise(SIGTERM);
#else
        Q_EMIT terminations.requested(); // the end of the Windows session
#endif
    });
    QCOMPARE(m_run->run(), 0);
    m_run->stop();
    QCOMPARE(m_run->read(DataFiles::kCatalogue),
             "A|CD-R|c|p|d\r\nTyped|CD-R|c|p|d\r\nC|CD-R|c|p|d\r\n");
}

void TestRun::platformTextsAreRussian()
{
    QTranslator platformTexts;
    QVERIFY(loadPlatformTexts(platformTexts, QStringLiteral(LENDORA_PLATFORM_TEXTS_DIR)));
    auto plain = [](QString text) { return text.remove(u'&').section(u'\t', 0, 0); };

    // The delete question as the user sees it: Qt's own Yes and No.
    mainWindow()->appendDisc(DiscEntry{u"Диск"_s, u"t"_s, u"c"_s, u"p"_s, u"d"_s});
    selectDisc(0);
    QVERIFY(control<QAbstractButton>(mainWindow(), Names::deleteButton)->isEnabled());
    m_run->system.realBoxes = true;
    QStringList buttons;
    whenModalShows([&](QWidget *modal) {
        for (QAbstractButton *button : static_cast<QMessageBox *>(modal)->buttons())
            buttons << plain(button->text());
    });
    clickCommand(mainWindow(), Names::deleteButton);
    buttons.sort();
    QCOMPARE(buttons, (QStringList{u"Да"_s, u"Нет"_s}));

    // An edit box's context menu.
    QLineEdit edit;
    edit.setText(u"x"_s);
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            items << plain(action->text());
    QVERIFY2(items.contains(u"Копировать"_s) && items.contains(u"Вставить"_s),
             qPrintable(items.join(u", "_s)));
}

QTEST_MAIN(TestRun)
#include "tst_run.moc"
