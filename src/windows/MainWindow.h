#pragma once

#include "CatalogueMerge.h"
#include "DiscEntry.h"
#include "PictureSet.h"
#include "ReferenceList.h"

#include <QMainWindow>
#include <QPersistentModelIndex>

#include <functional>

class Catalogue;
class DiscList;
class DiscTable;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class SpeedButton;
class SystemServices;

// The main window: the disc table and every command of the program.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Shows the catalogue's discs and commands them; the catalogue is opened
    // and closed by the run. Questions and errors go through system.
    // The picture sets are the run's, shared with the dialogs.
    MainWindow(Catalogue &catalogue, SystemServices &system,
               const CommandPictures &commandPictures, const RowPictures &rowPictures,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // A disc confirmed in the disc dialog: added at the end, or in place of
    // the disc at row (the row it was opened for, wherever it is now).
    void appendDisc(const DiscEntry &disc);
    void replaceDisc(const QPersistentModelIndex &row, const DiscEntry &disc);
    // "Обновить": the table drawn again, the count and the status bar anew.
    void refreshView();
    // What the user typed but did not confirm yet goes to the catalogue: the
    // run ends.
    void commitTypedText();
    // The table after another computer's version was merged in (see
    // Catalogue::mergeOtherVersion): the same disc stays current, and the
    // status bar says what came.
    void showMerged(const CatalogueMerge::Report &report);

Q_SIGNALS:
    // "Обновить": read the files again for what another computer wrote.
    void otherVersionsLookedFor();
    // The commands that open another window or end the run; the run connects
    // each, so the main window needs none of them to be built.
    void addDiscRequested();
    // row: the catalogue's row of disc, which follows it while rows move.
    void editDiscRequested(const QPersistentModelIndex &row, const DiscEntry &disc);
    void listEditorRequested(ListKind kind);
    void notificationSettingsRequested();
    void aboutBoxRequested();
    void developerSiteRequested();
    // "Выйти", the close box or Alt+F4.
    void quitRequested();

private Q_SLOTS:
    void lookForOtherVersions();
    void editDisc();
    void deleteDisc();
    // The selected row one place up (by -1) or down (by 1).
    void moveDisc(int by);
    void clearCatalogue();
    // The commands that need a selected row, or a disc, are enabled only
    // then, at once.
    void updateCommandStates();
    void followRowCount();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The controls; each is named so, without "m_", as an object too (its
    // name declared in ControlNames.h, where tests find it).
    const CommandPictures &m_commandPictures;
    const RowPictures &m_rowPictures;
    QFrame *m_commandPanel;
    SpeedButton *m_addButton;     // "Добавить"
    SpeedButton *m_editButton;    // "Редактировать"
    SpeedButton *m_deleteButton;  // "Удалить"
    SpeedButton *m_serviceButton; // "Сервис"
    SpeedButton *m_exitButton;    // "Выйти"
    DiscTable *m_discTable;
    QToolBar *m_toolBar;
    QToolButton *m_moveUpButton;
    QToolButton *m_moveDownButton;
    QAction *m_toolBarSeparatorBeforeClear;
    QToolButton *m_clearButton;
    QAction *m_toolBarSeparatorBeforeRefresh;
    QToolButton *m_refreshButton;
    QStatusBar *m_statusBar;
    QLabel *m_countLabel;
    QLabel *m_fileStateLabel;
    QMenu *m_tableMenu;
    QAction *m_addAction, *m_editAction, *m_deleteAction, *m_tableMenuSeparatorBeforeMoves,
        *m_moveUpAction, *m_moveDownAction, *m_tableMenuSeparatorBeforeRefresh, *m_refreshAction;
    QMenu *m_serviceMenu;
    QAction *m_peopleListAction, *m_contentListAction, *m_typesListAction, *m_notificationsAction,
        *m_serviceMenuSeparatorBeforeSite, *m_developerSiteAction, *m_aboutAction;

    void buildPanel();
    void buildTable();
    void buildToolBar();
    void buildStatusBar();
    void buildMenus();
    void giveButtonsKeys();
    void showServiceMenu();
    // Tells a screen reader where the disc at row from went.
    void announceMove(int from, bool up);
    QToolButton *addToolButton(const QString &hint, CommandPicture picture,
                               const std::function<void()> &command);
    QAction *addMenuItem(QMenu *menu, const QString &caption, CommandPicture picture,
                         const std::function<void()> &command);
    // The row the view has selected, -1 for none: the commands act on it.
    int selectedRow() const;

    SystemServices &m_system;
    DiscList *m_discs;
    bool m_centred = false;
};
