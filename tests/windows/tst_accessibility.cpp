// Every window as a screen reader meets it, through Qt's accessibility
// interface (what AT-SPI on Linux and UI Automation on Windows read): every
// control a user can operate carries a Russian name that says what it is, not
// the value it shows, every one names its keys, and each dialog says how it is
// confirmed and closed. What a command did is heard as a notification; the
// table's values come with their columns, the calendar's days as dates.
#include "AboutBox.h"
#include "ButtonKeys.h"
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
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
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
    const QString description = control->text(QAccessible::Description);
    if (firstKeyNamed(description).isEmpty())
        problems << place + u": names no key: \""_s + description + u'"';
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
    void dialogsSayHowToConfirmAndClose();
    void dropDownTextsNamed();
    void textBoxesReadWhole();
    void keysTypedBeforeAChordComeFirst_data();
    void keysTypedBeforeAChordComeFirst();
    void commandsAreHeard_data();
    void commandsAreHeard();
    void newsFollowsTheFocusBack();
    void tableReadsValuesWithColumns();
    void calendarSpeaksDates();
    void listEditorTitleNamesItsList();
    void altLetterTypesNothing();
    void discDialogStartsAtTheTitle();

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
    m_windows->write(DataFiles::kCatalogue,
                     "A|CD-R|Music|Anna|01.02.2026\r\nB|DVD-R|Film|Boris|  .  .    \r\n");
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
            control<DateEdit>(discDialog(), Names::dateEdit)->showCalendar();
            shown = QApplication::activePopupWidget();
            QVERIFY(qobject_cast<QCalendarWidget *>(shown));
        }
    } else if (window == u"list editor") {
        control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Anna"_s);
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
    for (ControlName line : {Names::nameLabel, Names::versionLabel, Names::authorLabel,
                             Names::messengerLabel, Names::emailLabel, Names::makerLabel})
        QVERIFY2(description.contains(control<QLabel>(aboutBox(), line)->text()), line.latin1());
    QVERIFY(description.contains(developerSiteUrl().toString()));

    QAccessibleInterface *link =
        QAccessible::queryAccessibleInterface(control<WebLabel>(aboutBox(), Names::siteLabel));
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), u"Сайт разработчика"_s);
    QVERIFY(link->text(QAccessible::Description).contains(developerSiteUrl().toString()));
    QVERIFY(link->actionInterface());
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_windows->system.opened, QList<QUrl>{developerSiteUrl()});
    QVERIFY(aboutBox()->isVisible());

    // Each link opens its own target: the credits' link the notices' file.
    QAccessibleInterface *credits =
        QAccessible::queryAccessibleInterface(control<WebLabel>(aboutBox(), Names::creditsLabel));
    QCOMPARE(credits->role(), QAccessible::Link);
    QVERIFY(description.contains(credits->text(QAccessible::Name)));
    credits->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_windows->system.opened, (QList<QUrl>{developerSiteUrl(), QUrl::fromLocalFile(creditsFile())}));
}

