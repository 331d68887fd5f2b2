#include "CalendarDays.h"

#include "Wording.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

const QString kDaysName = u"qt_calendar_calendarview"_s;
constexpr char kHeard[] = "lendoraDaysHeard";

QTableView *daysOf(QCalendarWidget *calendar)
{
    return calendar->findChild<QTableView *>(kDaysName);
}

// The item views number their cells for a screen reader as a table with its
// two headers: row and column 0 are the headers' (hidden here, but there).
int childNumber(const QTableView *days, const QModelIndex &index)
{
    return (index.row() + 1) * (days->model()->columnCount() + 1) + index.column() + 1;
}

QModelIndex cellOf(const QTableView *days, int number)
{
    const int columns = days->model()->columnCount() + 1;
    return days->model()->index(number / columns - 1, number % columns - 1);
}

// The date a cell shows. The grid's first row names the weekdays; then come
// six weeks, the first of which may begin in the month before and the last
// two may end in the month after.
QDate dateOf(const QCalendarWidget *calendar, const QModelIndex &index)
{
    const int day = index.data().toInt();
    if (index.row() < 1 || day < 1)
        return {};
    QDate month(calendar->yearShown(), calendar->monthShown(), 1);
    if (index.row() == 1 && day > 7)
        month = month.addMonths(-1);
    else if (index.row() >= 5 && day < 15)
        month = month.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

class DayAccessible : public QAccessibleInterface
{
public:
    // The day at number, showing date (none in the weekdays' row).
    DayAccessible(QTableView *days, QCalendarWidget *calendar, int number, QDate date)
        : m_days(days), m_calendar(calendar), m_number(number), m_date(date)
    {
    }

    bool isValid() const override { return m_days && m_calendar; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_days ? m_days->window()->windowHandle() : nullptr;
    }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_days.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        return m_date.isValid() ? Wording::calendarDay(m_date)
                                : cellOf(m_days, m_number).data().toString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = m_days->visualRect(cellOf(m_days, m_number));
        return QRect(m_days->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const QModelIndex index = cellOf(m_days, m_number);
        state.focusable = state.selectable = true;
        state.focused = m_days->hasFocus() && m_days->currentIndex() == index;
        state.selected = m_date.isValid() && m_date == m_calendar->selectedDate();
        return state;
    }
    int number() const { return m_number; }

private:
    QPointer<QTableView> m_days;
    QPointer<QCalendarWidget> m_calendar;
    int m_number;
    QDate m_date;
};

// The grid as a list of days, named by the month shown.
class DaysAccessible : public QAccessibleWidget
{
public:
    DaysAccessible(QTableView *days, QCalendarWidget *calendar)
        : QAccessibleWidget(days, QAccessible::List), m_calendar(calendar)
    {
    }
    ~DaysAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_days))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTableView *days() const { return static_cast<QTableView *>(widget()); }
    int childCount() const override
    {
        return (days()->model()->rowCount() + 1) * (days()->model()->columnCount() + 1);
    }
    QAccessibleInterface *child(int number) const override
    {
        const QModelIndex index = cellOf(days(), number);
        if (!m_calendar || !index.isValid())
            return nullptr;
        // A cell is another object for each date it shows: a reader speaks
        // a focus only when it arrives on another object, and Page Down
        // leaves the focus in the same cell.
        const QDate date = dateOf(m_calendar, index);
        const std::pair key{number, date.toJulianDay()};
        if (const auto known = m_days.constFind(key); known != m_days.cend())
            return QAccessible::accessibleInterface(*known);
        auto *day = new DayAccessible(days(), m_calendar, number, date);
        m_days.insert(key, QAccessible::registerAccessibleInterface(day));
        return day;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *day = dynamic_cast<const DayAccessible *>(child);
        return day ? day->number() : -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = days()->currentIndex();
        return current.isValid() ? child(childNumber(days(), current)) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_calendar) {
            const QLocale russian(QLocale::Russian, QLocale::Russia);
            return u"Календарь, %1 %2"_s.arg(
                russian.standaloneMonthName(m_calendar->monthShown()).toLower())
                .arg(m_calendar->yearShown());
        }
        return QAccessibleWidget::text(t);
    }

private:
    QPointer<QCalendarWidget> m_calendar;
    mutable QHash<std::pair<int, qint64>, QAccessible::Id> m_days;
};

QAccessibleInterface *daysAccessible(const QString &, QObject *object)
{
    auto *days = qobject_cast<QTableView *>(object);
    if (!days || !days->property(kHeard).toBool())
        return nullptr;
    for (QObject *up = days->parent(); up; up = up->parent())
        if (auto *calendar = qobject_cast<QCalendarWidget *>(up))
            return new DaysAccessible(days, calendar);
    return nullptr;
}

} // namespace

void makeDaysHeard(QCalendarWidget *calendar)
{
    QAccessible::installFactory(daysAccessible); // kept once, however often installed
    if (QTableView *days = daysOf(calendar)) {
        days->setProperty(kHeard, true);
        // With a reader running, the calendar's own making has already given
        // the grid Qt's table interface: it is let go, so the next question
        // gets the list of days.
        if (QAccessible::isActive()) {
            if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(days);
                made && !dynamic_cast<DaysAccessible *>(made))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
    // Another month or year by its keys may leave the focus in the same cell.
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, calendar,
                     [calendar] { tellCurrentDay(calendar); });
}

void tellCurrentDay(QCalendarWidget *calendar)
{
    QTableView *days = daysOf(calendar);
    if (!days || !days->hasFocus() || !QAccessible::isActive() || !days->currentIndex().isValid())
        return;
    QAccessibleEvent focus(days, QAccessible::Focus);
    focus.setChild(childNumber(days, days->currentIndex()));
    QAccessible::updateAccessibility(&focus);
}
