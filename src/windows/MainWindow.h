#pragma once

#include "CatalogueMerge.h"
#include "DiscEntry.h"
#include "PictureSet.h"
#include "ReferenceList.h"

#include <QMainWindow>

class Catalogue;
class DiscList;
class DiscTable;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class SpeedButton;

// The main window: the disc table and every command of the program.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Shows the catalogue's discs and commands them; the catalogue is opened
    // and closed by the run.
    // The picture sets are the run's, shared with the dialogs.
    MainWindow(Catalogue &catalogue, const CommandPictures &commandPictures,
               const RowPictures &rowPictures, QWidget *parent = nullptr);
    ~MainWindow() override;

    DiscList *discs() const { return m_discs; }
    // A disc confirmed in the disc dialog: added at the end, or in place of
    // the selected one.
    void appendDisc(const DiscEntry &disc);
    void replaceSelectedDisc(const DiscEntry &disc);
    void refreshView();
    // The table after another computer's version was merged in (see
    // Catalogue::mergeOtherVersion): the same disc stays current, and the
    // status bar says what came.
    void showMerged(const CatalogueMerge::Report &report);

Q_SIGNALS:
    // "Обновить": read the files again for what another computer wrote.
    void otherVersionsLookedFor();
    // The commands that open another window; the run connects each to its
    // window, so the main window needs none of them to be built.
    void addDiscRequested();
    void editDiscRequested(const DiscEntry &disc);
    void listEditorRequested(ListKind kind);
    void notificationSettingsRequested();
    void aboutBoxRequested();

public Q_SLOTS:
    // The commands the benchmarks and the screenshots give directly.
    void deleteDisc();
    void moveDiscUp();
    void moveDiscDown();
    void clearCatalogue();
    // The commands that need a selected row, or a disc, are enabled only
    // then; a timer's tick, as often as the eye can tell.
    void updateCommandStates();

private Q_SLOTS:
    void lookForOtherVersions();
    void addDisc();
    void editDisc();
    void exitProgram();
    void openPeopleList();
    void openContentList();
    void openTypesList();
    void openNotificationSettings();
    void showDeveloperSite();
    void showAbout();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The controls; each is named so, without "m_", as an object too
    // (tests find them by that name).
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
    QTimer *m_commandStateTimer;

    void buildPanel();
    void buildTable();
    void buildToolBar();
    void buildStatusBar();
    void buildMenus();
    void giveButtonsKeys();
    void showServiceMenu();
    QToolButton *addToolButton(const QString &hint, CommandPicture picture,
                               void (MainWindow::*handler)());
    QAction *addMenuItem(QMenu *menu, const QString &caption, CommandPicture picture,
                         void (MainWindow::*handler)());

    DiscList *m_discs;
    bool m_centred = false;
};
