#include "DataFolder.h"

#include <QFileInfo>

QString DataFolder(const QString &executablePath)
{
    return QFileInfo(executablePath).absolutePath() + u'/';
}
