#pragma once

#include "ListKinds.h"
#include "MessageBoxes.h"
#include "ModalDialog.h"
#include "ReferenceList.h"

class AlphaImageList;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListView;
class ReferenceListModel;
class SpeedButton;

// The list editor: people, content kinds and disc types, one at a time, in one
// reference list. Every change is written to the list's file at once.
class TPeopleF : public ModalDialog
{
    Q_OBJECT

public:
    TPeopleF(const QString &dataFolder, const AlphaImageList *icons, QWidget *parent);

    // The end of the run: writes the list it shows and returns what the user
    // must be told once every file is written.
    QList<Notice> writeAtExit();

    // The "Сервис" items: the mode and the edit box stay as last left.
    void openFromMenu(ListKind kind);
    // The disc dialog's list buttons: always adding, with the caption "Новый".
    void openFromDiscDialog(ListKind kind);

    ListKind currentList() const { return m_current; }
    bool isAdding() const { return m_adding; }
    int editIndex() const { return m_editIndex; }
    const ReferenceList &list() const { return m_list; }

Q_SIGNALS:
    // After every Apply: the whole list, for the disc dialog's drop-down.
    void listApplied(ListKind kind, const QStringList &entries);

public Q_SLOTS:
    void bPeoplesClick();
    void bContentClick();
    void bTypeClick();
    void sSpeedButton1Click();
    void sSpeedButton3Click();
    void sSpeedButton6Click();
    void sSpeedButton4Click();
    void sSpeedButton5Click();
    void sSpeedButton2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, named as the layout names them (tests find them by name).
    SpeedButton *bPeoples, *bContent, *bType;
    QGroupBox *sGroupBox1;
    QLineEdit *sEdit1;
    SpeedButton *sSpeedButton1; // Apply
    QGroupBox *sGroupBox2;
    QListView *sListBox1;
    SpeedButton *sSpeedButton6; // "Добавить"
    SpeedButton *sSpeedButton3; // "Изменить"
    SpeedButton *sSpeedButton4; // "Удалить"
    SpeedButton *sSpeedButton5; // "Очистить"
    SpeedButton *sSpeedButton2; // "Закрыть"

    void buildListButtons(const AlphaImageList *icons);
    void buildAddingGroup(const AlphaImageList *icons);
    void buildExistingGroup(const AlphaImageList *icons);
    void layOut(const AlphaImageList *icons);
    void connectHandlers();
    void nameEveryControl();
    void FormCreate();
    // Makes kind the current list and reads it; false when it could not be read.
    bool selectList(ListKind kind);
    // Writes the current list; where its file cannot be written (or was not
    // read), to a side file instead.
    ReferenceList::ListWrite writeCurrentList();
    // What the user is told of a write; empty when nothing. atExit: the box
    // of a list kept nowhere offers to try again.
    QString noteOn(const ReferenceList::ListWrite &written, bool atExit) const;
    // Writes the current list now, telling the user what happened; false
    // when the list is kept nowhere.
    bool saveCurrentListTelling();
    void setMode(bool adding, const QString &caption, int applyPicture);
    void connectListButton(SpeedButton *button, void (TPeopleF::*handler)());
    int selectedIndex() const;

    PerList<SpeedButton *> m_listButtons;
    ReferenceList m_list;
    ReferenceListModel *m_entries = nullptr; // the list box's view of m_list
    ListKind m_current = ListKind::People;
    // The current list's file exists but could not be read: it must not be
    // overwritten, neither with this list's entries nor with another's.
    bool m_currentUnread = false;
    bool m_adding = true;
    bool m_clickingListButton = false;
    int m_editIndex = 0;
    ListKind m_editList = ListKind::People; // where "Изменить" took m_editIndex
};

extern TPeopleF *PeopleF;
