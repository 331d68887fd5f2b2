#include "Program.h"

#include "AboutForm.h"
#include "DiskForm.h"
#include "Lendora.h"
#include "NotifyForm.h"
#include "PeopleForm.h"

#include <QApplication>

Program::Program(const QString &dataFolder)
{
    Form1 = new TForm1(dataFolder);
    DiskF = new TDiskF(dataFolder, Form1);
    PeopleF = new TPeopleF(dataFolder, Form1);
    AboutF = new TAboutF(Form1);
    NotifyF = new TNotifyF(Form1);
}

Program::~Program()
{
    delete NotifyF;
    NotifyF = nullptr;
    delete AboutF;
    AboutF = nullptr;
    delete PeopleF;
    PeopleF = nullptr;
    delete DiskF;
    DiskF = nullptr;
    delete Form1;
    Form1 = nullptr;
}

int Program::run()
{
    Form1->show();
    return QApplication::exec();
}
