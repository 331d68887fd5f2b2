#pragma once

#include "DiscEntry.h"
#include "ListKinds.h"
#include "ModalDialog.h"
#include "ReferenceList.h"

class AlphaImageList;
class Catalogue;
class DateEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class SpeedButton;

// The disc dialog: the five values of a disc, for adding one or changing the
// selected one. It is created once; its values, options and mode stay from
// one showing to the next.
class TDiskF : public ModalDialog
{
    Q_OBJECT

public:
    // The drop-downs offer the catalogue's lists.
    TDiskF(const Catalogue &catalogue, const AlphaImageList *icons, QWidget *parent);

    // The two preparations of the main window's add and edit commands.
    void prepareForAdding();
    void prepareForEditing(const DiscEntry &disc);

    // The list editor's Apply hands its whole list to the matching drop-down.
    void setListEntries(ListKind kind, const QStringList &entries);

Q_SIGNALS:
    // A confirmed disc: new, or the new values of the disc being edited. The
    // owner of the catalogue acts on it before the dialog clears or closes.
    void discAdded(const DiscEntry &disc);
    void discEdited(const DiscEntry &disc);
    // The small buttons beside the drop-downs: the list editor, for adding.
    void listEditorRequested(ListKind kind);

public Q_SLOTS:
    void AddButtonClick();
    void sSpeedButton2Click();
    void sSpeedButton4Click();
    void sSpeedButton5Click();
    void sSpeedButton3Click();
    void sSpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The controls, named as the layout names them (tests find them by name).
    QLabel *sLabel1, *sLabel2, *sLabel3, *sLabel4, *sLabel5;
    QLineEdit *sEdit1;     // title
    QComboBox *sComboBox1; // type
    QComboBox *sComboBox2; // content
    QComboBox *sComboBox3; // person
    DateEdit *sDateEdit1;  // date
    QCheckBox *sCheckBox1; // "Закрыть окно"
    QCheckBox *sCheckBox2; // "Автоочистка"
    QFrame *sBevel1;
    SpeedButton *sSpeedButton5; // types list
    SpeedButton *sSpeedButton3; // content list
    SpeedButton *sSpeedButton1; // people list
    SpeedButton *sSpeedButton2; // "Очистить все"
    SpeedButton *AddButton;
    SpeedButton *sSpeedButton4; // "Отмена"

    void buildValueBoxes(const AlphaImageList *icons);
    void buildOptions();
    void buildCommandButtons(const AlphaImageList *icons);
    void layOut();
    void setTabOrders();
    void connectHandlers();
    void giveKeys();
    void nameEveryControl();
    void FormShow();
    void clearValues();
    bool checkValues();

    const Catalogue &m_catalogue;
    PerList<QComboBox *> m_listBoxes;
};
