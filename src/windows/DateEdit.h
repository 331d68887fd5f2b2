#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// A masked date box with a drop-down month calendar. Its value is the text
// with its separators and a blank in every digit position not typed, in the
// locale's date order: "  .  .    " when untouched on a Russian system. The
// text is never checked to be a real date and never defaulted.
class DateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    QString value() const { return displayText(); }
    // Lays a stored text out through the mask.
    void setValue(const QString &text);
    void clearValue();
    // The order of the parts as a date format: "dd.MM.yyyy".
    QString format() const;

    // Writes a picked day as the box's text.
    void pickDate(QDate date);
    void showCalendar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum Part
    {
        Day,
        Month,
        Year
    };
    void makeCalendar();
    void pickFromCalendar(QDate date);

    QList<Part> m_order;
    QChar m_separator;
    QCalendarWidget *m_calendar = nullptr;
};
