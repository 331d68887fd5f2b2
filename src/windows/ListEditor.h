#pragma once

#include "ListKinds.h"
#include "MessageBoxes.h"
#include "ModalDialog.h"
#include "PictureSet.h"
#include "ReferenceList.h"

class Catalogue;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListView;
class ReferenceListModel;
class SpeedButton;

// The list editor: people, content kinds and disc types, one at a time, in one
// reference list. Every change is written to the list's file at once.
class ListEditor : public ModalDialog
{
    Q_OBJECT

public:
    // The lists are the catalogue's: it reads and writes them.
    ListEditor(Catalogue &catalogue, const CommandPictures &pictures, QWidget *parent);

    // The start of the run, once the catalogue is open: reads the list the
    // editor shows first.
    void startWith(ListKind kind);

    // The "Сервис" items: the mode and the edit box stay as last left.
    void openFromMenu(ListKind kind);
    // The disc dialog's list buttons: always adding, with the caption "Новый".
    void openFromDiscDialog(ListKind kind);

    ListKind currentList() const;
    bool isAdding() const { return m_adding; }
    int editIndex() const { return m_editIndex; }
    const ReferenceList &list() const;

Q_SIGNALS:
    // After every Apply: the whole list, for the disc dialog's drop-down.
    void listApplied(ListKind kind, const QStringList &entries);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    // The buttons' commands.
    void showPeopleList();
    void showContentList();
    void showTypesList();
    void apply();
    void changeSelected();
    void startAdding();
    void deleteSelected();
    void clearList();

private:
    // The controls; each is named so, without "m_", as an object too
    // (tests find them by that name).
    SpeedButton *m_peopleListButton, *m_contentListButton, *m_typesListButton;
    QGroupBox *m_entryGroup;
    QLineEdit *m_entryEdit;
    SpeedButton *m_applyButton;
    QGroupBox *m_existingGroup;
    QListView *m_entriesView;
    SpeedButton *m_addButton;    // "Добавить"
    SpeedButton *m_changeButton; // "Изменить"
    SpeedButton *m_deleteButton; // "Удалить"
    SpeedButton *m_clearButton;  // "Очистить"
    SpeedButton *m_closeButton;  // "Закрыть"

    void buildListButtons(const CommandPictures &pictures);
    void buildAddingGroup(const CommandPictures &pictures);
    void buildExistingGroup(const CommandPictures &pictures);
    void layOut(const CommandPictures &pictures);
    void connectHandlers();
    void nameEveryControl();
    // Makes kind the current list and reads it; false when it could not be read.
    bool selectList(ListKind kind);
    // What the user is told of a write; empty when nothing.
    QString noteOn(const ReferenceList::ListWrite &written) const;
    // Writes the current list now, telling the user what happened; false
    // when the list is kept nowhere.
    bool saveCurrentListTelling();
    void setMode(bool adding, const QString &caption, CommandPicture applyPicture);
    void connectListButton(SpeedButton *button, void (ListEditor::*handler)());
    int selectedIndex() const;
    // The keys and the current list and mode, where a screen reader hears them.
    void describeKeys();

    PerList<SpeedButton *> m_listButtons;
    Catalogue &m_catalogue;
    ReferenceListModel *m_entries = nullptr; // the list box's view of the catalogue's list
    bool m_adding = true;
    bool m_clickingListButton = false;
    int m_editIndex = 0;
    ListKind m_editList = ListKind::People; // where "Изменить" took m_editIndex
};
