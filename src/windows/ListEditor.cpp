#include "ListEditor.h"

#include "AlphaImageList.h"
#include "ButtonKeys.h"
#include "Catalogue.h"
#include "ControlNames.h"
#include "ListKinds.h"
#include "MessageBoxes.h"
#include "ReferenceListModel.h"
#include "RowSelection.h"
#include "Skin.h"
#include "SpeedButton.h"
#include "ValueRules.h"
#include "WholeLetters.h"
#include "Wording.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kAdding = u"Добавление"_s;
const QString kEditing = u"Редактирование"_s;
const QString kNew = u"Новый"_s;

} // namespace

TPeopleF::TPeopleF(Catalogue &catalogue, const AlphaImageList *icons, QWidget *parent)
    : ModalDialog(parent), m_catalogue(catalogue)
{
    setWindowTitle(u"Редактирование списка"_s);
    buildListButtons(icons);
    buildAddingGroup(icons);
    buildExistingGroup(icons);
    layOut(icons);
    connectHandlers();
    nameEveryControl();
}

void TPeopleF::buildListButtons(const AlphaImageList *icons)
{
    bPeoples = new SpeedButton(u"Люди"_s, icons, shown(ListKind::People).picture, {65, 22}, this);
    bContent = new SpeedButton(u"Содержимое диска"_s, icons, shown(ListKind::Content).picture,
                               {130, 22}, this);
    bType = new SpeedButton(u"Тип диска"_s, icons, shown(ListKind::Types).picture, {82, 22}, this);
    m_listButtons = {bPeoples, bContent, bType};
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (SpeedButton *button : {bPeoples, bContent, bType}) {
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        group->addButton(button);
    }
    bPeoples->setChecked(true);
}

void TPeopleF::buildAddingGroup(const AlphaImageList *icons)
{
    // The caption comes after the skin's polish: a group box measures its
    // frame when it gets a caption, and measured unskinned its contents would
    // move by several pixels at the first change of caption.
    sGroupBox1 = new QGroupBox(this);
    Skin::tag(sGroupBox1, "GROUPBOX");
    sGroupBox1->ensurePolished();
    sGroupBox1->setTitle(kAdding);
    sGroupBox1->setFixedHeight(65); // its design height, whatever the caption
    sEdit1 = new QLineEdit(sGroupBox1);
    sEdit1->setFixedHeight(21);
    Skin::tag(sEdit1, "EDIT");
    sEdit1->setAccessibleName(u"Текст записи"_s);
    ValueRules::guardLineEdit(sEdit1, [this] { return shown(currentList()).field.toString(); });
    sEdit1->installEventFilter(this);
    sSpeedButton1 = new SpeedButton(icons, 16, u"Применить"_s, sGroupBox1);
    auto *adding = new QHBoxLayout(sGroupBox1);
    adding->setContentsMargins(8, 8, 8, 10);
    adding->setSpacing(6);
    adding->addWidget(sEdit1, 1);
    adding->addWidget(sSpeedButton1);
}

void TPeopleF::buildExistingGroup(const AlphaImageList *icons)
{
    sGroupBox2 = new QGroupBox(u"Существующие"_s, this);
    Skin::tag(sGroupBox2, "GROUPBOX");
    sListBox1 = new QListView(sGroupBox2);
    m_entries = new ReferenceListModel(m_catalogue.list(), this);
    sListBox1->setModel(m_entries);
    sListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    sListBox1->setUniformItemSizes(true);
    sListBox1->setItemDelegate(new WholeLettersDelegate(sListBox1));
    sListBox1->setAccessibleName(u"Существующие"_s);
    Skin::tag(sListBox1, "EDIT");
    sSpeedButton6 = new SpeedButton(u"Добавить"_s, icons, 0, {81, 22}, sGroupBox2);
    sSpeedButton3 = new SpeedButton(u"Изменить"_s, icons, 13, {81, 22}, sGroupBox2);
    sSpeedButton4 = new SpeedButton(u"Удалить"_s, icons, 6, {81, 22}, sGroupBox2);
    sSpeedButton5 = new SpeedButton(u"Очистить"_s, icons, 4, {81, 22}, sGroupBox2);
    auto *commands = new QVBoxLayout;
    commands->setSpacing(2);
    for (SpeedButton *button : {sSpeedButton6, sSpeedButton3, sSpeedButton4})
        commands->addWidget(button);
    commands->addStretch(1);
    commands->addWidget(sSpeedButton5);
    auto *existing = new QHBoxLayout(sGroupBox2);
    existing->setContentsMargins(6, 6, 10, 8);
    existing->setSpacing(9);
    existing->addWidget(sListBox1, 1);
    existing->addLayout(commands);
}

