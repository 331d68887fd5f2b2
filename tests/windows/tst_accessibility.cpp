// Every window as a screen reader meets it, through Qt's accessibility
// interface (what AT-SPI on Linux and UI Automation on Windows read): every
// control a user can operate carries a Russian name that says what it is, not
// the value it shows, and every one that takes no focus names its keys.
#include "AboutBox.h"
#include "Controls.h"
#include "Credits.h"
#include "DataFiles.h"
#include "DateEdit.h"
#include "DeveloperSite.h"
#include "DiscDialog.h"
#include "DiscEntry.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "NotificationSettings.h"
#include "RunWindows.h"
#include "Skin.h"
#include "WebLabel.h"
#include "WindowsFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

bool operable(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Where a control is, for the messages: its window's and its own object names.
QString placeOf(const QObject *object)
{
    QString place = object->objectName().isEmpty()
                        ? QString::fromLatin1(object->metaObject()->className())
                        : object->objectName();
    for (const QObject *up = object->parent(); up; up = up->parent())
        if (up->isWidgetType() && static_cast<const QWidget *>(up)->isWindow()) {
            place.prepend(up->objectName() + u'.');
            break;
        }
    return place;
}

// The first key a description names ("Клавиши: Ctrl+L в поле «Тип»" names Ctrl+L).
QKeySequence firstKeyNamed(const QString &description)
{
    static const QRegularExpression keys(u"Клавиши: ([^ ,]+)"_s);
    const QRegularExpressionMatch found = keys.match(description);
    return found.hasMatch() ? QKeySequence::fromString(found.captured(1), QKeySequence::NativeText)
                            : QKeySequence();
}

void checkControl(QAccessibleInterface *control, QStringList &problems, int &checked)
{
    const auto *widget = static_cast<const QWidget *>(control->object());
    const QString place = placeOf(widget);
    const QString name = control->text(QAccessible::Name).trimmed();
    static const QRegularExpression russian(u"[А-Яа-яЁё]"_s);
    ++checked;
    if (name.isEmpty()) {
        problems << place + u": no name"_s;
        return;
    }
    if (!name.contains(russian) && name != u"OK"_s)
        problems << place + u": a name not in Russian: "_s + name;
    const QAccessible::Role role = control->role();
    const bool holdsText = role == QAccessible::ComboBox || role == QAccessible::EditableText ||
                           role == QAccessible::SpinBox;
    const QString value = control->text(QAccessible::Value);
    if (holdsText && !value.isEmpty() && name == value)
        problems << place + u": named by its value: "_s + name;
    if (widget->focusPolicy() == Qt::NoFocus) {
        const QString description = control->text(QAccessible::Description);
        if (firstKeyNamed(description).isEmpty())
            problems << place + u": takes no focus and names no key: \""_s + description + u'"';
    }
}

// Every visible control under iface; the rows and cells of a table or list
// and the entries of a drop-down are values, not controls.
void walk(QAccessibleInterface *iface, QStringList &problems, int &checked)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        if (child->object() && child->object()->isWidgetType() && operable(role))
            checkControl(child, problems, checked);
        if (role == QAccessible::Table || role == QAccessible::List ||
            role == QAccessible::ComboBox)
            continue;
        walk(child, problems, checked);
    }
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyControlNamed_data();
    void everyControlNamed();
    void titleEditorNamed();
    void aboutReadsAsAWhole();

private:
    std::unique_ptr<WindowsFixture> m_windows;
};

void TestAccessibility::initTestCase()
{
    TestSupport::useRussianLocale();
    Skin::apply(*qApp);
    QAccessible::setActive(true);
}

void TestAccessibility::init()
{
    m_windows = std::make_unique<WindowsFixture>();
    m_windows->write(DataFiles::kPeople, "Anna\r\nBoris\r\n");
    m_windows->write(DataFiles::kCatalogue, "A|CD-R|Music|Anna|01.02.2026\r\n");
    m_windows->start();
    mainWindow()->show();
}

void TestAccessibility::cleanup()
{
    m_windows.reset();
}

void TestAccessibility::everyControlNamed_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window :
         {"main window", "disc dialog", "calendar", "list editor", "notifications", "about"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestAccessibility::everyControlNamed()
{
    QFETCH(QString, window);
    QWidget *shown = mainWindow();
    if (window == u"disc dialog" || window == u"calendar") {
        // Every box holds a value, so a name taken from the value shows.
        discDialog()->prepareForEditing(
            {}, DiscEntry{u"A"_s, u"CD-R"_s, u"Music"_s, u"Anna"_s, u"01.02.2026"_s});
        discDialog()->show();
        shown = discDialog();
        if (window == u"calendar") {
            control<DateEdit>(discDialog(), "dateEdit")->showCalendar();
            shown = QApplication::activePopupWidget();
            QVERIFY(qobject_cast<QCalendarWidget *>(shown));
        }
    } else if (window == u"list editor") {
        control<QLineEdit>(listEditor(), "entryEdit")->setText(u"Anna"_s);
        shown = listEditor();
    } else if (window == u"notifications") {
        shown = notificationSettings();
    } else if (window == u"about") {
        shown = aboutBox();
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(root);
    QStringList problems;
    int checked = 0;
    if (operable(root->role()))
        checkControl(root, problems, checked);
    walk(root, problems, checked);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"\n"_s)));
    QVERIFY(checked > 0);
}

void TestAccessibility::titleEditorNamed()
{
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    DiscTable *table = discTable();
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_F2);
    auto *editor = table->findChild<QLineEdit *>();
    QVERIFY(editor);
    QAccessibleInterface *named = QAccessible::queryAccessibleInterface(editor);
    QCOMPARE(named->text(QAccessible::Name), u"Название диска"_s);
    QCOMPARE(named->text(QAccessible::Value), u"A"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(table)->text(QAccessible::Name),
             u"Таблица дисков"_s);
}

// The About box has no field to land on but its link: a screen reader reads
// its lines as the window's description and the link as a link it can open.
void TestAccessibility::aboutReadsAsAWhole()
{
    aboutBox()->show();
    QVERIFY(QTest::qWaitForWindowExposed(aboutBox()));
    const QString description =
        QAccessible::queryAccessibleInterface(aboutBox())->text(QAccessible::Description);
    for (const char *line :
         {"nameLabel", "versionLabel", "authorLabel", "messengerLabel", "emailLabel", "makerLabel"})
        QVERIFY2(description.contains(control<QLabel>(aboutBox(), line)->text()), line);
    QVERIFY(description.contains(developerSiteUrl().toString()));

    QAccessibleInterface *link =
        QAccessible::queryAccessibleInterface(control<WebLabel>(aboutBox(), "siteLabel"));
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), u"Сайт разработчика"_s);
    QVERIFY(link->text(QAccessible::Description).contains(developerSiteUrl().toString()));
    QVERIFY(link->actionInterface());
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_windows->system.opened, QList<QUrl>{developerSiteUrl()});
    QVERIFY(aboutBox()->isVisible());

    // Each link opens its own target: the credits' link the notices' file.
    QAccessibleInterface *credits =
        QAccessible::queryAccessibleInterface(control<WebLabel>(aboutBox(), "creditsLabel"));
    QCOMPARE(credits->role(), QAccessible::Link);
    QVERIFY(description.contains(credits->text(QAccessible::Name)));
    credits->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_windows->system.opened, (QList<QUrl>{developerSiteUrl(), QUrl::fromLocalFile(creditsFile())}));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