namespace {

QString descriptionOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

// What a screen reader is told as it happens: the text of every notification
// that shows, while it lives. (The offscreen platform has no screen reader, so
// Qt sends no accessibility events: the showing itself is watched.) And in
// what order: "focus" as the focus comes to a control, "told" once that
// change is over (when Qt tells a reader the focus), "news" as a
// notification shows.
class Heard : public QObject
{
public:
    Heard() { qApp->installEventFilter(this); }
    QStringList said;
    QStringList order;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            order << u"focus"_s;
            QMetaObject::invokeMethod(this, [this] { order << u"told"_s; }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(watched);
            if (shown && shown->role() == QAccessible::Notification) {
                said << shown->text(QAccessible::Name);
                order << u"news"_s;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Opening, a reader hears the window's description after its title: how to
// confirm it (where it has a confirmation) and how to close it, and that
// Enter and Esc close nothing.
void TestAccessibility::dialogsSayHowToConfirmAndClose()
{
    discDialog()->prepareForAdding();
    QVERIFY(descriptionOf(discDialog()).contains(u"Ctrl+Return — добавить диск"_s));
    discDialog()->prepareForEditing({}, DiscEntry{u"A"_s, u"CD-R"_s, u"M"_s, u"P"_s, {}});
    QVERIFY(descriptionOf(discDialog()).contains(u"Ctrl+Return — сохранить изменения"_s));
    for (QWidget *dialog : std::initializer_list<QWidget *>{
             discDialog(), listEditor(), notificationSettings(), aboutBox()}) {
        const QString description = descriptionOf(dialog);
        QVERIFY2(description.contains(u"Alt+F4 — закрыть"_s), qPrintable(description));
    }
    for (QWidget *dialog :
         std::initializer_list<QWidget *>{discDialog(), listEditor(), notificationSettings()})
        QVERIFY(descriptionOf(dialog).contains(u"Enter и Esc окно не закрывают."_s));
    // Each field adds its own keys: the drop-downs' lists, the date's format
    // and calendar.
    QVERIFY(descriptionOf(control<QComboBox>(discDialog(), Names::typeBox))
                .contains(u"Ctrl+L — изменить список поля «Тип»"_s));
    const QString date = descriptionOf(control<DateEdit>(discDialog(), Names::dateEdit));
    QVERIFY2(date.startsWith(u"Формат ДД.ММ.ГГГГ."_s) &&
                 date.contains(keyName(QKeySequence(Qt::ALT | Qt::Key_Down)) + u" — календарь"_s),
             qPrintable(date));
    QVERIFY(descriptionOf(discTable()).contains(u"F5 — обновить"_s));
}

// The text inside each drop-down has the focus and a name of its own, and
// no caption's colon reaches a name.
void TestAccessibility::dropDownTextsNamed()
{
    for (ControlName box : {Names::typeBox, Names::contentBox, Names::personBox}) {
        QLineEdit *text = control<QComboBox>(discDialog(), box)->lineEdit();
        QAccessibleInterface *named = QAccessible::queryAccessibleInterface(text);
        QCOMPARE(named->text(QAccessible::Name),
                 control<QComboBox>(discDialog(), box)->accessibleName());
        QVERIFY(named->text(QAccessible::Description).contains(u"Ctrl+L"_s));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(
                 control<QCheckBox>(notificationSettings(), Names::soundCheck))
                 ->text(QAccessible::Name),
             u"Звук"_s);
}

// A reader joins a box's line from its text attribute runs, as Orca does:
// each box's whole text comes back, its last letter too.
void TestAccessibility::textBoxesReadWhole()
{
    discDialog()->prepareForEditing(
        {}, DiscEntry{u"Ёлки"_s, u"CD-R"_s, u"Music"_s, u"Anna"_s, u"15.12.2026"_s});
    control<QLineEdit>(listEditor(), Names::entryEdit)->setText(u"Борис"_s);
    QList<QLineEdit *> boxes{control<QLineEdit>(discDialog(), Names::titleEdit),
                             control<DateEdit>(discDialog(), Names::dateEdit),
                             control<QLineEdit>(listEditor(), Names::entryEdit),
                             control<QLineEdit>(notificationSettings(), Names::soundFileEdit)};
    for (ControlName box : {Names::typeBox, Names::contentBox, Names::personBox})
        boxes << control<QComboBox>(discDialog(), box)->lineEdit();
    for (QLineEdit *box : boxes) {
        if (box->text().isEmpty())
            box->setText(u"Default.wav"_s);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(box);
        QVERIFY(read);
        QAccessibleTextInterface *text = read->textInterface();
        QVERIFY2(text, qPrintable(box->objectName()));
        QCOMPARE(read->role(), QAccessible::EditableText);
        QString joined;
        for (int offset = 0; offset < text->characterCount();) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && end > offset, qPrintable(box->text()));
            joined += text->text(offset, end);
            offset = end;
        }
        QCOMPARE(joined, box->text());
        QCOMPARE(read->text(QAccessible::Value), box->text());
    }
}

namespace {

// Holds typed keys back and hands them on later, as Qt's bridge to a screen
// reader does while the reader looks at them.
class ReaderBridge : public QObject
{
public:
    ReaderBridge() { qApp->installEventFilter(this); }
    ~ReaderBridge() override
    {
        for (const auto &held : std::as_const(m_held))
            delete held.second;
    }

