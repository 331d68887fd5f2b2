#include "ValueRules.h"

#include "DataFiles.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

class ValueValidator : public QValidator
{
public:
    ValueValidator(ValueRules::Kind kind, QObject *parent) : QValidator(parent), m_kind(kind) {}

    State validate(QString &input, int &) const override
    {
        return ValueRules::fits(input, m_kind) ? Acceptable : Invalid;
    }

private:
    ValueRules::Kind m_kind;
};

QString refusal(ValueRules::Kind kind)
{
    return kind == ValueRules::Catalogue
               ? u"Символ «|» и перевод строки здесь недопустимы: их нельзя сохранить в каталоге."_s
               : u"Перевод строки здесь недопустим: запись списка занимает одну строку."_s;
}

} // namespace

namespace ValueRules {

bool fits(QStringView text, Kind kind)
{
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || (kind == Catalogue && c == DataFiles::kSeparator))
            return false;
    }
    return true;
}

void removeLengthLimit(QLineEdit *edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

void guardLineEdit(QLineEdit *edit, Kind kind)
{
    removeLengthLimit(edit);
    edit->setValidator(new ValueValidator(kind, edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, kind] {
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), refusal(kind), edit);
    });
}

} // namespace ValueRules
