#include "MessageBoxes.h"

#include <QApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

class RealMessageBoxes : public MessageBoxes
{
public:
    QMessageBox::StandardButton show(QWidget *parent, const MessageRequest &request) override
    {
        QMessageBox box(request.icon, request.caption, request.text, request.buttons, parent);
        box.setDefaultButton(request.defaultButton);
        box.exec();
        // A box closed any other way (the run ending under it) answers nothing.
        QAbstractButton *clicked = box.clickedButton();
        return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
    }
};

RealMessageBoxes g_real;
MessageBoxes *g_current = &g_real;

QString programName()
{
    return QCoreApplication::applicationName();
}

} // namespace

MessageBoxes &MessageBoxes::current()
{
    return *g_current;
}

void MessageBoxes::install(MessageBoxes *boxes)
{
    g_current = boxes ? boxes : &g_real;
}

void showMessage(QWidget *parent, const QString &text)
{
    MessageBoxes::current().show(
        parent, {text, programName(), QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok});
}

bool askConfirmation(QWidget *parent, const QString &text)
{
    const MessageRequest question{text, u"Подтверждение"_s, QMessageBox::Information,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
    return MessageBoxes::current().show(parent, question) == QMessageBox::Yes;
}

void showError(const QString &text)
{
    MessageBoxes::current().show(
        QApplication::activeModalWidget(),
        {text, programName(), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok});
}
