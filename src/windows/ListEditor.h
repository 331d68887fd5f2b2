#pragma once

#include "ListKinds.h"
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
class SystemServices;

// The list editor: people, content kinds and disc types, one at a time, in one
// reference list. Every change is written to the list's file at once.
class ListEditor : public ModalDialog
{
    Q_OBJECT

public:
    // The lists are the catalogue's: it reads and writes them. What the user
    // is told goes through system.
    ListEditor(Catalogue &catalogue, SystemServices &system, const CommandPictures &pictures,
               QWidget *parent);

    // The start of the run, once the catalogue is open: reads the list the
    // editor shows first.
    void startWith(ListKind kind);

    // The "Сервис" items: the mode and the edit box stay as last left.
    void openFromMenu(ListKind kind);
    // The disc dialog's list buttons: always adding, with the caption "Новый".
    void openFromDiscDialog(ListKind kind);

    ListKind currentList() const;
    const ReferenceList &list() const;

Q_SIGNALS:
    // After every Apply: the whole list, for the disc dialog's drop-down.
    void listApplied(ListKind kind, const QStringList &entries);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    // The buttons' commands.
    void apply();
    void changeSelected();
    void startAdding();
    void deleteSelected();
    void clearList();

private:
    // The controls; each is named so, without "m_", as an object too (its
    // name declared in ControlNames.h, where tests find it).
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
    // What Apply does with the edit box's text: adds it as a new entry (after
    // the disc dialog's list button, or after "Добавить"), or puts it in
    // place of the entry "Изменить" took.
    enum class Mode
    {
        New,
        Adding,
        Editing
    };
    void setMode(Mode mode);
    void connectListButton(ListKind kind);
    int selectedRow() const;
    // The keys and the current list and mode, where a screen reader hears them.
    void describeKeys();
    // A list switch's command: the list, then what a reader is told of it.
    void showList(ListKind kind);

    PerList<SpeedButton *> m_listButtons;
    Catalogue &m_catalogue;
    SystemServices &m_system;
    ReferenceListModel *m_entries = nullptr; // the list box's view of the catalogue's list
    Mode m_mode = Mode::Adding;
    bool m_clickingListButton = false;
    int m_editRow = 0;
    ListKind m_editList = ListKind::People; // where "Изменить" took m_editRow
};
