#pragma once

#include "DataFile.h"
#include "MessageBoxes.h"
#include "ReferenceList.h"

#include <QMainWindow>

class AlphaImageList;
class CatalogueStore;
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
    // Reads the catalogue (restoring the work of a run that did not end
    // regularly) and makes sure the default lists exist.
    explicit TForm1(const QString &dataFolder, QWidget *parent = nullptr);
    ~TForm1() override;

    // The end of the run: writes the catalogue, the last write of a run, and
    // returns what the user must be told once every file is written.
    QList<Notice> writeAtExit();

    const QString &dataFolder() const { return m_dataFolder; }
    QString collectionPath() const;
    DiscList *discs() const { return m_discs; }
    // The command pictures every window takes its buttons' pictures from.
    const AlphaImageList *commandIcons() const { return sAlphaImageList1; }

    void AddDisc(const QString &name, const QString &content, const QString &people,
                 const QString &date, const QString &dtype);
    void EditDisc(const QString &name, const QString &content, const QString &people,
                  const QString &date, const QString &dtype);
    void Refresh();
    DataFile::Written Save(const QString &fn);
    void Load(const QString &fn);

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

    void FormCreate();
    // Reads the catalogue, offering to try again while it cannot be read;
    // false when the user gave up.
    bool loadCatalogue();
    // Says at once when the catalogue cannot be saved, not at the end of a
    // session's work; true when it did.
    bool warnIfCatalogueCannotBeSaved();
    // The side files this program made earlier: what they hold that the
    // catalogue or a list lacks is offered, never added without asking; a
    // copy taken in completely goes to the application data folder.
    void offerRescuedDiscs();
    void offerRescuedEntries(ListKind kind);
    // tell: the copy held nothing new, so no question told the user of it.
    void putAwayRescuedCopy(const QString &dataPath, const QString &sidePath, bool tell);
    // Writes the run's discs under a free name beside the catalogue or in the
    // home folder, for a catalogue that could not be written (whyNotWritten
    // says why), and says where; or says plainly that nowhere took them.
    Notice keepRunsDiscs(const QString &whyNotWritten);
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

    QString m_dataFolder;
    DiscList *m_discs;
    CatalogueStore *m_store;
    // Set when an existing catalogue could not be read at start: exit must not
    // replace the unread file.
    bool m_collectionUnread = false;
    // The side files noted before this start: only they are offered back.
    quint64 m_sideFilesBefore = 0;
    bool m_centred = false;
};

extern TForm1 *Form1;
