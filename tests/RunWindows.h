#pragma once

#include "AboutBox.h"
#include "Controls.h"
#include "DiscDialog.h"
#include "DiscList.h"
#include "DiscTable.h"
#include "ListEditor.h"
#include "MainWindow.h"
#include "NotificationSettings.h"
#include "RowSelection.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

// The windows under test (of a run, or built over a catalogue alone), found
// as a user finds them: the main window among the application's windows, each
// dialog among the main window's by the name it is shown under.

// Each is null when no main window exists.
inline MainWindow *mainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<MainWindow *>(window))
            return main;
    return nullptr;
}

template <typename Dialog> Dialog *runDialog(ControlName name)
{
    const MainWindow *main = mainWindow();
    return main ? control<Dialog>(main, name) : nullptr;
}

inline DiscDialog *discDialog()
{
    return runDialog<DiscDialog>(Names::discDialog);
}

inline ListEditor *listEditor()
{
    return runDialog<ListEditor>(Names::listEditor);
}

inline AboutBox *aboutBox()
{
    return runDialog<AboutBox>(Names::aboutBox);
}

inline NotificationSettings *notificationSettings()
{
    return runDialog<NotificationSettings>(Names::notificationSettings);
}

enum class AfterAnswer
{
    Close,    // closes the window unless the action did
    LeaveOpen // for an action that ends the run, which must close it itself
};

// Answers the modal window that the code run next opens with exec(): runs
// action on it once it shows (after a wait of delayMs where the test needs
// one), then closes it unless asked not to. No modal window fails the test.
// The timer belongs to owner (by default the main window), which the test's
// end destroys: a window that never opened cannot call into a test that has
// returned.
inline void whenModalShows(std::function<void(QWidget *)> action,
                           AfterAnswer after = AfterAnswer::Close, int delayMs = 0,
                           QObject *owner = nullptr)
{
    if (!owner)
        owner = mainWindow();
    QVERIFY2(owner, "nothing owns the answer to the modal window");
    QTimer::singleShot(delayMs, owner, [action, after] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        action(modal);
        if (after == AfterAnswer::Close && modal->isVisible())
            modal->close();
    });
}

// The main window's disc table, found as a test finds every control.
inline DiscTable *discTable()
{
    return control<DiscTable>(mainWindow(), Names::discTable);
}

// The catalogue the table shows: its model's source.
inline DiscList &shownDiscs()
{
    auto *shown = qobject_cast<QAbstractProxyModel *>(discTable()->model());
    return *qobject_cast<DiscList *>(shown->sourceModel());
}

// The table's selected row, -1 for none: the row the commands act on.
inline int selectedDisc()
{
    const QModelIndexList rows = discTable()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Whether the list editor's Apply adds an entry, as its edit group's caption
// shows; otherwise it changes the entry "Изменить" took.
inline bool listEditorAdds()
{
    return control<QGroupBox>(listEditor(), Names::entryGroup)->title() != u"Редактирование";
}

// Selects the table's row as a click on it does; a negative row selects none.
inline void selectDisc(int row)
{
    selectRowOrNone(discTable(), row);
}

// Types a disc's title, content and person into the disc dialog, and its type
// unless that is left out (the box then keeps what it shows).
inline void fillDiscForm(const QString &title, const QString &content, const QString &person,
                         const std::optional<QString> &type = std::nullopt)
{
    control<QLineEdit>(discDialog(), Names::titleEdit)->setText(title);
    if (type)
        control<QComboBox>(discDialog(), Names::typeBox)->setEditText(*type);
    control<QComboBox>(discDialog(), Names::contentBox)->setEditText(content);
    control<QComboBox>(discDialog(), Names::personBox)->setEditText(person);
}
