#pragma once

#include "ModalDialog.h"

class AlphaImageList;
class FileNameEdit;
class QCheckBox;
class QGroupBox;
class SpeedButton;

// The notification settings. Nothing reads them; they live until exit.
class TNotifyF : public ModalDialog
{
    Q_OBJECT

public:
    TNotifyF(const AlphaImageList *icons, QWidget *parent);

public Q_SLOTS:
    void sSpeedButton1Click();

private:
    // The controls, named as the layout names them (tests find them by name).
    QGroupBox *sGroupBox1;
    QCheckBox *sCheckBox1; // "Использовать"
    FileNameEdit *sFilenameEdit1;
    QCheckBox *sCheckBox2;      // "Звук:"
    SpeedButton *sSpeedButton1; // "Закрыть"

    void buildGroup();
    void buildLayout(const AlphaImageList *icons);
    void connectHandlers();
    void nameEveryControl();
};