    // Hands on what was held, in the order it came.
    void release()
    {
        qApp->removeEventFilter(this);
        for (auto &[target, key] : m_held) {
            if (target)
                QCoreApplication::postEvent(target, key);
            else
                delete key;
            key = nullptr;
        }
        m_held.clear();
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        m_held.append({watched, new QKeyEvent(key->type(), key->key(), key->modifiers(),
                                              key->text(), key->isAutoRepeat(), key->count())});
        return true;
    }

private:
    QList<std::pair<QPointer<QObject>, QKeyEvent *>> m_held;
};

} // namespace

void TestAccessibility::keysTypedBeforeAChordComeFirst_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("titleLeft");
    QTest::newRow("Ctrl+Enter adds the title typed")
        << int(Qt::ControlModifier) << int(Qt::Key_Return) << u"Abc"_s << u"Abc"_s;
    QTest::newRow("Ctrl+Shift+Delete clears the title typed")
        << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Delete) << QString()
        << QString();
}

// Typed quickly before a chord, with a screen reader's bridge between the
// keyboard and the program, the letters still come first.
void TestAccessibility::keysTypedBeforeAChordComeFirst()
{
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(QString, added);
    QFETCH(QString, titleLeft);
    discDialog()->prepareForAdding();
    control<QCheckBox>(discDialog(), Names::closeWindowCheck)->setChecked(false);
    discDialog()->show();
    discDialog()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), discDialog());
    fillDiscForm(QString(), u"Music"_s, u"Anna"_s);
    auto *title = control<QLineEdit>(discDialog(), Names::titleEdit);
    title->setFocus();
    QTRY_VERIFY(title->hasFocus());
    const int before = shownDiscs().count();
    {
        ReaderBridge bridge;
        QTest::keyClicks(title, u"Abc"_s);
        QTest::keyClick(title, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(title->text(), QString()); // nothing has come through yet
        bridge.release();
    }
    QCOMPARE(title->text(), titleLeft);
    QCOMPARE(shownDiscs().count(), before + (added.isEmpty() ? 0 : 1));
    if (!added.isEmpty())
        QCOMPARE(shownDiscs().entry(before).name, added);
    discDialog()->hide();
}

void TestAccessibility::commandsAreHeard_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("Ctrl+Down") << u"move down"_s
                               << QStringList{u"Диск «A» перемещён вниз: диск 2 из 2."_s};
    QTest::newRow("Ctrl+Down on the last row")
        << u"move down twice"_s
        << QStringList{u"Диск «A» перемещён вниз: диск 2 из 2."_s, u"Диск уже последний."_s};
    QTest::newRow("F5") << u"refresh"_s << QStringList{u"Таблица обновлена, дисков: 2."_s};
    QTest::newRow("Delete, Yes") << u"delete"_s << QStringList{u"Диск «A» удалён, дисков: 1."_s};
    QTest::newRow("Delete, No") << u"delete refused"_s << QStringList{};
    QTest::newRow("Ctrl+Enter, the dialog left open")
        << u"add"_s << QStringList{u"Диск «New» добавлен, дисков: 3."_s};
    QTest::newRow("Ctrl+3 in the list editor")
        << u"switch list"_s << QStringList{u"Список «Тип диска», 5 записей."_s};
    QTest::newRow("F2 in the list editor")
        << u"change entry"_s << QStringList{u"Режим «Редактирование»: «Anna»."_s};
    QTest::newRow("Ctrl+Shift+Delete in the list editor, No")
        << u"clear list refused"_s << QStringList{};
    QTest::newRow("Ctrl+Shift+Delete in the list editor, Yes")
        << u"clear list"_s << QStringList{u"Список «Люди» очищен."_s};
}

