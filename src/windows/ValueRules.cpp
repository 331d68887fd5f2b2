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
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        return ValueRules::fits(input) ? Acceptable : Invalid;
    }
};

} // namespace

namespace ValueRules {

bool fits(QStringView text)
{
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == DataFiles::kSeparator)
            return false;
    }
    return true;
}

QString refusal(const QString &field)
{
    return u"Поле «%1» содержит символ «|» или перевод строки. "
           u"Их нельзя сохранить в каталоге: удалите их."_s.arg(field);
}

void removeLengthLimit(QLineEdit *edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

void guardLineEdit(QLineEdit *edit)
{
    removeLengthLimit(edit);
    edit->setValidator(new ValueValidator(edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        QToolTip::showText(
            edit->mapToGlobal(QPoint(0, edit->height())),
            u"Символ «|» и перевод строки здесь недопустимы: их нельзя сохранить в каталоге."_s,
            edit);
    });
}

} // namespace ValueRules
