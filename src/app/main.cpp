#include "DataFolder.h"
#include "MessageBoxes.h"
#include "PlatformTexts.h"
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

    const std::optional<QString> dataFolder = findDataFolder();
    // The translation ships beside the executable, in the data folder.
    loadPlatformTexts(dataFolder.value_or(QApplication::applicationDirPath()));
    if (!dataFolder) {
        // The catalogue lives beside the program; there is nowhere else to go.
        showError(u"Не удалось определить папку, в которой находится программа. Каталог "
                  u"хранится в этой папке, поэтому программа закрывается, ничего не изменив."_s);
        return 1;
    }
    return runOn(*dataFolder);
}
