#include "ListEditor.h"

#include "Announce.h"
#include "ButtonKeys.h"
#include "KeysInOrder.h"
#include "Catalogue.h"
#include "ControlNames.h"
#include "ListKinds.h"
#include "PictureSet.h"
#include "ReferenceListModel.h"
#include "RowSelection.h"
#include "Skin.h"
#include "SpeedButton.h"
#include "SystemServices.h"
#include "ValueRules.h"
#include "WholeLetters.h"
#include "Wording.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The edit group's caption and the Apply button's picture in each mode.
struct ModeShown
{
    QStringView caption;
    CommandPicture applyPicture;
};

ModeShown shownFor(int mode)
{
    constexpr ModeShown kShown[] = {{u"Новый", CommandPicture::Plus},
                                    {u"Добавление", CommandPicture::Plus},
                                    {u"Редактирование", CommandPicture::Tick}};
    return kShown[mode];
}

} // namespace

ListEditor::ListEditor(Catalogue &catalogue, SystemServices &system,
                       const CommandPictures &pictures, QWidget *parent)
    : ModalDialog(parent), m_catalogue(catalogue), m_system(system)
{
    setWindowTitle(u"Редактирование списка"_s);
    buildListButtons(pictures);
    buildAddingGroup(pictures);
    buildExistingGroup(pictures);
    layOut(pictures);
    connectHandlers();
    nameEveryControl();
    describeKeys();
    keepKeysInOrder(this);
}

void ListEditor::buildListButtons(const CommandPictures &pictures)
{
    m_peopleListButton =
        new SpeedButton(u"Люди"_s, pictures, shown(ListKind::People).picture, {65, 22}, this);
    m_contentListButton = new SpeedButton(u"Содержимое диска"_s, pictures,
                                          shown(ListKind::Content).picture, {130, 22}, this);
    m_typesListButton =
        new SpeedButton(u"Тип диска"_s, pictures, shown(ListKind::Types).picture, {82, 22}, this);
    m_listButtons = {m_peopleListButton, m_contentListButton, m_typesListButton};
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (SpeedButton *button : {m_peopleListButton, m_contentListButton, m_typesListButton}) {
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        group->addButton(button);
    }
    m_peopleListButton->setChecked(true);
}

void ListEditor::buildAddingGroup(const CommandPictures &pictures)
{
    // The caption comes after the skin's polish: a group box measures its
    // frame when it gets a caption, and measured unskinned its contents would
    // move by several pixels at the first change of caption.
    m_entryGroup = new QGroupBox(this);
    Skin::tag(m_entryGroup, "GROUPBOX");
    m_entryGroup->ensurePolished();
    m_entryGroup->setTitle(shownFor(int(Mode::Adding)).caption.toString());
    m_entryGroup->setFixedHeight(65); // its design height, whatever the caption
    m_entryEdit = new QLineEdit(m_entryGroup);
    m_entryEdit->setFixedHeight(21);
    Skin::tag(m_entryEdit, "EDIT");
    m_entryEdit->setAccessibleName(u"Текст записи"_s);
    ValueRules::guardLineEdit(m_entryEdit, m_system,
                              [this] { return shown(currentList()).field.toString(); });
    m_entryEdit->installEventFilter(this);
    m_applyButton = new SpeedButton(pictures, CommandPicture::Tick, u"Применить"_s, m_entryGroup);
    auto *adding = new QHBoxLayout(m_entryGroup);
    adding->setContentsMargins(8, 8, 8, 10);
    adding->setSpacing(6);
    adding->addWidget(m_entryEdit, 1);
    adding->addWidget(m_applyButton);
}

