#include "MainWindow.h"

#include "Announce.h"
#include "ButtonKeys.h"
#include "Catalogue.h"
#include "ControlNames.h"
#include "DiscList.h"
#include "DiscTable.h"
#include "LendoraConfig.h"
#include "KeyboardMenu.h"
#include "ListKinds.h"
#include "ModalDialog.h"
#include "PictureSet.h"
#include "ReferenceList.h"
#include "RowSelection.h"
#include "Skin.h"
#include "SpeedButton.h"
#include "SystemServices.h"
#include "TextBoxAccessible.h"
#include "Wording.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QGuiApplication>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MainWindow::MainWindow(Catalogue &catalogue, SystemServices &system,
                       const CommandPictures &commandPictures, const RowPictures &rowPictures,
                       QWidget *parent)
    : QMainWindow(parent), m_commandPictures(commandPictures), m_rowPictures(rowPictures),
      m_system(system), m_discs(&catalogue.discs())
{
    TextBoxAccessible::install(); // the title edited in place is one
    setWindowTitle(QStringLiteral("Lendora " LENDORA_SHORT_VERSION));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(6);
    setCentralWidget(central);

    buildPanel();
    buildTable();
    buildToolBar();
    buildStatusBar();
    buildMenus();
    giveButtonsKeys();
    layout->addWidget(m_commandPanel);
    layout->addWidget(m_discTable, 1);
    layout->addWidget(m_toolBar);
    resize(653, 420);

    // The commands that need a row, or a disc, are enabled only then, and the
    // count is the list's, both at once.
    connect(m_discTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::updateCommandStates);
    for (auto rowsChanged : {&DiscList::rowsInserted, &DiscList::rowsRemoved})
        connect(m_discs, rowsChanged, this, &MainWindow::followRowCount);
    connect(m_discs, &DiscList::modelReset, this, &MainWindow::followRowCount);

    nameControls({{this, Names::mainWindow},
                  {m_commandPanel, Names::commandPanel},
                  {m_addButton, Names::addButton},
                  {m_editButton, Names::editButton},
                  {m_deleteButton, Names::deleteButton},
                  {m_serviceButton, Names::serviceButton},
                  {m_exitButton, Names::exitButton},
                  {m_discTable, Names::discTable},
                  {m_toolBar, Names::toolBar},
                  {m_moveUpButton, Names::moveUpButton},
                  {m_moveDownButton, Names::moveDownButton},
                  {m_toolBarSeparatorBeforeClear, Names::toolBarSeparatorBeforeClear},
                  {m_clearButton, Names::clearButton},
                  {m_toolBarSeparatorBeforeRefresh, Names::toolBarSeparatorBeforeRefresh},
                  {m_refreshButton, Names::refreshButton},
                  {m_statusBar, Names::statusBar},
                  {m_countLabel, Names::countLabel},
                  {m_fileStateLabel, Names::fileStateLabel},
                  {m_tableMenu, Names::tableMenu},
                  {m_addAction, Names::addAction},
                  {m_editAction, Names::editAction},
                  {m_deleteAction, Names::deleteAction},
                  {m_tableMenuSeparatorBeforeMoves, Names::tableMenuSeparatorBeforeMoves},
                  {m_moveUpAction, Names::moveUpAction},
                  {m_moveDownAction, Names::moveDownAction},
                  {m_tableMenuSeparatorBeforeRefresh, Names::tableMenuSeparatorBeforeRefresh},
                  {m_refreshAction, Names::refreshAction},
                  {m_serviceMenu, Names::serviceMenu},
                  {m_peopleListAction, Names::peopleListAction},
                  {m_contentListAction, Names::contentListAction},
                  {m_typesListAction, Names::typesListAction},
                  {m_notificationsAction, Names::notificationsAction},
                  {m_serviceMenuSeparatorBeforeSite, Names::serviceMenuSeparatorBeforeSite},
                  {m_developerSiteAction, Names::developerSiteAction},
                  {m_aboutAction, Names::aboutAction}});
    connect(&catalogue, &Catalogue::recordingFailed, this, [this](const FileProblem &problem) {
        m_system.showError(Wording::recordingStopped(problem));
    });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPanel()
{
    m_commandPanel = new QFrame(this);
    // 33 pixels, taller only when the buttons need it.
    m_commandPanel->setMinimumHeight(33);
    m_commandPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Skin::tag(m_commandPanel, "PANEL");
    auto *row = new QHBoxLayout(m_commandPanel);
    row->setContentsMargins(7, 4, 7, 5); // within the skin's 1-pixel border
    row->setSpacing(7);

    const CommandPictures &pictures = m_commandPictures;
    m_addButton =
        new SpeedButton(u"Добавить"_s, pictures, CommandPicture::AddDisc, {89, 22}, m_commandPanel);
    m_editButton = new SpeedButton(u"Редактировать"_s, pictures, CommandPicture::EditDisc,
                                   {113, 22}, m_commandPanel);
    m_deleteButton = new SpeedButton(u"Удалить"_s, pictures, CommandPicture::DeleteDisc, {81, 22},
                                     m_commandPanel);
    m_serviceButton =
        new SpeedButton(u"Сервис"_s, pictures, CommandPicture::Tools, {87, 22}, m_commandPanel);
    m_exitButton =
        new SpeedButton(u"Выйти"_s, pictures, CommandPicture::Door, {73, 22}, m_commandPanel);
    m_editButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    for (QWidget *button : {m_addButton, m_editButton, m_deleteButton})
        row->addWidget(button);
    row->addStretch(1);
    row->addWidget(m_serviceButton);
    row->addWidget(m_exitButton);

    connect(m_addButton, &QToolButton::clicked, this, &MainWindow::addDiscRequested);
    connect(m_editButton, &QToolButton::clicked, this, &MainWindow::editDisc);
    connect(m_deleteButton, &QToolButton::clicked, this, &MainWindow::deleteDisc);
    connect(m_serviceButton, &QToolButton::pressed, this, &MainWindow::showServiceMenu);
    connect(m_exitButton, &QToolButton::clicked, this, &MainWindow::quitRequested);
}

void MainWindow::buildTable()
{
    m_discTable = new DiscTable(m_system, this);
    m_discTable->setAccessibleName(u"Таблица дисков"_s);
    m_discTable->setModel(new DiscTableModel(m_discs, m_rowPictures, this));
    const int widths[DiscList::ColumnCount] = {200, 50, 150, 120, 100};
    for (int column = 0; column < DiscList::ColumnCount; ++column)
        m_discTable->horizontalHeader()->resizeSection(column, widths[column]);
    m_discTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_discTable, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (m_discTable->menuAskedByKeys())
            chooseFirstCommandOnceShown(m_tableMenu);
        m_tableMenu->popup(m_discTable->viewport()->mapToGlobal(at));
    });
    connect(m_discTable, &DiscTable::doubleClickedAnywhere, this, &MainWindow::editDisc);
}

