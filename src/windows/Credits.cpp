#include "Credits.h"

#include "LendoraConfig.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

QString creditsFile()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                           QStringLiteral(LENDORA_CREDITS_FROM_PROGRAM));
}
