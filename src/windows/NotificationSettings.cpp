#include "NotificationSettings.h"

#include "AlphaImageList.h"
#include "ButtonKeys.h"
#include "ControlNames.h"
#include "FileNameEdit.h"
#include "Skin.h"
#include "SpeedButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TNotifyF::TNotifyF(const AlphaImageList *icons, QWidget *parent) : ModalDialog(parent)
{
    setWindowTitle(u"Настройка уведомлений"_s);
    buildGroup();
    buildLayout(icons);
    connectHandlers();
    nameEveryControl();
}

void TNotifyF::buildGroup()
{
    sGroupBox1 = new QGroupBox(u"Уведомления"_s, this);
    Skin::tag(sGroupBox1, "GROUPBOX");
    sCheckBox1 = new QCheckBox(u"Использовать"_s, sGroupBox1);
    sCheckBox1->setChecked(true);
    sCheckBox2 = new QCheckBox(u"Звук:"_s, sGroupBox1);
    sCheckBox2->setChecked(true);
    Skin::tag(sCheckBox1, "CHECKBOX");
    Skin::tag(sCheckBox2, "CHECKBOX");
    sFilenameEdit1 = new FileNameEdit(sGroupBox1);
    sFilenameEdit1->setMaxLength(255);
    sFilenameEdit1->setText(u"Default.wav"_s);
    sFilenameEdit1->setFixedHeight(21);
    sFilenameEdit1->setAccessibleName(u"Звуковой файл"_s);
    Skin::tag(sFilenameEdit1, "EDIT");

    auto *grid = new QGridLayout(sGroupBox1);
    grid->setContentsMargins(8, 10, 8, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    grid->addWidget(sCheckBox1, 0, 0, 1, 2);
    grid->addWidget(sCheckBox2, 1, 0);
    grid->addWidget(sFilenameEdit1, 1, 1);
    grid->setColumnStretch(1, 1);
}

void TNotifyF::buildLayout(const AlphaImageList *icons)
{
    sSpeedButton1 = new SpeedButton(u"Закрыть"_s, icons, 5, {79, 22}, this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(sSpeedButton1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 14, 4);
    layout->setSpacing(6);
    layout->addWidget(sGroupBox1, 1);
    layout->addLayout(bottom);
    setFixedSize(designSizeOrMore({365, 130}));

    // Tab follows the screen: "Использовать", then "Звук:" and the file name at its right.
    setTabOrder(sCheckBox1, sCheckBox2);
    setTabOrder(sCheckBox2, sFilenameEdit1);
    // "Закрыть" does what the close box does.
    nameKeys(sSpeedButton1, keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
}

void TNotifyF::connectHandlers()
{
    connect(sSpeedButton1, &QToolButton::clicked, this, &TNotifyF::sSpeedButton1Click);
}

void TNotifyF::nameEveryControl()
{
    nameControls({{this, "NotifyF"},
                  {sGroupBox1, "sGroupBox1"},
                  {sCheckBox1, "sCheckBox1"},
                  {sFilenameEdit1, "sFilenameEdit1"},
                  {sCheckBox2, "sCheckBox2"},
                  {sSpeedButton1, "sSpeedButton1"}});
}

void TNotifyF::sSpeedButton1Click()
{
    closeByButton();
}