int MainWindow::selectedRow() const
{
    const QModelIndexList rows = m_discTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QToolButton *MainWindow::addToolButton(const QString &hint, CommandPicture picture,
                                       const std::function<void()> &command)
{
    auto *button = new QToolButton(m_toolBar);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(23, 22);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    m_commandPictures.assign(button, picture);
    m_toolBar->addWidget(button);
    connect(button, &QToolButton::clicked, this, command);
    return button;
}

void MainWindow::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setContentsMargins(1, 1, 1, 1);
    m_toolBar->toggleViewAction()->setVisible(false);
    Skin::tag(m_toolBar, "TOOLBAR");

    m_moveUpButton =
        addToolButton(u"Переместить вверх"_s, CommandPicture::ArrowUp, [this] { moveDisc(-1); });
    m_moveDownButton =
        addToolButton(u"Переместить вниз"_s, CommandPicture::ArrowDown, [this] { moveDisc(1); });
    m_toolBarSeparatorBeforeClear = m_toolBar->addSeparator();
    m_clearButton =
        addToolButton(u"Очистить"_s, CommandPicture::ClearPage, [this] { clearCatalogue(); });
    m_toolBarSeparatorBeforeRefresh = m_toolBar->addSeparator();
    m_refreshButton =
        addToolButton(u"Обновить"_s, CommandPicture::Refresh, [this] { lookForOtherVersions(); });
    for (QToolButton *button : {m_moveUpButton, m_moveDownButton, m_clearButton})
        button->setEnabled(false);
}

void MainWindow::buildStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setFixedHeight(19);
    Skin::tag(m_statusBar, "STATUSBAR");
    m_countLabel = new QLabel(u"Дисков: 0"_s, m_statusBar);
    // 75 pixels, wider when the count needs it: a number is never cut.
    m_countLabel->setMinimumWidth(75);
    m_fileStateLabel = new QLabel(m_statusBar);
    m_statusBar->addWidget(m_countLabel);
    m_statusBar->addWidget(m_fileStateLabel, 1);
    setStatusBar(m_statusBar);
}

QAction *MainWindow::addMenuItem(QMenu *menu, const QString &caption, CommandPicture picture,
                                 const std::function<void()> &command)
{
    QAction *action = menu->addAction(caption);
    m_commandPictures.assign(action, picture);
    connect(action, &QAction::triggered, this, command);
    return action;
}

