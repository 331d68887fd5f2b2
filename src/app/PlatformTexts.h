#pragma once

#include <QString>

class QTranslator;

// Makes the texts Qt draws itself (Yes and No, OK, the file dialog, the edit
// boxes' menus) Russian, whatever the system's language, from qtbase_ru.qm in
// folder, loaded into translator, which must live as long as the texts are
// drawn. Without the file they stay as Qt has them and the program's own
// texts are Russian all the same. Returns whether the file was loaded.
bool loadPlatformTexts(QTranslator &translator, const QString &folder);

// The name of the translation file that ships beside the executable.
QString platformTextsFile();
