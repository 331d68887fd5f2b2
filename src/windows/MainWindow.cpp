#include "MainWindow.h"

#include "AlphaImageList.h"
#include "ButtonKeys.h"
#include "Catalogue.h"
#include "ControlNames.h"
#include "DeveloperSite.h"
#include "DiscList.h"
#include "DiscTable.h"
#include "LendoraConfig.h"
#include "ListKinds.h"
#include "MessageBoxes.h"
#include "ModalDialog.h"
#include "Quit.h"
#include "ReferenceList.h"
#include "RowSelection.h"
#include "Skin.h"
#include "SpeedButton.h"
#include "Wording.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TForm1::TForm1(Catalogue &catalogue, QWidget *parent)
    : QMainWindow(parent), m_discs(&catalogue.discs())
{
    setWindowTitle(QStringLiteral("Lendora " LENDORA_SHORT_VERSION));
    sAlphaImageList1 = AlphaImageList::commandIcons(this);
    sAlphaImageList2 = AlphaImageList::rowIcons(this);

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
    layout->addWidget(sPanel1);
    layout->addWidget(DC, 1);
    layout->addWidget(sToolBar1);
    resize(653, 420);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    nameControls({{this, "Form1"},
                  {sAlphaImageList1, "sAlphaImageList1"},
                  {sAlphaImageList2, "sAlphaImageList2"},
                  {sPanel1, "sPanel1"},
                  {sSpeedButton2, "sSpeedButton2"},
                  {sSpeedButton4, "sSpeedButton4"},
                  {sSpeedButton3, "sSpeedButton3"},
                  {sSpeedButton1, "sSpeedButton1"},
                  {sSpeedButton5, "sSpeedButton5"},
                  {DC, "DC"},
                  {sToolBar1, "sToolBar1"},
                  {ToolButton1, "ToolButton1"},
                  {ToolButton2, "ToolButton2"},
                  {ToolButton3, "ToolButton3"},
                  {ToolButton6, "ToolButton6"},
                  {ToolButton5, "ToolButton5"},
                  {ToolButton4, "ToolButton4"},
                  {sStatusBar1, "sStatusBar1"},
                  {statusPanel0, "statusPanel0"},
                  {statusPanel1, "statusPanel1"},
                  {PopupMenu1, "PopupMenu1"},
                  {add1, "add1"},
                  {edit1, "edit1"},
                  {del1, "del1"},
                  {N1, "N1"},
                  {MoveUp1, "MoveUp1"},
                  {MoveDown1, "MoveDown1"},
                  {N5, "N5"},
                  {refresh1, "refresh1"},
                  {PopupMenu2, "PopupMenu2"},
                  {N2, "N2"},
                  {N7, "N7"},
                  {N8, "N8"},
                  {N6, "N6"},
                  {N3, "N3"},
                  {N9, "N9"},
                  {N4, "N4"},
                  {Timer1, "Timer1"}});
    connect(&catalogue, &Catalogue::recordingFailed, this,
            [](const FileProblem &problem) { showError(Wording::recordingStopped(problem)); });
}

TForm1::~TForm1() = default;

