#pragma once

#include "ModalDialog.h"

#include <QLineEdit>

#include <functional>

class AlphaImageList;
class QCheckBox;
class QGroupBox;
class SpeedButton;

// A file-name box with a browse button; Alt+Down browses too.
class FileNameEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Asks for a file: start folder and offered name in, chosen full path out
    // (empty when cancelled). Tests replace the system's dialog.
    using Chooser =
        std::function<QString(QWidget *parent, const QString &folder, const QString &fileName)>;
    static void setChooser(Chooser chooser);

    explicit FileNameEdit(QWidget *parent = nullptr);
    void browse();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_lastFolder;
};

// The notification settings. Nothing reads them; they live until exit.
class TNotifyF : public ModalDialog
{
    Q_OBJECT

public:
    TNotifyF(const AlphaImageList *icons, QWidget *parent);

    QGroupBox *sGroupBox1;
    QCheckBox *sCheckBox1; // "Использовать"
    FileNameEdit *sFilenameEdit1;
    QCheckBox *sCheckBox2;      // "Звук:"
    SpeedButton *sSpeedButton1; // "Закрыть"

public Q_SLOTS:
    void sSpeedButton1Click();

private:
    void buildGroup();
    void buildLayout(const AlphaImageList *icons);
    void connectHandlers();
    void nameEveryControl();
};

extern TNotifyF *NotifyF;
