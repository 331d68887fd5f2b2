#include "DateEdit.h"

#include "Skin.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>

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
}

void DateEdit::setValue(const QString &text)
{
    setText(text);
}

void DateEdit::clearValue()
{
    clear();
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
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(false);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
            m_calendar->hide();
            pickDate(date);
            setFocus();
        });
    }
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
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