void TForm1::buildPanel()
{
    sPanel1 = new QFrame(this);
    // 33 pixels, taller only when the buttons need it.
    sPanel1->setMinimumHeight(33);
    sPanel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Skin::tag(sPanel1, "PANEL");
    auto *row = new QHBoxLayout(sPanel1);
    row->setContentsMargins(7, 4, 7, 5); // within the skin's 1-pixel border
    row->setSpacing(7);

    const AlphaImageList *icons = sAlphaImageList1;
    sSpeedButton2 = new SpeedButton(u"Добавить"_s, icons, 9, {89, 22}, sPanel1);
    sSpeedButton4 = new SpeedButton(u"Редактировать"_s, icons, 8, {113, 22}, sPanel1);
    sSpeedButton3 = new SpeedButton(u"Удалить"_s, icons, 7, {81, 22}, sPanel1);
    sSpeedButton1 = new SpeedButton(u"Сервис"_s, icons, 15, {87, 22}, sPanel1);
    sSpeedButton5 = new SpeedButton(u"Выйти"_s, icons, 12, {73, 22}, sPanel1);
    sSpeedButton4->setEnabled(false);
    sSpeedButton3->setEnabled(false);
    for (QWidget *button : {sSpeedButton2, sSpeedButton4, sSpeedButton3})
        row->addWidget(button);
    row->addStretch(1);
    row->addWidget(sSpeedButton1);
    row->addWidget(sSpeedButton5);

    connect(sSpeedButton2, &QToolButton::clicked, this, &TForm1::add1Click);
    connect(sSpeedButton4, &QToolButton::clicked, this, &TForm1::edit1Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &TForm1::del1Click);
    connect(sSpeedButton1, &QToolButton::pressed, this, &TForm1::showServiceMenu);
    connect(sSpeedButton5, &QToolButton::clicked, this, &TForm1::sSpeedButton5Click);
}

void TForm1::buildTable()
{
    DC = new DiscTable(this);
    DC->setAccessibleName(u"Таблица дисков"_s);
    DC->setModel(new DiscTableModel(m_discs, sAlphaImageList2, this));
    const int widths[DiscList::ColumnCount] = {200, 50, 150, 120, 100};
    for (int column = 0; column < DiscList::ColumnCount; ++column)
        DC->horizontalHeader()->resizeSection(column, widths[column]);
    DC->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DC, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(DC->viewport()->mapToGlobal(at)); });
    connect(DC, &DiscTable::doubleClickedAnywhere, this, &TForm1::edit1Click);

    // The list holds the selection; the table shows it and reports the user's.
    connect(DC->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = DC->selectionModel()->selectedRows();
        m_discs->setSelectedIndex(rows.isEmpty() ? -1 : rows.first().row());
    });
    connect(m_discs, &DiscList::selectedIndexChanged, this,
            [this](int row) { selectRowOrNone(DC, row); });
}

QToolButton *TForm1::addToolButton(const QString &hint, int imageIndex, void (TForm1::*handler)())
{
    auto *button = new QToolButton(sToolBar1);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(23, 22);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    sAlphaImageList1->assign(button, imageIndex);
    sToolBar1->addWidget(button);
    connect(button, &QToolButton::clicked, this, handler);
    return button;
}

void TForm1::buildToolBar()
{
    sToolBar1 = new QToolBar(this);
    sToolBar1->setMovable(false);
    sToolBar1->setFloatable(false);
    sToolBar1->setIconSize(QSize(16, 16));
    sToolBar1->setContentsMargins(1, 1, 1, 1);
    sToolBar1->toggleViewAction()->setVisible(false);
    Skin::tag(sToolBar1, "TOOLBAR");

    ToolButton1 = addToolButton(u"Переместить вверх"_s, 2, &TForm1::MoveUp1Click);
    ToolButton2 = addToolButton(u"Переместить вниз"_s, 3, &TForm1::MoveDown1Click);
    ToolButton3 = sToolBar1->addSeparator();
    ToolButton6 = addToolButton(u"Очистить"_s, 4, &TForm1::ToolButton6Click);
    ToolButton5 = sToolBar1->addSeparator();
    ToolButton4 = addToolButton(u"Обновить"_s, 1, &TForm1::refresh1Click);
    for (QToolButton *button : {ToolButton1, ToolButton2, ToolButton6})
        button->setEnabled(false);
}

void TForm1::buildStatusBar()
{
    sStatusBar1 = new QStatusBar(this);
    sStatusBar1->setFixedHeight(19);
    Skin::tag(sStatusBar1, "STATUSBAR");
    statusPanel0 = new QLabel(u"Дисков: 0"_s, sStatusBar1);
    // 75 pixels, wider when the count needs it: a number is never cut.
    statusPanel0->setMinimumWidth(75);
    statusPanel1 = new QLabel(sStatusBar1);
    sStatusBar1->addWidget(statusPanel0);
    sStatusBar1->addWidget(statusPanel1, 1);
    setStatusBar(sStatusBar1);
}