void ListEditor::buildExistingGroup(const CommandPictures &pictures)
{
    m_existingGroup = new QGroupBox(u"Существующие"_s, this);
    Skin::tag(m_existingGroup, "GROUPBOX");
    m_entriesView = new QListView(m_existingGroup);
    m_entries = new ReferenceListModel(m_catalogue.list(), this);
    m_entriesView->setModel(m_entries);
    m_entriesView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entriesView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entriesView->setUniformItemSizes(true);
    m_entriesView->setItemDelegate(new WholeLettersDelegate(m_entriesView));
    m_entriesView->setAccessibleName(u"Существующие"_s);
    m_entriesView->installEventFilter(this);
    Skin::tag(m_entriesView, "EDIT");
    m_addButton =
        new SpeedButton(u"Добавить"_s, pictures, CommandPicture::Plus, {81, 22}, m_existingGroup);
    m_changeButton =
        new SpeedButton(u"Изменить"_s, pictures, CommandPicture::Pencil, {81, 22}, m_existingGroup);
    m_deleteButton =
        new SpeedButton(u"Удалить"_s, pictures, CommandPicture::Cross, {81, 22}, m_existingGroup);
    m_clearButton = new SpeedButton(u"Очистить"_s, pictures, CommandPicture::ClearPage, {81, 22},
                                    m_existingGroup);
    auto *commands = new QVBoxLayout;
    commands->setSpacing(2);
    for (SpeedButton *button : {m_addButton, m_changeButton, m_deleteButton})
        commands->addWidget(button);
    commands->addStretch(1);
    commands->addWidget(m_clearButton);
    auto *existing = new QHBoxLayout(m_existingGroup);
    existing->setContentsMargins(6, 6, 10, 8);
    existing->setSpacing(9);
    existing->addWidget(m_entriesView, 1);
    existing->addLayout(commands);
}

void ListEditor::layOut(const CommandPictures &pictures)
{
    m_closeButton = new SpeedButton(u"Закрыть"_s, pictures, CommandPicture::Power, {79, 22}, this);

    auto *lists = new QHBoxLayout;
    lists->setSpacing(6);
    for (SpeedButton *button : {m_peopleListButton, m_contentListButton, m_typesListButton})
        lists->addWidget(button);
    lists->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 7);
    layout->setSpacing(6);
    layout->addLayout(lists);
    layout->addWidget(m_entryGroup);
    layout->addWidget(m_existingGroup, 1);
    layout->addLayout(bottom);

    // Only taller: the width is fixed, the height free upwards.
    const QSize least = designSizeOrMore({306, 333});
    setMinimumSize(least);
    setMaximumSize(least.width(), QWIDGETSIZE_MAX);
    resize(least);
    setSizeGripEnabled(false);
    setTabOrder(m_entryEdit, m_entriesView);
}

void ListEditor::connectHandlers()
{
    for (const ListKind kind : kListKinds)
        connectListButton(kind);
    connect(m_applyButton, &QToolButton::clicked, this, &ListEditor::apply);
    connect(m_changeButton, &QToolButton::clicked, this, &ListEditor::changeSelected);
    connect(m_addButton, &QToolButton::clicked, this, &ListEditor::startAdding);
    connect(m_deleteButton, &QToolButton::clicked, this, &ListEditor::deleteSelected);
    connect(m_clearButton, &QToolButton::clicked, this, &ListEditor::clearList);
    connect(m_closeButton, &QToolButton::clicked, this, &ListEditor::closeByButton);

    // Keys for the buttons, which take no focus. Delete keeps its meaning in
    // the edit box and removes an entry in the list. Insert and F2 go on in
    // the edit box, so what is typed next arrives there.
    const auto toEditBox = [this] { m_entryEdit->setFocus(Qt::ShortcutFocusReason); };
    connect(addButtonKeys(m_addButton, {QKeySequence(Qt::Key_Insert)}, this), &QAction::triggered,
            this, toEditBox);
    connect(addButtonKeys(m_changeButton, {QKeySequence(Qt::Key_F2)}, this), &QAction::triggered,
            this, toEditBox);
    addButtonKeys(m_deleteButton, {QKeySequence(Qt::Key_Delete)}, m_entriesView,
                  Qt::WidgetShortcut);
    // The button clears at once; its chord, which a hand can hit by mistake, asks first.
    addButtonKeys(m_clearButton, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}, this,
                  Qt::WindowShortcut, QString(), [this] {
                      return m_entries->entries().isEmpty() ||
                             m_system.askConfirmation(this, Wording::listClearQuestion(
                                                       currentList(),
                                                       int(m_entries->entries().size())));
                  });
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
    for (const ListKind kind : kListKinds)
        addButtonKeys(m_listButtons[kind], {QKeySequence(Qt::CTRL | digits[int(kind)])}, this);
    nameKeys(m_applyButton, keyName(QKeySequence(Qt::Key_Enter)) + u" в поле ввода"_s);
    // "Закрыть" does what the close box does.
    nameKeys(m_closeButton, keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
}

