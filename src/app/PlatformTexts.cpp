/*
 * Installs Qt's own Russian texts from the translation file in a given folder.
 */
#include "PlatformTexts.h"

#include <QCoreApplication>
#include <QTranslator>

using namespace Qt::StringLiterals;

QString platformTextsFile()
{
    return u"qtbase_ru.qm"_s;
}

bool loadPlatformTexts(QTranslator &translator, const QString &folder)
{
    if (!translator.load(platformTextsFile(), folder))
        return false;
    // Only a file that loaded is installed; otherwise Qt keeps its own texts.
    QCoreApplication::installTranslator(&translator);
    return true;
}