void MainWindow::buildMenus()
{
    m_tableMenu = new QMenu(this);
    Skin::tag(m_tableMenu, "ICOLINE");
    m_addAction = addMenuItem(m_tableMenu, u"Добавить..."_s, CommandPicture::AddDisc,
                              [this] { Q_EMIT addDiscRequested(); });
    m_editAction = addMenuItem(m_tableMenu, u"Редактировать..."_s, CommandPicture::EditDisc,
                               [this] { editDisc(); });
    m_deleteAction = addMenuItem(m_tableMenu, u"Удалить"_s, CommandPicture::DeleteDisc,
                                 [this] { deleteDisc(); });
    m_tableMenuSeparatorBeforeMoves = m_tableMenu->addSeparator();
    m_moveUpAction = addMenuItem(m_tableMenu, u"Переместить вверх"_s, CommandPicture::ArrowUp,
                                 [this] { moveDisc(-1); });
    m_moveDownAction = addMenuItem(m_tableMenu, u"Переместить вниз"_s, CommandPicture::ArrowDown,
                                   [this] { moveDisc(1); });
    m_tableMenuSeparatorBeforeRefresh = m_tableMenu->addSeparator();
    m_refreshAction = addMenuItem(m_tableMenu, u"Обновить"_s, CommandPicture::Refresh,
                                  [this] { lookForOtherVersions(); });
    m_tableMenu->setDefaultAction(m_editAction);
    QFont bold = m_editAction->font(); // the style sheet does not embolden the default item
    bold.setBold(true);
    m_editAction->setFont(bold);

    m_addAction->setShortcut(QKeySequence(Qt::Key_Insert));
    m_editAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_deleteAction->setShortcut(QKeySequence(Qt::Key_Delete));
    m_moveUpAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    m_moveDownAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    // The table's menu answers its shortcuts while the table has the focus.
    for (QAction *action :
         {m_addAction, m_editAction, m_deleteAction, m_moveUpAction, m_moveDownAction}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        m_discTable->addAction(action);
    }
    for (QAction *action : {m_editAction, m_deleteAction, m_moveUpAction, m_moveDownAction})
        action->setEnabled(false);

    m_serviceMenu = new QMenu(this);
    Skin::tag(m_serviceMenu, "ICOLINE");
    const auto listItem = [this](const QString &caption, ListKind kind) {
        return addMenuItem(m_serviceMenu, caption, shown(kind).picture,
                           [this, kind] { Q_EMIT listEditorRequested(kind); });
    };
    m_peopleListAction = listItem(u"Список людей..."_s, ListKind::People);
    m_contentListAction = listItem(u"Список содержимого диска..."_s, ListKind::Content);
    m_typesListAction = listItem(u"Список типов диска..."_s, ListKind::Types);
    m_notificationsAction =
        addMenuItem(m_serviceMenu, u"Настройка уведомлений..."_s, CommandPicture::Bell,
                    [this] { Q_EMIT notificationSettingsRequested(); });
    m_serviceMenuSeparatorBeforeSite = m_serviceMenu->addSeparator();
    m_developerSiteAction =
        addMenuItem(m_serviceMenu, u"Сайт разработчика"_s, CommandPicture::World,
                    [this] { Q_EMIT developerSiteRequested(); });
    m_aboutAction = addMenuItem(m_serviceMenu, u"О программе..."_s, CommandPicture::Information,
                                [this] { Q_EMIT aboutBoxRequested(); });
    // The menu shows F1 beside "О программе..."; the key works in the whole window.
    m_aboutAction->setShortcut(QKeySequence(Qt::Key_F1));
    m_aboutAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_aboutAction);
}

void MainWindow::giveButtonsKeys()
{
    // The panel's and the tool bar's buttons take no focus: the table's menu
    // keys (which work while the table has the focus, as it has whenever the
    // window is active) and a few keys of their own reach them.
    nameKeys(m_addButton, keyName(m_addAction->shortcut()));
    nameKeys(m_editButton, keyName(m_editAction->shortcut()));
    nameKeys(m_deleteButton, keyName(m_deleteAction->shortcut()));
    nameKeys(m_moveUpButton, keyName(m_moveUpAction->shortcut()));
    nameKeys(m_moveDownButton, keyName(m_moveDownAction->shortcut()));
    addButtonKeys(m_serviceButton, {QKeySequence(Qt::Key_F10)}, this);
    addButtonKeys(m_clearButton, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}, this);
    addButtonKeys(m_refreshButton, {QKeySequence(Qt::Key_F5)}, this);
    const auto announceRefresh = [this] {
        announce(this, Wording::viewRefreshed(m_discs->count()));
    };
    connect(m_refreshButton, &QToolButton::clicked, this, announceRefresh);
    connect(m_refreshAction, &QAction::triggered, this, announceRefresh);
    // The menu shows the keys of the commands whose keys work in the whole window.
    m_refreshAction->setText(m_refreshAction->text() + u'\t' + keyName(QKeySequence(Qt::Key_F5)));
    // "Выйти" does what the close box does.
    closeByAltF4(this);
    nameKeys(m_exitButton, keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
}

