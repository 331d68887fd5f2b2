#include "ValueRules.h"

#include "DataFiles.h"
#include "SystemServices.h"
#include "Wording.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <limits>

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

void removeLengthLimit(QLineEdit *edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

void guardLineEdit(QLineEdit *edit, SystemServices &system, std::function<QString()> field)
{
    removeLengthLimit(edit);
    edit->setValidator(new ValueValidator(edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, &system, field] {
        if (isRefusing(edit))
            return;
        // After the key: the box is left as it was, then the message is shown.
        edit->setProperty("refusing", true);
        QTimer::singleShot(0, edit, [edit, &system, field] {
            const QPointer<QLineEdit> alive(edit);
            system.showMessage(edit->window(), Wording::valueRefused(field()));
            if (alive)
                alive->setProperty("refusing", false);
        });
    });
}

bool isRefusing(const QObject *edit)
{
    return edit->property("refusing").toBool();
}

} // namespace ValueRules
