#pragma once

#include "DiscEntry.h"
#include "ReferenceList.h"

#include <QMainWindow>

class AlphaImageList;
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
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // Shows the catalogue's discs and commands them; the catalogue is opened
    // and closed by the run.
    explicit TForm1(Catalogue &catalogue, QWidget *parent = nullptr);
    ~TForm1() override;

    DiscList *discs() const { return m_discs; }
    // The command pictures every window takes its buttons' pictures from.
    const AlphaImageList *commandIcons() const { return sAlphaImageList1; }

    void AddDisc(const QString &name, const QString &content, const QString &people,
                 const QString &date, const QString &dtype);
    void EditDisc(const QString &name, const QString &content, const QString &people,
                  const QString &date, const QString &dtype);
    void Refresh();

Q_SIGNALS:
    // The commands that open another window; the run connects each to its
    // window, so the main window needs none of them to be built.
    void addDiscRequested();
    void editDiscRequested(const DiscEntry &disc);
    void listEditorRequested(ListKind kind);
    void notificationSettingsRequested();
    void aboutBoxRequested();

public Q_SLOTS:
    void add1Click();
    void edit1Click();
    void del1Click();
    void MoveUp1Click();
    void MoveDown1Click();
    void ToolButton6Click();
    void refresh1Click();
    void sSpeedButton5Click();
    void N2Click();
    void N7Click();
    void N8Click();
    void N6Click();
    void N9Click();
    void N4Click();
    void Timer1Timer();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The controls, named as the layout names them (tests find them by name).
    // The two picture sets every window takes its pictures from.
    AlphaImageList *sAlphaImageList1;
    AlphaImageList *sAlphaImageList2;
    QFrame *sPanel1;
    SpeedButton *sSpeedButton2; // "Добавить"
    SpeedButton *sSpeedButton4; // "Редактировать"
    SpeedButton *sSpeedButton3; // "Удалить"
    SpeedButton *sSpeedButton1; // "Сервис"
    SpeedButton *sSpeedButton5; // "Выйти"
    DiscTable *DC;
    QToolBar *sToolBar1;
    QToolButton *ToolButton1; // move up
    QToolButton *ToolButton2; // move down
    QAction *ToolButton3;     // separator
    QToolButton *ToolButton6; // clear
    QAction *ToolButton5;     // separator
    QToolButton *ToolButton4; // refresh
    QStatusBar *sStatusBar1;
    QLabel *statusPanel0;
    QLabel *statusPanel1;
    QMenu *PopupMenu1;
    QAction *add1, *edit1, *del1, *N1, *MoveUp1, *MoveDown1, *N5, *refresh1;
    QMenu *PopupMenu2;
    QAction *N2, *N7, *N8, *N6, *N3, *N9, *N4;
    QTimer *Timer1;

    void buildPanel();
    void buildTable();
    void buildToolBar();
    void buildStatusBar();
    void buildMenus();
    void giveButtonsKeys();
    void showServiceMenu();
    QToolButton *addToolButton(const QString &hint, int imageIndex, void (TForm1::*handler)());
    QAction *addMenuItem(QMenu *menu, const QString &caption, int imageIndex,
                         void (TForm1::*handler)());

    DiscList *m_discs;
    bool m_centred = false;
};