// Each command tells what it did, once, and a command that did nothing tells nothing.
void TestAccessibility::commandsAreHeard()
{
    QFETCH(QString, command);
    QFETCH(QStringList, heard);
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    DiscTable *table = discTable();
    Heard reader;
    // The commands of a selected row are enabled as it is selected.
    const auto selectFirst = [table] {
        QTest::keyClick(table, Qt::Key_Down);
        QVERIFY(control<QAction>(mainWindow(), Names::moveDownAction)->isEnabled());
    };
    if (command.startsWith(u"move down")) {
        selectFirst();
        QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
        if (command == u"move down twice") {
            QTRY_COMPARE(reader.said.size(), 1);
            QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
        }
    } else if (command == u"refresh") {
        QTest::keyClick(table, Qt::Key_F5);
    } else if (command.startsWith(u"delete")) {
        m_windows->system.answers = {command == u"delete" ? QMessageBox::Yes : QMessageBox::No};
        selectFirst();
        QTest::keyClick(table, Qt::Key_Delete);
    } else if (command == u"add") {
        whenModalShows([&reader, heard](QWidget *) {
            QTRY_COMPARE(QApplication::activeWindow(), discDialog());
            control<QCheckBox>(discDialog(), Names::closeWindowCheck)->setChecked(false);
            fillDiscForm(u"New"_s, u"Music"_s, u"Anna"_s);
            QTest::keyClick(control<QLineEdit>(discDialog(), Names::titleEdit), Qt::Key_Return,
                            Qt::ControlModifier);
            QTRY_COMPARE(reader.said, heard);
            QVERIFY(discDialog()->isVisible());
        });
        QTest::keyClick(table, Qt::Key_Insert);
    } else {
        auto *entry = control<QLineEdit>(listEditor(), Names::entryEdit);
        auto *entries = control<QListView>(listEditor(), Names::entriesView);
        listEditor()->show();
        listEditor()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), listEditor());
        if (command == u"switch list") {
            QTest::keyClick(entry, Qt::Key_3, Qt::ControlModifier);
        } else if (command == u"change entry") {
            entries->setFocus();
            QTRY_VERIFY(entries->selectionModel()->hasSelection()); // Tab selects the current entry
            QTest::keyClick(entries, Qt::Key_F2);
            QCOMPARE(entry->text(), u"Anna"_s);
        } else {
            m_windows->system.answers = {command == u"clear list" ? QMessageBox::Yes
                                                                 : QMessageBox::No};
            QTest::keyClick(entry, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(m_windows->system.texts(),
                     QStringList{u"Вы действительно хотите очистить список «Люди» (2 записи)?"_s});
            QCOMPARE(entries->model()->rowCount(), command == u"clear list" ? 0 : 2);
        }
    }
    if (heard.isEmpty()) {
        // Whatever would be told is told after the command, in the next turn
        // of events (and what that turn posts, in the one after).
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(reader.said, heard);
    listEditor()->hide();
}

// A reader with many events waiting (as when a dialog closes) drops a
// notification that came before a focus: what a dialog's command did is told
// once the focus has come back to the window and been told.
void TestAccessibility::newsFollowsTheFocusBack()
{
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    DiscTable *table = discTable();
    QTest::keyClick(table, Qt::Key_Down);
    Heard reader;
    whenModalShows([](QWidget *) {
        QTRY_COMPARE(QApplication::activeWindow(), discDialog());
        QTest::keyClick(control<QLineEdit>(discDialog(), Names::titleEdit), Qt::Key_Return,
                        Qt::ControlModifier);
    });
    QTest::keyClick(table, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!discDialog()->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(!reader.order.contains(u"news"_s)); // no window is active yet
    // The window manager gives the focus back (the offscreen platform has none).
    reader.order.clear();
    mainWindow()->activateWindow();
    QTRY_VERIFY2(reader.order.contains(u"news"_s), qPrintable(reader.order.join(u", "_s)));
    const qsizetype lastTold = reader.order.lastIndexOf(u"told"_s);
    QVERIFY2(lastTold >= 0 && lastTold < reader.order.indexOf(u"news"_s),
             qPrintable(reader.order.join(u", "_s)));
}

// Up and Down read a row's values, each with its column, and the row's
// place; Left and Right go from value to value in the row.
void TestAccessibility::tableReadsValuesWithColumns()
{
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    DiscTable *table = discTable();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table);
    QVERIFY(iface->tableInterface());
    const auto cell = [iface](int row, int column) {
        return iface->tableInterface()->cellAt(row, column);
    };
    QCOMPARE(cell(0, 1)->text(QAccessible::Name), u"Тип: CD-R"_s);
    QCOMPARE(cell(1, 4)->text(QAccessible::Name), u"Когда отдан: не указано"_s);
    QCOMPARE(cell(1, 0)->text(QAccessible::Description), u"диск 2 из 2"_s);

    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Right);
    QCOMPARE(table->currentIndex(), table->model()->index(0, 2));
    QTest::keyClick(table, Qt::Key_Down); // the column stays
    QCOMPARE(table->currentIndex(), table->model()->index(1, 2));
    QVERIFY(table->selectionModel()->isRowSelected(1, {}));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(table, Qt::Key_Left);
    QCOMPARE(table->currentIndex(), table->model()->index(1, 0));
    QVERIFY(table->selectionModel()->isRowSelected(1, {}));
}

