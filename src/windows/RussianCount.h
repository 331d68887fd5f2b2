#pragma once

#include <QString>
#include <QStringView>

// A number with its noun in the form Russian gives it: "1 изменение",
// "2 изменения", "5 изменений", "11 изменений", "21 изменение".
enum class RussianForm
{
    One,  // 1, 21, 101: "изменение"
    Few,  // 2-4, 22-24: "изменения"
    Many, // 0, 5-20, 25-30, 111: "изменений"
};

inline RussianForm russianFormOf(qint64 n)
{
    const qint64 lastTwo = (n < 0 ? -n : n) % 100;
    const qint64 last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return RussianForm::Many;
    if (last == 1)
        return RussianForm::One;
    if (last >= 2 && last <= 4)
        return RussianForm::Few;
    return RussianForm::Many;
}

inline QString russianCount(qint64 n, QStringView one, QStringView few, QStringView many)
{
    const RussianForm form = russianFormOf(n);
    const QStringView noun = form == RussianForm::One ? one : form == RussianForm::Few ? few : many;
    return QString::number(n) + u' ' + noun.toString();
}
