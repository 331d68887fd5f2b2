#pragma once

#include <QLineEdit>

#include <functional>

// Asks for a file: start folder and offered name in, chosen full path out
// (empty when cancelled). Tests replace the system's dialog; an empty function
// puts it back.
using FileChooser =
    std::function<QString(QWidget *parent, const QString &folder, const QString &fileName)>;
void setFileChooser(FileChooser chooser);

// A file-name box with a browse button; Alt+Down browses too.
class FileNameEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit FileNameEdit(QWidget *parent = nullptr);
    void browse();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_lastFolder;
};