void TPeopleF::layOut(const AlphaImageList *icons)
{
    sSpeedButton2 = new SpeedButton(u"Закрыть"_s, icons, 5, {79, 22}, this);

    auto *lists = new QHBoxLayout;
    lists->setSpacing(6);
    for (SpeedButton *button : {bPeoples, bContent, bType})
        lists->addWidget(button);
    lists->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(sSpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 7);
    layout->setSpacing(6);
    layout->addLayout(lists);
    layout->addWidget(sGroupBox1);
    layout->addWidget(sGroupBox2, 1);
    layout->addLayout(bottom);

    // Only taller: the width is fixed, the height free upwards.
    const QSize least = designSizeOrMore({306, 333});
    setMinimumSize(least);
    setMaximumSize(least.width(), QWIDGETSIZE_MAX);
    resize(least);
    setSizeGripEnabled(false);
    setTabOrder(sEdit1, sListBox1);
}

void TPeopleF::connectHandlers()
{
    connectListButton(bPeoples, &TPeopleF::bPeoplesClick);
    connectListButton(bContent, &TPeopleF::bContentClick);
    connectListButton(bType, &TPeopleF::bTypeClick);
    connect(sSpeedButton1, &QToolButton::clicked, this, &TPeopleF::sSpeedButton1Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &TPeopleF::sSpeedButton3Click);
    connect(sSpeedButton6, &QToolButton::clicked, this, &TPeopleF::sSpeedButton6Click);
    connect(sSpeedButton4, &QToolButton::clicked, this, &TPeopleF::sSpeedButton4Click);
    connect(sSpeedButton5, &QToolButton::clicked, this, &TPeopleF::sSpeedButton5Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TPeopleF::sSpeedButton2Click);

    // Keys for the buttons, which take no focus. Delete keeps its meaning in
    // the edit box and removes an entry in the list. Insert and F2 go on in
    // the edit box, so what is typed next arrives there.
    const auto toEditBox = [this] { sEdit1->setFocus(Qt::ShortcutFocusReason); };
    connect(addButtonKeys(sSpeedButton6, {QKeySequence(Qt::Key_Insert)}, this), &QAction::triggered,
            this, toEditBox);
    connect(addButtonKeys(sSpeedButton3, {QKeySequence(Qt::Key_F2)}, this), &QAction::triggered,
            this, toEditBox);
    addButtonKeys(sSpeedButton4, {QKeySequence(Qt::Key_Delete)}, sListBox1, Qt::WidgetShortcut);
    addButtonKeys(sSpeedButton5, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}, this);
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
    for (const ListKind kind : kListKinds)
        addButtonKeys(m_listButtons[kind], {QKeySequence(Qt::CTRL | digits[int(kind)])}, this);
    nameKeys(sSpeedButton1, keyName(QKeySequence(Qt::Key_Enter)) + u" в поле ввода"_s);
    // "Закрыть" does what the close box does.
    nameKeys(sSpeedButton2, keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
}

void TPeopleF::nameEveryControl()
{
    nameControls({{this, "PeopleF"},
                  {bPeoples, "bPeoples"},
                  {bContent, "bContent"},
                  {bType, "bType"},
                  {sGroupBox1, "sGroupBox1"},
                  {sEdit1, "sEdit1"},
                  {sSpeedButton1, "sSpeedButton1"},
                  {sGroupBox2, "sGroupBox2"},
                  {sListBox1, "sListBox1"},
                  {sSpeedButton6, "sSpeedButton6"},
                  {sSpeedButton3, "sSpeedButton3"},
                  {sSpeedButton4, "sSpeedButton4"},
                  {sSpeedButton5, "sSpeedButton5"},
                  {sSpeedButton2, "sSpeedButton2"}});
}

void TPeopleF::startWith(ListKind kind)
{
    selectList(kind);
}

ListKind TPeopleF::currentList() const
{
    return m_catalogue.currentList();
}

const ReferenceList &TPeopleF::list() const
{
    return m_catalogue.list();
}

void TPeopleF::connectListButton(SpeedButton *button, void (TPeopleF::*handler)())
{
    // A click selects the list, also the one already shown (it is read
    // again). A screen reader toggles the button without a click: toggling
    // it on selects the list the same way.
    connect(button, &QToolButton::pressed, this, [this] { m_clickingListButton = true; });
    connect(button, &QToolButton::released, this, [this] { m_clickingListButton = false; });
    connect(button, &QToolButton::clicked, this, handler);
    connect(button, &QToolButton::toggled, this, [this, handler](bool on) {
        if (on && !m_clickingListButton)
            (this->*handler)();
    });
}

bool TPeopleF::selectList(ListKind kind)
{
    // The edit index names an entry of the list "Изменить" was pressed in;
    // in any other list the editor adds.
    if (!m_adding && kind != m_editList)
        setMode(true, kAdding, 0);
    {
        const QSignalBlocker quiet(m_listButtons[kind]); // showing the choice is no new choice
        m_listButtons[kind]->setChecked(true);
    }
    // A list that could not be read is shown empty and is never written, so
    // no list's entries can reach another list's file.
    std::optional<FileProblem> failure;
    m_entries->replaceAll([this, kind, &failure] { failure = m_catalogue.readList(kind); });
    if (failure)
        showError(Wording::fileError(*failure));
    selectRowOrNone(sListBox1, -1);
    return !failure;
}

