#pragma once

#include <QMessageBox>
#include <QString>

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

class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Shows the box modally and returns the button that closed it.
    virtual QMessageBox::StandardButton show(QWidget *parent, const MessageRequest &request) = 0;

    static MessageBoxes &current();
    // Replaces the real boxes; nullptr puts them back.
    static void install(MessageBoxes *boxes);
};

// A plain box: the message, OK, no icon, the program's name as caption.
void showMessage(QWidget *parent, const QString &text);
// The Yes/No question of delete and clear; true only for Yes.
bool askConfirmation(QWidget *parent, const QString &text);
// The error box: the message, OK, error icon, the program's name as caption.
void showError(const QString &text);