// The calendar is a list of days, each named by its date; the current day is
// told as it opens and as the keys move it, also to another month.
void TestAccessibility::calendarSpeaksDates()
{
    discDialog()->prepareForEditing(
        {}, DiscEntry{u"A"_s, u"CD-R"_s, u"Music"_s, u"Anna"_s, u"01.02.2026"_s});
    discDialog()->show();
    QVERIFY(QTest::qWaitForWindowActive(discDialog()));
    control<DateEdit>(discDialog(), Names::dateEdit)->showCalendar();
    auto *calendar = qobject_cast<QCalendarWidget *>(QApplication::activePopupWidget());
    QVERIFY(calendar);
    QWidget *days = calendar->findChild<QWidget *>(u"qt_calendar_calendarview"_s);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(days);
    QCOMPARE(list->role(), QAccessible::List);
    QVERIFY(list->text(QAccessible::Description).contains(u"Клавиши:"_s));
    const auto current = [list] {
        QAccessibleInterface *day = list->focusChild();
        return day ? day->text(QAccessible::Name) : QString();
    };
    QCOMPARE(list->text(QAccessible::Name), u"Календарь, февраль 2026"_s);
    QCOMPARE(current(), u"1 февраля 2026 года, воскресенье"_s);
    QVERIFY(list->focusChild()->state().selected);
    // A day of the month before, shown in the first week, is a date of that month.
    QTest::keyClick(days, Qt::Key_Left);
    QCOMPARE(current(), u"31 января 2026 года, суббота"_s);
    QTest::keyClick(days, Qt::Key_PageDown);
    QCOMPARE(current(), u"28 февраля 2026 года, суббота"_s);
    QTest::keyClick(days, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(current(), u"28 февраля 2025 года, пятница"_s);
    QCOMPARE(list->text(QAccessible::Name), u"Календарь, февраль 2025"_s);
    // The weekdays' row keeps its names.
    QAccessibleInterface *header = list->child(1 * 8 + 1);
    QVERIFY(header);
    QVERIFY(!header->text(QAccessible::Name).isEmpty());
    QTest::keyClick(days, Qt::Key_Escape);
}

void TestAccessibility::listEditorTitleNamesItsList()
{
    listEditor()->show();
    QVERIFY(QTest::qWaitForWindowActive(listEditor()));
    QCOMPARE(listEditor()->windowTitle(), u"Редактирование списка: Люди"_s);
    auto *entry = control<QLineEdit>(listEditor(), Names::entryEdit);
    QTest::keyClick(entry, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(listEditor()->windowTitle(), u"Редактирование списка: Тип диска"_s);
    QVERIFY(descriptionOf(entry).startsWith(u"Список «Тип диска», режим «Добавление»."_s));
    listEditor()->hide();
}

// Captions have no access keys: Alt with a letter types nothing.
void TestAccessibility::altLetterTypesNothing()
{
    discDialog()->prepareForAdding();
    discDialog()->show();
    QVERIFY(QTest::qWaitForWindowActive(discDialog()));
    auto *title = control<QLineEdit>(discDialog(), Names::titleEdit);
    title->setText(u"CD"_s);
    QTest::keyClick(title, 'n', Qt::AltModifier);
    QTest::keyClicks(title, u"x"_s);
    QCOMPARE(title->text(), u"CDx"_s);
}

// Each showing starts at the title, and "Очистить все" brings the focus back
// there, so what is typed next is a title.
void TestAccessibility::discDialogStartsAtTheTitle()
{
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    auto *title = control<QLineEdit>(discDialog(), Names::titleEdit);
    bool clearedToTitle = false;
    whenModalShows([&clearedToTitle, title](QWidget *) {
        QTRY_COMPARE(QApplication::activeWindow(), discDialog());
        auto *type = control<QComboBox>(discDialog(), Names::typeBox);
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        clearedToTitle = title->hasFocus();
        control<DateEdit>(discDialog(), Names::dateEdit)->setFocus(); // left there
    });
    QTest::keyClick(discTable(), Qt::Key_Insert);
    QVERIFY(clearedToTitle);
    mainWindow()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), mainWindow());
    bool openedAtTitle = false;
    whenModalShows([&openedAtTitle, title](QWidget *) {
        QTRY_COMPARE(QApplication::activeWindow(), discDialog());
        openedAtTitle = title->hasFocus();
    });
    QTest::keyClick(discTable(), Qt::Key_Insert);
    QVERIFY(openedAtTitle);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
