#pragma once

#include "ModalDialog.h"
#include "PictureSet.h"

class FileNameEdit;
class QCheckBox;
class QGroupBox;
class SpeedButton;
class SystemServices;

// The notification settings. Nothing reads them; they live until exit.
class NotificationSettings : public ModalDialog
{
    Q_OBJECT

public:
    // The sound file is chosen through system.
    NotificationSettings(SystemServices &system, const CommandPictures &pictures,
                         QWidget *parent);

private:
    // The controls; each is named so, without "m_", as an object too (its
    // name declared in ControlNames.h, where tests find it).
    QGroupBox *m_notificationsGroup;
    QCheckBox *m_enabledCheck; // "Использовать"
    FileNameEdit *m_soundFileEdit;
    QCheckBox *m_soundCheck;    // "Звук:"
    SpeedButton *m_closeButton; // "Закрыть"

    void buildGroup(SystemServices &system);
    void buildLayout(const CommandPictures &pictures);
    void connectHandlers();
    void nameEveryControl();
};