void MainWindow::showServiceMenu()
{
    // The button goes down under a held mouse button, or by F10.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        chooseFirstCommandOnceShown(m_serviceMenu);
    m_serviceMenu->exec(m_serviceButton->mapToGlobal(QPoint(0, m_serviceButton->height() + 1)));
    m_serviceButton->setDown(false);
}

void MainWindow::appendDisc(const DiscEntry &disc)
{
    m_discs->append(disc);
    // The new row is shown, not selected.
    m_discTable->scrollToRow(m_discs->count() - 1);
    refreshView();
    announce(this, Wording::discAdded(disc.name, m_discs->count()));
}

void MainWindow::replaceDisc(const QPersistentModelIndex &row, const DiscEntry &disc)
{
    // A disc that went while its dialog was open (another computer's version
    // merged meanwhile) keeps what was typed, as a new row.
    if (!row.isValid()) {
        appendDisc(disc);
        return;
    }
    m_discs->replace(row.row(), disc);
    refreshView();
    announce(this, Wording::discEdited(disc.name));
}

void MainWindow::commitTypedText()
{
    m_discTable->commitTitleEdit();
}

void MainWindow::refreshView()
{
    m_discTable->viewport()->repaint();
    followRowCount();
    m_fileStateLabel->clear();
}

void MainWindow::showMerged(const CatalogueMerge::Report &report)
{
    refreshView();
    if (const int row = selectedRow(); row >= 0)
        m_discTable->scrollToRow(row);
    m_fileStateLabel->setText(Wording::mergedBriefly(report));
    if (!report.conflicts.isEmpty())
        m_system.showInformation(Wording::mergedFromElsewhere(report));
}

void MainWindow::lookForOtherVersions()
{
    refreshView();
    Q_EMIT otherVersionsLookedFor();
}

void MainWindow::followRowCount()
{
    m_countLabel->setText(u"Дисков: "_s + QString::number(m_discs->count()));
    updateCommandStates();
}

void MainWindow::editDisc()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    Q_EMIT editDiscRequested(QPersistentModelIndex(m_discs->index(row, 0)), m_discs->entry(row));
}

void MainWindow::deleteDisc()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The row asked about, wherever it is once answered.
    const QPersistentModelIndex asked(m_discs->index(row, 0));
    const QString title = m_discs->value(row, DiscList::NameColumn).toString();
    if (!m_system.askConfirmation(this, Wording::deleteQuestion(title)) || !asked.isValid())
        return;
    const int removed = asked.row();
    selectRowOrNone(m_discTable, -1);
    m_discs->remove(removed);
    m_discTable->continueFromRemovedRow(removed);
    refreshView();
    announce(this, Wording::discDeleted(title, m_discs->count()));
}

void MainWindow::moveDisc(int by)
{
    // The view's selection follows the moved row to its new place.
    const int from = selectedRow();
    m_discs->move(from, by);
    announceMove(from, by < 0);
}

void MainWindow::announceMove(int from, bool up)
{
    const int row = selectedRow();
    if (from < 0 || row < 0)
        return;
    if (row == from) {
        announce(this, Wording::discNotMoved(up));
        return;
    }
    announce(this, Wording::discMoved(m_discs->value(row, DiscList::NameColumn).toString(), up, row,
                                      m_discs->count()));
}

void MainWindow::clearCatalogue()
{
    if (!m_system.askConfirmation(this, Wording::clearQuestion()))
        return;
    m_discs->clear();
    refreshView();
    announce(this, Wording::catalogueCleared());
}

void MainWindow::updateCommandStates()
{
    const bool selected = selectedRow() >= 0;
    for (QAction *action : {m_moveUpAction, m_moveDownAction, m_deleteAction, m_editAction})
        action->setEnabled(selected);
    m_clearButton->setEnabled(m_discs->count() > 0);
    m_editButton->setEnabled(m_editAction->isEnabled());
    m_deleteButton->setEnabled(m_deleteAction->isEnabled());
    m_moveUpButton->setEnabled(m_moveUpAction->isEnabled());
    m_moveDownButton->setEnabled(m_moveDownAction->isEnabled());
}

void MainWindow::changeEvent(QEvent *event)
{
    // A title being changed in place keeps the keys (after the refusal of a
    // "|", say): the window gives the focus back to it itself.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        !m_discTable->editsTitle())
        m_discTable->setFocus();
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    Q_EMIT quitRequested();
}

void MainWindow::showEvent(QShowEvent *event)
{
    // The focus mark shows from the start, not only after the first Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(this);
    }
    QMainWindow::showEvent(event);
}
