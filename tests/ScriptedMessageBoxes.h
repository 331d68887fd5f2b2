#pragma once

#include "MessageBoxes.h"

#include <QList>
#include <QMessageBox>
#include <QStringList>

#include <functional>

// Records every message box and answers from a script (No when it runs dry).
class ScriptedMessageBoxes
{
public:
    ScriptedMessageBoxes()
    {
        setMessageShower(
            [this](QWidget *, const MessageRequest &request) { return show(request); });
    }
    ~ScriptedMessageBoxes() { setMessageShower({}); }
    ScriptedMessageBoxes(const ScriptedMessageBoxes &) = delete;
    ScriptedMessageBoxes &operator=(const ScriptedMessageBoxes &) = delete;

    QMessageBox::StandardButton show(const MessageRequest &request)
    {
        asked << request;
        if (onShow)
            onShow(request);
        return answers.isEmpty() ? QMessageBox::No : answers.takeFirst();
    }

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
};
