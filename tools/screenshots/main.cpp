// Grabs Lendora's windows offscreen with a small sample catalogue and writes
// them as PNGs (README's screenshots), named with the given ending: run with
// QT_SCALE_FACTOR=2 it shows them as a 200 % screen does. Run by
// tools/make-screenshots.
//   lendora_screenshots FOLDER [ENDING]
#include "AboutBox.h"
#include "ControlNames.h"
#include "DiscDialog.h"
#include "DiscList.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "NotificationSettings.h"
#include "PlatformTexts.h"
#include "Program.h"
#include "RowSelection.h"
#include "Skin.h"
#include "SystemServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Encodes the text as windows-1251 before writing it. If the file cannot be opened, nothing is
// written and no error is reported.
void writeAnsi(const QString &path, const QString &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringEncoder("windows-1251").encode(text));
}

// Showing the window and processing events first lets it lay out and paint before it is grabbed.
// Hiding it afterwards puts it back out of sight for the next capture.
void grab(QWidget *window, const QString &path)
{
    window->show();
    QApplication::processEvents();
    if (!window->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    window->hide();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Lendora"_s);
    // Setting the default locale makes locale-aware formatting throughout the program use Russian
    // conventions.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Skin::apply(app);
    QTranslator platformTexts;
    loadPlatformTexts(platformTexts,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)); // "Да", "Нет"
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"docs"_s;
    const QString ending = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // The result of mkpath is ignored, so a folder that cannot be made only shows up as grab's
    // "cannot write" messages.
    QDir().mkpath(out);

    // The temporary folder is deleted when main returns, so the sample files do not outlive the
    // run.
    QTemporaryDir data;
    const QString folder = data.path() + u'/';
    writeAnsi(folder + u"Collection.dat"_s,
              u"Пинк Флойд — The Wall|CD-R|Музыка|Иван Петров|12.03.2026\r\n"
              u"Властелин колец, часть 1|DVD-R|Фильмы|Анна|02.04.2026\r\n"
              u"Фото с моря 2025|DVD-RW|Фотографии|Ольга Смирнова|  .  .    \r\n"
              u"Дистрибутив Debian 12|CD-RW|Софт|Сергей|18.05.2026\r\n"
              u"Шахматы|CD-R|Игры|Миша|01.06.2026\r\n"_s);
    writeAnsi(folder + u"Peoples.dat"_s, u"Иван Петров\r\nАнна\r\nОльга Смирнова\r\nСергей\r\n"_s);

    QtSystemServices system;
    // Both sample files must exist before open() reads them from the folder.
    Program program(folder, system);
    program.open();
    CatalogueWindows &windows = program.windows();
    MainWindow &mainWindow = windows.mainWindow();
    auto *table = mainWindow.findChild<QAbstractItemView *>(Names::discTable.text());
    // This selects row 1, the second disc, which is also the row edited below.
    selectRowOrNone(table, 1);
    grab(&mainWindow, out + u"/main-window"_s + ending + u".png"_s);
    // grab hid the main window, so it is shown again and stays visible while the dialogs and the
    // question are captured.
    mainWindow.show();
    // The edit of the selected disc, as its command prepares it.
    const auto value = [table](int column) {
        // EditRole gives the stored text of row 1 in each of the five columns, which fills the
        // DiscEntry.
        return table->model()->index(1, column).data(Qt::EditRole).toString();
    };
    windows.discDialog().prepareForEditing(QPersistentModelIndex(table->model()->index(1, 0)),
                                           DiscEntry{value(0), value(1), value(2), value(3),
                                                     value(4)});
    grab(&windows.discDialog(), out + u"/disc-dialog"_s + ending + u".png"_s);
    // The click runs before the grab, so the picture shows the editor after the button's effect.
    windows.listEditor().findChild<QAbstractButton *>(Names::typesListButton.text())->click();
    grab(&windows.listEditor(), out + u"/list-editor"_s + ending + u".png"_s);
    grab(&windows.aboutBox(), out + u"/about"_s + ending + u".png"_s);
    grab(&windows.notificationSettings(), out + u"/notifications"_s + ending + u".png"_s);
    auto *menu = mainWindow.findChild<QMenu *>(Names::tableMenu.text());
    // adjustSize gives the menu its proper size without popping it up at a position.
    menu->adjustSize();
    grab(menu, out + u"/context-menu"_s + ending + u".png"_s);
    // The delete question of the last disc, as the program shows it, with its
    // picture; closed unanswered.
    selectRowOrNone(table, table->model()->rowCount() - 1);
    // The zero-delay timer only fires once an event loop runs. That is the modal loop entered by
    // the delete click below, so the active modal widget is then the question.
    QTimer::singleShot(0, [&] {
        QWidget *question = QApplication::activeModalWidget();
        QApplication::processEvents();
        if (!question->grab().save(out + u"/question"_s + ending + u".png"_s))
            std::fprintf(stderr, "cannot write the question\n");
        // Closing the question ends its modal loop, which lets the click return and main finish
        // without calling exec().
        question->close();
    });
    mainWindow.findChild<QAbstractButton *>(Names::deleteButton.text())->click();
    return 0;
}