QString TPeopleF::noteOn(const ReferenceList::ListWrite &written) const
{
    const QString path = m_catalogue.list().pathOf(currentList());
    switch (written.outcome) {
    case ReferenceList::ListWrite::Written:
        return written.written.otherVersionKeptIn.isEmpty()
                   ? QString()
                   : Wording::otherVersionKept(path, written.written.otherVersionKeptIn);
    case ReferenceList::ListWrite::Kept:
    case ReferenceList::ListWrite::KeptAgain:
        return Wording::listKept(written.failure, written.keptIn);
    case ReferenceList::ListWrite::NotKept:
        return Wording::listNotKept(written.failure, path, false);
    case ReferenceList::ListWrite::NothingToKeep:
        return Wording::fileError(written.failure);
    }
    return {};
}

bool TPeopleF::saveCurrentListTelling()
{
    const ReferenceList::ListWrite written = m_catalogue.writeList();
    switch (written.outcome) {
    case ReferenceList::ListWrite::Written:
        if (const QString note = noteOn(written); !note.isEmpty())
            showInformation(note);
        return true;
    case ReferenceList::ListWrite::Kept:
        showError(noteOn(written));
        return true;
    case ReferenceList::ListWrite::KeptAgain:
        return true; // the user knows where the list goes while its file cannot be written
    case ReferenceList::ListWrite::NotKept:
    case ReferenceList::ListWrite::NothingToKeep:
        showError(noteOn(written));
        return false;
    }
    return false;
}

int TPeopleF::selectedIndex() const
{
    const QModelIndexList selected = sListBox1->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TPeopleF::setMode(bool adding, const QString &caption, int applyPicture)
{
    m_adding = adding;
    sGroupBox1->setTitle(caption);
    sSpeedButton1->setImageIndex(applyPicture);
}

void TPeopleF::openFromMenu(ListKind kind)
{
    if (selectList(kind))
        exec();
}

void TPeopleF::openFromDiscDialog(ListKind kind)
{
    sEdit1->clear();
    setMode(true, kNew, 0);
    if (selectList(kind))
        exec();
}

void TPeopleF::bPeoplesClick()
{
    selectList(ListKind::People);
}

void TPeopleF::bContentClick()
{
    selectList(ListKind::Content);
}

void TPeopleF::bTypeClick()
{
    selectList(ListKind::Types);
}

void TPeopleF::sSpeedButton1Click()
{
    const int count = int(m_entries->entries().size());
    const QString text = sEdit1->text();
    // An entry becomes a value of the catalogue when it is picked in the disc
    // dialog: refused here as it would be there.
    if (!ValueRules::fits(text)) {
        showMessage(this, ValueRules::refusal(shown(currentList()).field.toString()));
        sEdit1->setFocus();
        return;
    }
    if (!text.isEmpty()) {
        if (m_adding) {
            m_entries->append(text);
            sEdit1->clear();
            selectRowOrNone(sListBox1, count);
            sEdit1->setFocus();
        } else if (m_editIndex > count) {
            showError(u"Не удаётся вставить строку."_s);
            return;
        } else {
            const int selected = selectedIndex();
            if (m_editIndex < count)
                m_entries->replace(m_editIndex, text);
            else
                m_entries->append(text);
            selectRowOrNone(sListBox1, selected);
        }
    }
    if (saveCurrentListTelling())
        Q_EMIT listApplied(currentList(), list().entries());
}

void TPeopleF::sSpeedButton3Click()
{
    const int selected = selectedIndex();
    if (selected < 0)
        return;
    sEdit1->setText(list().entries().at(selected));
    m_editIndex = selected;
    m_editList = currentList();
    setMode(false, kEditing, 16);
}

void TPeopleF::sSpeedButton6Click()
{
    if (selectedIndex() < 0)
        return;
    sEdit1->clear();
    setMode(true, kAdding, 0);
}

void TPeopleF::sSpeedButton4Click()
{
    const int p = selectedIndex();
    if (p < 0)
        return;
    m_entries->removeAt(p);
    if (p > 1)
        selectRowOrNone(sListBox1, p - 1);
    else // nothing selected, but Down goes on to the entry that followed
        selectNoRowKeepCurrent(sListBox1, p - 1);
    saveCurrentListTelling();
}

void TPeopleF::sSpeedButton5Click()
{
    m_entries->clear();
    saveCurrentListTelling();
}

void TPeopleF::sSpeedButton2Click()
{
    closeByButton();
}

bool TPeopleF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sEdit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            sSpeedButton1Click();
            return true;
        }
    }
    return ModalDialog::eventFilter(watched, event);
}
