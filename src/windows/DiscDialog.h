#pragma once

#include "DiscEntry.h"
#include "ListKinds.h"
#include "ModalDialog.h"
#include "PictureSet.h"
#include "ReferenceList.h"

#include <QPersistentModelIndex>

class Catalogue;
class DateEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class SpeedButton;
class SystemServices;

// The disc dialog: the five values of a disc, for adding one or changing one
// row of the catalogue. It is created once; its values, options and mode stay from
// one showing to the next.
class DiscDialog : public ModalDialog
{
    Q_OBJECT

public:
    // The drop-downs offer the catalogue's lists; the checks' messages go
    // through system.
    DiscDialog(const Catalogue &catalogue, SystemServices &system, const CommandPictures &pictures,
               QWidget *parent);

    // What a confirmed disc becomes: a new disc at the end, or the new values
    // of the row being edited. Kept from one showing to the next.
    enum class Mode
    {
        Adding,
        Editing
    };
    Mode mode() const { return m_mode; }

    // The two preparations of the main window's add and edit commands.
    void prepareForAdding();
    // row: the catalogue's row of disc, which follows the row wherever it
    // moves while the dialog is open.
    void prepareForEditing(const QPersistentModelIndex &row, const DiscEntry &disc);

    // The list editor's Apply hands its whole list to the matching drop-down.
    void setListEntries(ListKind kind, const QStringList &entries);

Q_SIGNALS:
    // The confirmed disc, by the mode: new, or the new values of the row
    // being edited. The owner of the catalogue acts on it before the dialog
    // clears or closes.
    void discAdded(const DiscEntry &disc);
    void discEdited(const QPersistentModelIndex &row, const DiscEntry &disc);
    // The small buttons beside the drop-downs: the list editor, for adding.
    void listEditorRequested(ListKind kind);

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    // The buttons' commands.
    void confirm();

private:
    // The controls; each is named so, without "m_", as an object too (its
    // name declared in ControlNames.h, where tests find it).
    QLabel *m_titleLabel, *m_typeLabel, *m_contentLabel, *m_personLabel, *m_dateLabel;
    QLineEdit *m_titleEdit;
    QComboBox *m_typeBox;
    QComboBox *m_contentBox;
    QComboBox *m_personBox;
    DateEdit *m_dateEdit;
    QCheckBox *m_closeWindowCheck; // "Закрыть окно"
    QCheckBox *m_autoClearCheck;   // "Автоочистка"
    QFrame *m_separatorLine;
    SpeedButton *m_typesListButton;
    SpeedButton *m_contentListButton;
    SpeedButton *m_peopleListButton;
    SpeedButton *m_clearButton; // "Очистить все"
    SpeedButton *m_confirmButton;
    SpeedButton *m_cancelButton; // "Отмена"

    void buildValueBoxes(const CommandPictures &pictures);
    void buildOptions();
    void buildCommandButtons(const CommandPictures &pictures);
    void layOut();
    void setTabOrders();
    void connectHandlers();
    void giveKeys();
    void nameEveryControl();
    void loadListEntries();
    void clearValues();
    // "Очистить все": the values, then the focus to the title.
    void clearAllByCommand();
    // The keys of each field and of the dialog, by the mode.
    void describeKeys();
    bool checkValues();

    const Catalogue &m_catalogue;
    SystemServices &m_system;
    PerList<QComboBox *> m_listBoxes;
    PerList<SpeedButton *> m_listButtons;
    Mode m_mode = Mode::Adding;
    QPersistentModelIndex m_editedRow;
};
