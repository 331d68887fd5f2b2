#include "DateEdit.h"

#include "ButtonKeys.h"
#include "CalendarDays.h"
#include "Skin.h"
#include "Wording.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    // The locale's short date format gives the order of the parts and the separator.
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    m_separator = u'.';
    for (const QChar c : format) {
        const Part part = c == u'd' ? Day : c == u'M' ? Month : Year;
        if (c == u'd' || c == u'M' || c == u'y') {
            if (!m_order.contains(part))
                m_order << part;
        } else if (m_order.size() == 1 && c.isPunct()) {
            m_separator = c; // a blank (as in "d MMM yyyy") would leave nothing to see
        }
    }
    if (m_order.size() != 3)
        m_order = {Day, Month, Year};

    QString mask;
    for (const Part part : std::as_const(m_order)) {
        if (!mask.isEmpty())
            mask += u'\\' + QString(m_separator);
        mask += part == Year ? u"9999"_s : u"99"_s;
    }
    setInputMask(mask + u"; "_s);
    setMaxLength(10);

    QAction *drop = addAction(Skin::dropDownArrow(), QLineEdit::TrailingPosition);
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);
    nameLineEditButton(this, drop, u"Календарь"_s, keyName(QKeySequence(Qt::ALT | Qt::Key_Down)));
}

void DateEdit::setValue(const QString &text)
{
    setText(text);
}

void DateEdit::clearValue()
{
    clear();
}

QString DateEdit::format() const
{
    QStringList parts;
    for (const Part part : std::as_const(m_order))
        parts << (part == Day ? u"dd"_s : part == Month ? u"MM"_s : u"yyyy"_s);
    return parts.join(m_separator);
}

void DateEdit::pickDate(QDate date)
{
    QString text;
    for (const Part part : std::as_const(m_order)) {
        if (!text.isEmpty())
            text += m_separator;
        switch (part) {
        case Day:
            text += u"%1"_s.arg(date.day(), 2, 10, QLatin1Char('0'));
            break;
        case Month:
            text += u"%1"_s.arg(date.month(), 2, 10, QLatin1Char('0'));
            break;
        case Year:
            text += u"%1"_s.arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        }
    }
    setText(text);
}

void DateEdit::showCalendar()
{
    if (!m_calendar)
        makeCalendar();
    // Start at the date the box holds, when it holds one.
    QDate shown = QDate::currentDate();
    const QStringList parts = displayText().split(m_separator);
    if (parts.size() == 3) {
        int values[3] = {};
        for (int i = 0; i < 3; ++i)
            values[m_order[i]] = parts[i].trimmed().toInt(); // 0 when not typed
        const QDate typed(values[Year], values[Month], values[Day]);
        if (typed.isValid())
            shown = typed;
    }
    m_calendar->setSelectedDate(shown);
    m_calendar->adjustSize();
    m_calendar->move(mapToGlobal(QPoint(width() - m_calendar->width(), height())));
    m_calendar->show();
    m_calendar->setFocus();
    tellCurrentDay(m_calendar);
}

void DateEdit::makeCalendar()
{
    m_calendar = new QCalendarWidget(this);
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setAccessibleName(u"Календарь"_s);
    m_calendar->setAccessibleDescription(Wording::calendarKeys());
    makeDaysHeard(m_calendar);
    // A click on a day, or Enter (activated) or Space on the day chosen by
    // the arrows; Esc closes the calendar and picks nothing.
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::pickFromCalendar);
    connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::pickFromCalendar);
    if (auto *days = m_calendar->findChild<QTableView *>(u"qt_calendar_calendarview"_s)) {
        days->setAccessibleName(u"Дни месяца"_s);
        days->setAccessibleDescription(Wording::calendarKeys());
        days->installEventFilter(this);
    }
    // The month and year buttons take no focus: the keys of the days do
    // what they do.
    const struct
    {
        const char *name;
        QString accessibleName;
        QString keys;
    } buttons[] = {
        {"qt_calendar_prevmonth", u"Предыдущий месяц"_s, keyName(QKeySequence(Qt::Key_PageUp))},
        {"qt_calendar_nextmonth", u"Следующий месяц"_s, keyName(QKeySequence(Qt::Key_PageDown))},
        {"qt_calendar_monthbutton", u"Месяц"_s,
         keyName(QKeySequence(Qt::Key_PageUp)) + u", "_s + keyName(QKeySequence(Qt::Key_PageDown))},
        {"qt_calendar_yearbutton", u"Год"_s,
         keyName(QKeySequence(Qt::CTRL | Qt::Key_PageUp)) + u", "_s +
             keyName(QKeySequence(Qt::CTRL | Qt::Key_PageDown))},
    };
    for (const auto &button : buttons) {
        if (auto *found = m_calendar->findChild<QToolButton *>(QString::fromLatin1(button.name))) {
            found->setAccessibleName(button.accessibleName);
            nameKeys(found, button.keys);
        }
    }
    if (auto *year = m_calendar->findChild<QWidget *>(u"qt_calendar_yearedit"_s))
        year->setAccessibleName(u"Год"_s);
}

void DateEdit::pickFromCalendar(QDate date)
{
    m_calendar->hide();
    pickDate(date);
    setFocus();
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_calendar && m_calendar->isVisible()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() == Qt::ControlModifier;
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            pickFromCalendar(m_calendar->selectedDate());
            return true;
        }
        // A year back or on, as the year button does by the mouse.
        if (ctrl && (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
            m_calendar->setSelectedDate(
                m_calendar->selectedDate().addYears(key->key() == Qt::Key_PageUp ? -1 : 1));
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