QAction *TForm1::addMenuItem(QMenu *menu, const QString &caption, int imageIndex,
                             void (TForm1::*handler)())
{
    QAction *action = menu->addAction(caption);
    sAlphaImageList1->assign(action, imageIndex);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TForm1::buildMenus()
{
    PopupMenu1 = new QMenu(this);
    Skin::tag(PopupMenu1, "ICOLINE");
    add1 = addMenuItem(PopupMenu1, u"Добавить..."_s, 9, &TForm1::add1Click);
    edit1 = addMenuItem(PopupMenu1, u"Редактировать..."_s, 8, &TForm1::edit1Click);
    del1 = addMenuItem(PopupMenu1, u"Удалить"_s, 7, &TForm1::del1Click);
    N1 = PopupMenu1->addSeparator();
    MoveUp1 = addMenuItem(PopupMenu1, u"Переместить вверх"_s, 2, &TForm1::MoveUp1Click);
    MoveDown1 = addMenuItem(PopupMenu1, u"Переместить вниз"_s, 3, &TForm1::MoveDown1Click);
    N5 = PopupMenu1->addSeparator();
    refresh1 = addMenuItem(PopupMenu1, u"Обновить"_s, 1, &TForm1::refresh1Click);
    PopupMenu1->setDefaultAction(edit1);
    QFont bold = edit1->font(); // the style sheet does not embolden the default item
    bold.setBold(true);
    edit1->setFont(bold);

    add1->setShortcut(QKeySequence(Qt::Key_Insert));
    edit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    del1->setShortcut(QKeySequence(Qt::Key_Delete));
    MoveUp1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    MoveDown1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    // The table's menu answers its shortcuts while the table has the focus.
    for (QAction *action : {add1, edit1, del1, MoveUp1, MoveDown1}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        DC->addAction(action);
    }
    for (QAction *action : {edit1, del1, MoveUp1, MoveDown1})
        action->setEnabled(false);

    PopupMenu2 = new QMenu(this);
    Skin::tag(PopupMenu2, "ICOLINE");
    N2 = addMenuItem(PopupMenu2, u"Список людей..."_s, shown(ListKind::People).picture,
                     &TForm1::N2Click);
    N7 = addMenuItem(PopupMenu2, u"Список содержимого диска..."_s, shown(ListKind::Content).picture,
                     &TForm1::N7Click);
    N8 = addMenuItem(PopupMenu2, u"Список типов диска..."_s, shown(ListKind::Types).picture,
                     &TForm1::N8Click);
    N6 = addMenuItem(PopupMenu2, u"Настройка уведомлений..."_s, 17, &TForm1::N6Click);
    N3 = PopupMenu2->addSeparator();
    N9 = addMenuItem(PopupMenu2, u"Сайт разработчика"_s, 22, &TForm1::N9Click);
    N4 = addMenuItem(PopupMenu2, u"О программе..."_s, 11, &TForm1::N4Click);
    // The menu shows F1 beside "О программе..."; the key works in the whole window.
    N4->setShortcut(QKeySequence(Qt::Key_F1));
    N4->setShortcutContext(Qt::WindowShortcut);
    addAction(N4);
}

void TForm1::giveButtonsKeys()
{
    // The panel's and the tool bar's buttons take no focus: the table's menu
    // keys (which work while the table has the focus, as it has whenever the
    // window is active) and a few keys of their own reach them.
    nameKeys(sSpeedButton2, keyName(add1->shortcut()));
    nameKeys(sSpeedButton4, keyName(edit1->shortcut()));
    nameKeys(sSpeedButton3, keyName(del1->shortcut()));
    nameKeys(ToolButton1, keyName(MoveUp1->shortcut()));
    nameKeys(ToolButton2, keyName(MoveDown1->shortcut()));
    addButtonKeys(sSpeedButton1, {QKeySequence(Qt::Key_F10)}, this);
    addButtonKeys(ToolButton6, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}, this);
    addButtonKeys(ToolButton4, {QKeySequence(Qt::Key_F5)}, this);
    // "Выйти" does what the close box does.
    closeByAltF4(this);
    nameKeys(sSpeedButton5, keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
}

void TForm1::showServiceMenu()
{
    PopupMenu2->exec(sSpeedButton1->mapToGlobal(QPoint(0, sSpeedButton1->height() + 1)));
    sSpeedButton1->setDown(false);
}

void TForm1::AddDisc(const QString &name, const QString &content, const QString &people,
                     const QString &date, const QString &dtype)
{
    m_discs->append({name, dtype, content, people, date});
    // The new row is shown, not selected.
    DC->scrollToRow(m_discs->count() - 1);
    Refresh();
}

void TForm1::EditDisc(const QString &name, const QString &content, const QString &people,
                      const QString &date, const QString &dtype)
{
    m_discs->overwriteSelected({name, dtype, content, people, date});
    Refresh();
}

void TForm1::Refresh()
{
    DC->viewport()->repaint();
    statusPanel0->setText(u"Дисков: "_s + QString::number(m_discs->count()));
    statusPanel1->clear();
}

void TForm1::add1Click()
{
    Q_EMIT addDiscRequested();
}

void TForm1::edit1Click()
{
    const int row = m_discs->selectedIndex();
    if (row < 0)
        return;
    Q_EMIT editDiscRequested(m_discs->entry(row));
}

void TForm1::del1Click()
{
    const int row = m_discs->selectedIndex();
    if (row < 0)
        return;
    const QString title = m_discs->value(row, DiscList::NameColumn).toString();
    if (!askConfirmation(this, u"Вы действительно хотите удалить \""_s + title + u"\"?"_s))
        return;
    m_discs->deleteSelected();
    DC->continueFromRemovedRow(row);
    Refresh();
}

void TForm1::MoveUp1Click()
{
    m_discs->moveSelectedUp();
}

void TForm1::MoveDown1Click()
{
    m_discs->moveSelectedDown();
}

void TForm1::ToolButton6Click()
{
    if (!askConfirmation(this, u"Вы действительно хотите очистить все данные?"_s))
        return;
    m_discs->clear();
    Refresh();
}

void TForm1::refresh1Click()
{
    Refresh();
}

void TForm1::sSpeedButton5Click()
{
    requestQuit();
}

void TForm1::N2Click()
{
    Q_EMIT listEditorRequested(ListKind::People);
}

void TForm1::N7Click()
{
    Q_EMIT listEditorRequested(ListKind::Content);
}

void TForm1::N8Click()
{
    Q_EMIT listEditorRequested(ListKind::Types);
}

void TForm1::N6Click()
{
    Q_EMIT notificationSettingsRequested();
}

void TForm1::N9Click()
{
    openDeveloperSite();
}

void TForm1::N4Click()
{
    Q_EMIT aboutBoxRequested();
}

void TForm1::Timer1Timer()
{
    const bool selected = m_discs->selectedIndex() >= 0;
    for (QAction *action : {MoveUp1, MoveDown1, del1, edit1})
        action->setEnabled(selected);
    ToolButton6->setEnabled(m_discs->count() > 0);
    sSpeedButton4->setEnabled(edit1->isEnabled());
    sSpeedButton3->setEnabled(del1->isEnabled());
    ToolButton1->setEnabled(MoveUp1->isEnabled());
    ToolButton2->setEnabled(MoveDown1->isEnabled());
}

void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        DC->setFocus();
    QMainWindow::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    requestQuit();
}

void TForm1::showEvent(QShowEvent *event)
{
    // The focus mark shows from the start, not only after the first Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(this);
    }
    QMainWindow::showEvent(event);
}
