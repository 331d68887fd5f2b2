#include "DataFolder.h"

#include <QFileInfo>

QString DataFolder(const QString &executablePath)
{
    QString folder = QFileInfo(executablePath).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/'; // the root folder already ends with one
    return folder;
}
