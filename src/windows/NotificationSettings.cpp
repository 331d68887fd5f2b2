#include "NotificationSettings.h"

#include "Announce.h"
#include "ButtonKeys.h"
#include "ControlNames.h"
#include "FileNameEdit.h"
#include "PictureSet.h"
#include "Skin.h"
#include "SpeedButton.h"
#include "Wording.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

NotificationSettings::NotificationSettings(SystemServices &system,
                                           const CommandPictures &pictures, QWidget *parent)
    : ModalDialog(parent)
{
    setWindowTitle(u"Настройка уведомлений"_s);
    buildGroup(system);
    buildLayout(pictures);
    connectHandlers();
    nameEveryControl();
    for (QWidget *control : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_enabledCheck),
                             static_cast<QWidget *>(m_soundCheck),
                             static_cast<QWidget *>(m_soundFileEdit)})
        control->setAccessibleDescription(Wording::notificationSettingsSays());
}

void NotificationSettings::buildGroup(SystemServices &system)
{
    m_notificationsGroup = new QGroupBox(u"Уведомления"_s, this);
    Skin::tag(m_notificationsGroup, "GROUPBOX");
    m_enabledCheck = new QCheckBox(u"Использовать"_s, m_notificationsGroup);
    m_enabledCheck->setChecked(true);
    m_soundCheck = new QCheckBox(u"Звук:"_s, m_notificationsGroup);
    m_soundCheck->setChecked(true);
    m_soundCheck->setAccessibleName(u"Звук"_s); // its caption leads to the file name, a reader needs no colon
    Skin::tag(m_enabledCheck, "CHECKBOX");
    Skin::tag(m_soundCheck, "CHECKBOX");
    m_soundFileEdit = new FileNameEdit(system, m_notificationsGroup);
    m_soundFileEdit->setMaxLength(255);
    m_soundFileEdit->setText(u"Default.wav"_s);
    m_soundFileEdit->setFixedHeight(21);
    m_soundFileEdit->setAccessibleName(u"Звуковой файл"_s);
    Skin::tag(m_soundFileEdit, "EDIT");

    auto *grid = new QGridLayout(m_notificationsGroup);
    grid->setContentsMargins(8, 10, 8, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    grid->addWidget(m_enabledCheck, 0, 0, 1, 2);
    grid->addWidget(m_soundCheck, 1, 0);
    grid->addWidget(m_soundFileEdit, 1, 1);
    grid->setColumnStretch(1, 1);
}

void NotificationSettings::buildLayout(const CommandPictures &pictures)
{
    m_closeButton = new SpeedButton(u"Закрыть"_s, pictures, CommandPicture::Power, {79, 22}, this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 14, 4);
    layout->setSpacing(6);
    layout->addWidget(m_notificationsGroup, 1);
    layout->addLayout(bottom);
    setFixedSize(designSizeOrMore({365, 130}));

    // Tab follows the screen: "Использовать", then "Звук:" and the file name at its right.
    setTabOrder(m_enabledCheck, m_soundCheck);
    setTabOrder(m_soundCheck, m_soundFileEdit);
    // "Закрыть" does what the close box does.
    nameKeys(m_closeButton, keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
}

void NotificationSettings::connectHandlers()
{
    connect(m_closeButton, &QToolButton::clicked, this, &NotificationSettings::closeByButton);
}

void NotificationSettings::nameEveryControl()
{
    nameControls({{this, Names::notificationSettings},
                  {m_notificationsGroup, Names::notificationsGroup},
                  {m_enabledCheck, Names::enabledCheck},
                  {m_soundFileEdit, Names::soundFileEdit},
                  {m_soundCheck, Names::soundCheck},
                  {m_closeButton, Names::closeButton}});
}
