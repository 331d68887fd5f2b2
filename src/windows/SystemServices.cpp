#include "SystemServices.h"

#include "QtDialogMemory.h"
#include "Wording.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>

namespace {

QString programName()
{
    return QCoreApplication::applicationName();
}

} // namespace

void SystemServices::showMessage(QWidget *parent, const QString &text)
{
    showBox(parent, {text, programName(), QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok});
}

bool SystemServices::askConfirmation(QWidget *parent, const QString &text)
{
    const MessageRequest question{text, Wording::confirmationCaption(), QMessageBox::Information,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
    return showBox(parent, question) == QMessageBox::Yes;
}

void SystemServices::showError(const QString &text)
{
    showBox(QApplication::activeModalWidget(),
            {text, programName(), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok});
}

void SystemServices::showInformation(const QString &text)
{
    showBox(QApplication::activeModalWidget(),
            {text, programName(), QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
}

bool SystemServices::askRetry(const QString &text)
{
    return showBox(QApplication::activeModalWidget(),
                   {text, programName(), QMessageBox::Critical,
                    QMessageBox::Retry | QMessageBox::Cancel,
                    QMessageBox::Retry}) == QMessageBox::Retry;
}

void SystemServices::showNotices(const QList<Notice> &notices)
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

QMessageBox::StandardButton QtSystemServices::showBox(QWidget *parent,
                                                      const MessageRequest &request)
{
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, parent);
    box.setDefaultButton(request.defaultButton);
    box.exec();
    // A box closed any other way (the run ending under it) answers nothing.
    QAbstractButton *clicked = box.clickedButton();
    return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
}

QString QtSystemServices::chooseFile(QWidget *parent, const FileRequest &request)
{
    const QtDialogMemoryKept sharedMemory; // outlives the dialog, which writes it as it goes
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(Wording::allFilesFilter());
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

void QtSystemServices::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
