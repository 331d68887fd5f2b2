#include "MessageBoxes.h"

#include <QApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QMessageBox::StandardButton showRealBox(QWidget *parent, const MessageRequest &request)
{
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, parent);
    box.setDefaultButton(request.defaultButton);
    box.exec();
    // A box closed any other way (the run ending under it) answers nothing.
    QAbstractButton *clicked = box.clickedButton();
    return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
}

MessageShower &shower()
{
    static MessageShower current = showRealBox;
    return current;
}

QString programName()
{
    return QCoreApplication::applicationName();
}

} // namespace

void setMessageShower(MessageShower replacement)
{
    shower() = replacement ? std::move(replacement) : MessageShower(showRealBox);
}

void showMessage(QWidget *parent, const QString &text)
{
    shower()(parent, {text, programName(), QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok});
}

bool askConfirmation(QWidget *parent, const QString &text)
{
    const MessageRequest question{text, u"Подтверждение"_s, QMessageBox::Information,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
    return shower()(parent, question) == QMessageBox::Yes;
}

void showError(const QString &text)
{
    shower()(QApplication::activeModalWidget(),
             {text, programName(), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok});
}

void showInformation(const QString &text)
{
    shower()(QApplication::activeModalWidget(),
             {text, programName(), QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
}

bool askRetry(const QString &text)
{
    return shower()(QApplication::activeModalWidget(), {text, programName(), QMessageBox::Critical,
                                                        QMessageBox::Retry | QMessageBox::Cancel,
                                                        QMessageBox::Retry}) == QMessageBox::Retry;
}

void showNotices(const QList<Notice> &notices)
{
    for (const Notice &notice : notices) {
        if (notice.retry) {
            if (askRetry(notice.text))
                showNotices(notice.retry());
        } else if (notice.kind == Notice::Error) {
            showError(notice.text);
        } else {
            showInformation(notice.text);
        }
    }
}
