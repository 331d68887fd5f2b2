#include "Quit.h"

#include <QCoreApplication>

void requestQuit()
{
    QCoreApplication::exit(0);
}
