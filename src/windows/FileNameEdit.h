#pragma once

#include <QLineEdit>

class SystemServices;

// A file-name box with a browse button, which asks the system for a file;
// Alt+Down browses too.
class FileNameEdit : public QLineEdit
{
    Q_OBJECT

public:
    FileNameEdit(SystemServices &system, QWidget *parent = nullptr);
    void browse();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    SystemServices &m_system;
    QString m_lastFolder;
};
