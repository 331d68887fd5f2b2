#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// Every message box of the program goes through here, so a test can script
// the answers and see what was asked.
struct MessageRequest
{
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Shows the box modally and returns the button that closed it. Tests replace
// the real boxes; an empty function puts them back. (The program's seams are
// all of this one kind: the file dialog and the web site's opener too.)
using MessageShower =
    std::function<QMessageBox::StandardButton(QWidget *parent, const MessageRequest &request)>;
void setMessageShower(MessageShower shower);

// A plain box: the message, OK, no icon, the program's name as caption.
void showMessage(QWidget *parent, const QString &text);
// The Yes/No question of delete and clear; true only for Yes.
bool askConfirmation(QWidget *parent, const QString &text);
// The error box: the message, OK, error icon, the program's name as caption.
void showError(const QString &text);
// What the program did to keep the user's data: the message, OK, information
// icon, the program's name as caption.
void showInformation(const QString &text);
// A failure the user can mend while the box waits: the message, "Повторить"
// (the default) and "Отмена", error icon, the program's name as caption;
// true only for "Повторить".
bool askRetry(const QString &text);

// A message kept to be shown later: the end of a run writes every file first
// and tells afterwards.
struct Notice
{
    enum Kind
    {
        Error,
        Information
    };
    using Retry = std::function<QList<Notice>()>;
    Notice(Kind kind, QString text, Retry retry = {})
        : kind(kind), text(std::move(text)), retry(std::move(retry))
    {
    }

    Kind kind = Error;
    QString text;
    // When set, the box offers to try again; what the new try has to tell
    // is shown in its place.
    Retry retry;
};
// Shows each in its box, in order, each until it is answered.
void showNotices(const QList<Notice> &notices);
