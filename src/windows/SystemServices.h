#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QUrl>

#include <functional>

// A message box as the program asks for it.
struct MessageRequest
{
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// A file to be chosen: the folder to start in and the name offered.
struct FileRequest
{
    QString folder;
    QString fileName;
};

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

// What the windows ask of the system: a box shown, a file chosen, a web
// address opened. The run hands the real one to every window; tests hand one
// that answers from a script and records what was asked.
class SystemServices
{
public:
    virtual ~SystemServices() = default;

    // Shows the box modally and returns the button that closed it
    // (QMessageBox::NoButton for a box closed another way).
    virtual QMessageBox::StandardButton showBox(QWidget *parent,
                                                const MessageRequest &request) = 0;
    // The full path of the file chosen, empty when none was.
    virtual QString chooseFile(QWidget *parent, const FileRequest &request) = 0;
    // Asks the system to open the address and ignores the outcome.
    virtual void openUrl(const QUrl &url) = 0;

    // The program's boxes, each of one kind:
    // a plain box: the message, OK, no icon, the program's name as caption;
    void showMessage(QWidget *parent, const QString &text);
    // the Yes/No question of delete and clear: true only for Yes;
    bool askConfirmation(QWidget *parent, const QString &text);
    // the error box: the message, OK, error icon, the program's name as caption;
    void showError(const QString &text);
    // what the program did to keep the user's data: the information icon;
    void showInformation(const QString &text);
    // a failure the user can mend while the box waits: "Повторить" (the
    // default) and "Отмена", error icon; true only for "Повторить".
    bool askRetry(const QString &text);
    // Shows each notice in its box, in order, each until it is answered.
    void showNotices(const QList<Notice> &notices);
};

// The system's own: Qt's message box and file dialog, the desktop's opener.
class QtSystemServices final : public SystemServices
{
public:
    QMessageBox::StandardButton showBox(QWidget *parent, const MessageRequest &request) override;
    QString chooseFile(QWidget *parent, const FileRequest &request) override;
    void openUrl(const QUrl &url) override;
};
