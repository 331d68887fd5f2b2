#include "DataFolder.h"
#include "PlatformTexts.h"
#include "Program.h"
#include "Skin.h"
#include "SystemServices.h"
#include "TerminationRequests.h"
#include "Wording.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Fixed when the program is built: an installed program keeps the catalogue in
// the user's data folder, a portable one beside itself.
#ifdef LENDORA_DATA_IN_USER_FOLDER
constexpr DataPlace kDataPlace = DataPlace::UserFolder;
#else
constexpr DataPlace kDataPlace = DataPlace::BesideProgram;
#endif

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Lendora"_s);
#ifdef LENDORA_DESKTOP_FILE
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LENDORA_DESKTOP_FILE));
#endif
    // The main window ends the run itself; hiding a dialog never does.
    QApplication::setQuitOnLastWindowClosed(false);
    Skin::apply(app);
    TerminationRequests terminations;
    QtSystemServices system;

    const FoundDataFolder data = findDataFolder(kDataPlace);
    // Qt's translation ships beside a portable program, in its data folder; an
    // installed one finds it where the system keeps Qt's translations.
    QTranslator platformTexts;
    if (kDataPlace == DataPlace::UserFolder)
        loadPlatformTexts(platformTexts, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    else
        loadPlatformTexts(platformTexts,
                          data.folder.isEmpty() ? QApplication::applicationDirPath() : data.folder);
    if (data.problem) {
        terminations.closeOpenBoxes();
        system.showError(Wording::noDataFolder(*data.problem));
        return 1;
    }
    return runOn(data.folder, system, terminations);
}
