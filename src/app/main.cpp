#include "DataFolder.h"
#include "Program.h"
#include "Skin.h"
#include "TerminationSignals.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Lendora"_s);
    // The main window ends the run itself; hiding a dialog never does.
    QApplication::setQuitOnLastWindowClosed(false);
    Skin::apply(app);
    handleTerminationRequests();

    Program program(DataFolder(QApplication::applicationFilePath()));
    return program.run();
}
