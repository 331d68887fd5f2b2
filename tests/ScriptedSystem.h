#pragma once

#include "SystemServices.h"

#include <QList>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include <functional>

// What the windows ask of the system, recorded and answered from a script:
// boxes (No when the script runs dry, or the real boxes when realBoxes is
// set), files chosen (none unless chooseWith answers) and addresses opened
// (never really opened).
class ScriptedSystem final : public SystemServices
{
public:
    QMessageBox::StandardButton showBox(QWidget *parent, const MessageRequest &request) override
    {
        asked << request;
        if (onShow)
            onShow(request);
        if (realBoxes)
            return m_real.showBox(parent, request);
        return answers.isEmpty() ? QMessageBox::No : answers.takeFirst();
    }
    QString chooseFile(QWidget *, const FileRequest &request) override
    {
        filesAsked << request;
        return chooseWith ? chooseWith(request) : QString();
    }
    void openUrl(const QUrl &url) override { opened << url; }

    QStringList texts() const
    {
        QStringList result;
        for (const MessageRequest &request : asked)
            result << request.text;
        return result;
    }

    QList<MessageRequest> asked;
    QList<QMessageBox::StandardButton> answers;
    std::function<void(const MessageRequest &)> onShow;
    bool realBoxes = false;

    QList<FileRequest> filesAsked;
    std::function<QString(const FileRequest &)> chooseWith;
    QList<QUrl> opened;

private:
    QtSystemServices m_real;
};
