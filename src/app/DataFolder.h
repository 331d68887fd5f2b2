#pragma once

#include <QString>

// The folder of the running executable, ending with a separator. Every data
// file lives there; the working directory plays no part.
QString DataFolder(const QString &executablePath);