void ListEditor::nameEveryControl()
{
    nameControls({{this, Names::listEditor},
                  {m_peopleListButton, Names::peopleListButton},
                  {m_contentListButton, Names::contentListButton},
                  {m_typesListButton, Names::typesListButton},
                  {m_entryGroup, Names::entryGroup},
                  {m_entryEdit, Names::entryEdit},
                  {m_applyButton, Names::applyButton},
                  {m_existingGroup, Names::existingGroup},
                  {m_entriesView, Names::entriesView},
                  {m_addButton, Names::addButton},
                  {m_changeButton, Names::changeButton},
                  {m_deleteButton, Names::deleteButton},
                  {m_clearButton, Names::clearButton},
                  {m_closeButton, Names::closeButton}});
}

void ListEditor::startWith(ListKind kind)
{
    selectList(kind);
}

ListKind ListEditor::currentList() const
{
    return m_catalogue.currentList();
}

const ReferenceList &ListEditor::list() const
{
    return m_catalogue.list();
}

void ListEditor::connectListButton(ListKind kind)
{
    // A click selects the list, also the one already shown (it is read
    // again). A screen reader toggles the button without a click: toggling
    // it on selects the list the same way.
    SpeedButton *button = m_listButtons[kind];
    connect(button, &QToolButton::pressed, this, [this] { m_clickingListButton = true; });
    connect(button, &QToolButton::released, this, [this] { m_clickingListButton = false; });
    connect(button, &QToolButton::clicked, this, [this, kind] { showList(kind); });
    connect(button, &QToolButton::toggled, this, [this, kind](bool on) {
        if (on && !m_clickingListButton)
            showList(kind);
    });
}

bool ListEditor::selectList(ListKind kind)
{
    // The edit row names an entry of the list "Изменить" was pressed in; in
    // any other list the editor adds.
    if (m_mode == Mode::Editing && kind != m_editList)
        setMode(Mode::Adding);
    {
        const QSignalBlocker quiet(m_listButtons[kind]); // showing the choice is no new choice
        m_listButtons[kind]->setChecked(true);
    }
    setWindowTitle(Wording::listEditorTitle(kind));
    // A list that could not be read is shown empty and is never written, so
    // no list's entries can reach another list's file.
    std::optional<FileProblem> failure;
    m_entries->replaceAll([this, kind, &failure] { failure = m_catalogue.readList(kind); });
    if (failure)
        m_system.showError(Wording::fileError(*failure));
    selectRowOrNone(m_entriesView, -1);
    describeKeys();
    return !failure;
}

void ListEditor::describeKeys()
{
    const QString keys = Wording::listEditorSays(currentList(), m_entryGroup->title());
    for (QWidget *control : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_entryEdit),
                             static_cast<QWidget *>(m_entriesView)})
        control->setAccessibleDescription(keys);
}

QString ListEditor::noteOn(const ReferenceList::ListWrite &written) const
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

bool ListEditor::saveCurrentListTelling()
{
    // The write may merge another computer's version of the list into it:
    // then the box shows the list anew.
    const QStringList before = m_entries->entries();
    const ReferenceList::ListWrite written = m_catalogue.writeList();
    if (m_entries->entries() != before)
        m_entries->replaceAll([] {});
    switch (written.outcome) {
    case ReferenceList::ListWrite::Written:
        if (const QString note = noteOn(written); !note.isEmpty())
            m_system.showInformation(note);
        return true;
    case ReferenceList::ListWrite::Kept:
        m_system.showError(noteOn(written));
        return true;
    case ReferenceList::ListWrite::KeptAgain:
        return true; // the user knows where the list goes while its file cannot be written
    case ReferenceList::ListWrite::NotKept:
    case ReferenceList::ListWrite::NothingToKeep:
        m_system.showError(noteOn(written));
        return false;
    }
    return false;
}

int ListEditor::selectedRow() const
{
    const QModelIndexList selected = m_entriesView->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListEditor::setMode(Mode mode)
{
    m_mode = mode;
    const ModeShown shown = shownFor(int(mode));
    m_entryGroup->setTitle(shown.caption.toString());
    m_applyButton->setPicture(shown.applyPicture);
    describeKeys();
}

void ListEditor::openFromMenu(ListKind kind)
{
    if (selectList(kind))
        exec();
}

void ListEditor::openFromDiscDialog(ListKind kind)
{
    m_entryEdit->clear();
    setMode(Mode::New);
    if (selectList(kind))
        exec();
}

void ListEditor::showList(ListKind kind)
{
    if (selectList(kind))
        announce(this, Wording::listShown(kind, int(m_entries->entries().size())));
}

void ListEditor::apply()
{
    const int count = int(m_entries->entries().size());
    const QString text = m_entryEdit->text();
    // An entry becomes a value of the catalogue when it is picked in the disc
    // dialog: refused here as it would be there.
    if (!ValueRules::fits(text)) {
        m_system.showMessage(this, Wording::valueRefused(shown(currentList()).field.toString()));
        m_entryEdit->setFocus();
        return;
    }
    if (!text.isEmpty()) {
        if (m_mode != Mode::Editing) {
            m_entries->append(text);
            m_entryEdit->clear();
            selectRowWhereFocused(m_entriesView, count);
            m_entryEdit->setFocus();
        } else if (m_editRow > count) {
            m_system.showError(Wording::entryNotInserted());
            return;
        } else {
            const int selected = selectedRow();
            if (m_editRow < count)
                m_entries->replace(m_editRow, text);
            else
                m_entries->append(text);
            selectRowWhereFocused(m_entriesView, selected);
        }
    }
    if (saveCurrentListTelling())
        Q_EMIT listApplied(currentList(), list().entries());
    if (!text.isEmpty())
        announce(this, Wording::entryApplied(text, m_mode != Mode::Editing));
}

void ListEditor::changeSelected()
{
    const int selected = selectedRow();
    if (selected < 0)
        return;
    m_entryEdit->setText(list().entries().at(selected));
    m_editRow = selected;
    m_editList = currentList();
    setMode(Mode::Editing);
    announce(this, Wording::entryMode(shownFor(int(Mode::Editing)).caption.toString(),
                                      m_entryEdit->text()));
}

void ListEditor::startAdding()
{
    if (selectedRow() < 0)
        return;
    m_entryEdit->clear();
    setMode(Mode::Adding);
    announce(this, Wording::entryMode(shownFor(int(Mode::Adding)).caption.toString(), {}));
}

void ListEditor::deleteSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString entry = m_entries->entries().at(row);
    m_entries->removeAt(row);
    if (row > 1)
        selectRowOrNone(m_entriesView, row - 1);
    else // nothing selected, but Down goes on to the entry that followed
        selectNoRowKeepCurrent(m_entriesView, row - 1);
    saveCurrentListTelling();
    announce(this, Wording::entryDeleted(entry, int(m_entries->entries().size())));
}

void ListEditor::clearList()
{
    m_entries->clear();
    saveCurrentListTelling();
    announce(this, Wording::listCleared(currentList()));
}

bool ListEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Tab into the list: its current entry is selected too, so Delete and
    // the keys act on what a screen reader names. After the list's own
    // focus handling, which may make the first entry current.
    if (watched == m_entriesView && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, [this] {
            if (!m_entriesView->hasFocus() || m_entries->entries().isEmpty())
                return;
            const int selected = selectedRow();
            const QModelIndex current = m_entriesView->currentIndex();
            if (selected < 0)
                selectRowOrNone(m_entriesView, current.isValid() ? current.row() : 0);
            else if (current.row() != selected)
                selectRowOrNone(m_entriesView, selected);
            // The list's own focus names no entry to a screen reader: the
            // current entry is made current again, which Qt tells as the
            // focus on that entry.
            const QModelIndex now = m_entriesView->currentIndex();
            if (now.isValid()) {
                QItemSelectionModel *selection = m_entriesView->selectionModel();
                selection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
                selection->setCurrentIndex(now, QItemSelectionModel::NoUpdate);
            }
        });
    if (watched == m_entryEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            apply();
            return true;
        }
    }
    return ModalDialog::eventFilter(watched, event);
}
