#include "DiscDialog.h"

#include "Announce.h"
#include "ButtonKeys.h"
#include "KeysInOrder.h"
#include "Catalogue.h"
#include "ComboLists.h"
#include "ControlNames.h"
#include "DateEdit.h"
#include "DiscEntry.h"
#include "DiscList.h"
#include "ListKinds.h"
#include "PictureSet.h"
#include "Skin.h"
#include "SpeedButton.h"
#include "SystemServices.h"
#include "ValueRules.h"
#include "Wording.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kAdd = u"Добавить"_s;
const QString kEdit = u"Редактировать"_s;

QComboBox *makeBox(QWidget *parent, const QStringList &entries)
{
    auto *box = new SuggestionBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(12);
    box->addItems(entries);
    // Qt's default completer matches regardless of case, and the box then
    // rewrites "cd-r" as the entry "CD-R" when it loses the focus or gets
    // Enter: a value is kept exactly as typed.
    box->completer()->setCaseSensitivity(Qt::CaseSensitive);
    box->setFixedSize(209, 21);
    ValueRules::removeLengthLimit(box->lineEdit());
    Skin::tag(box, "COMBOBOX");
    return box;
}

// A label's field without its colon.
QString fieldOf(const QLabel *label)
{
    return label->text().chopped(1);
}

QLabel *makeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedHeight(21);
    return label;
}

} // namespace

DiscDialog::DiscDialog(const Catalogue &catalogue, SystemServices &system,
                       const CommandPictures &pictures, QWidget *parent)
    : ModalDialog(parent), m_catalogue(catalogue), m_system(system)
{
    setWindowTitle(u"Lendora: Диск"_s);
    buildValueBoxes(pictures);
    buildOptions();
    buildCommandButtons(pictures);
    layOut();
    setTabOrders();
    connectHandlers();
    giveKeys();
    nameEveryControl();
    describeKeys();
    keepKeysInOrder(this);
}

void DiscDialog::buildValueBoxes(const CommandPictures &pictures)
{
    m_titleLabel = makeLabel(u"Название диска:"_s, this);
    m_typeLabel = makeLabel(u"Тип:"_s, this);
    m_contentLabel = makeLabel(u"Содержимое:"_s, this);
    m_personLabel = makeLabel(u"Кому отдан:"_s, this);
    m_dateLabel = makeLabel(u"Когда отдан:"_s, this);

    m_titleEdit = new QLineEdit(this);
    m_titleEdit->setFont(Skin::font(11, true));
    m_titleEdit->setFixedSize(209, 21);
    ValueRules::removeLengthLimit(m_titleEdit);
    Skin::tag(m_titleEdit, "EDIT");
    // The boxes' entries as designed. They differ from the entries start-up
    // writes to missing list files (listDefaults) on purpose, and are never
    // offered: every showing replaces them with the files' entries. Only the
    // type box's first text, "CD-R", can be seen, at the first showing for
    // adding.
    m_typeBox =
        makeBox(this, {u"CD-R"_s, u"CD-RW"_s, u"DVD-R"_s, u"DVD-RW"_s, u"Blue-Ray"_s, u"Другой"_s});
    m_typeBox->setCurrentIndex(0);
    m_contentBox = makeBox(
        this, {u"Видео"_s, u"Документы"_s, u"Игра"_s, u"Музыка"_s, u"Программы"_s, u"Фото"_s});
    m_contentBox->setCurrentIndex(-1);
    m_personBox = makeBox(this, {});
    m_dateEdit = new DateEdit(this);
    m_dateEdit->setFixedSize(209, 21);
    Skin::tag(m_dateEdit, "EDIT");

    m_listBoxes = {m_personBox, m_contentBox, m_typeBox};

    m_typesListButton =
        new SpeedButton(pictures, shown(ListKind::Types).picture, u"Список типов"_s, this);
    m_contentListButton =
        new SpeedButton(pictures, shown(ListKind::Content).picture, u"Список содержимого"_s, this);
    m_peopleListButton =
        new SpeedButton(pictures, shown(ListKind::People).picture, u"Список людей"_s, this);
}

void DiscDialog::buildOptions()
{
    m_closeWindowCheck = new QCheckBox(u"Закрыть окно"_s, this);
    m_closeWindowCheck->setChecked(true);
    m_autoClearCheck = new QCheckBox(u"Автоочистка"_s, this);
    Skin::tag(m_closeWindowCheck, "CHECKBOX");
    Skin::tag(m_autoClearCheck, "CHECKBOX");

    m_separatorLine = new QFrame(this);
    m_separatorLine->setFrameShape(QFrame::HLine);
    m_separatorLine->setFrameShadow(QFrame::Sunken);
}

void DiscDialog::buildCommandButtons(const CommandPictures &pictures)
{
    m_clearButton = new SpeedButton(pictures, CommandPicture::ClearPage, u"Очистить все"_s, this);
    m_confirmButton = new SpeedButton(kAdd, pictures, CommandPicture::Plus, {113, 22}, this);
    m_cancelButton = new SpeedButton(u"Отмена"_s, pictures, CommandPicture::Cross, {81, 22}, this);
}

void DiscDialog::layOut()
{
    auto *fields = new QGridLayout;
    fields->setContentsMargins(8, 0, 0, 0);
    fields->setHorizontalSpacing(7);
    fields->setVerticalSpacing(3);
    fields->setColumnMinimumWidth(0, 97);
    QWidget *rows[][3] = {{m_titleLabel, m_titleEdit, nullptr},
                          {m_typeLabel, m_typeBox, m_typesListButton},
                          {m_contentLabel, m_contentBox, m_contentListButton},
                          {m_personLabel, m_personBox, m_peopleListButton},
                          {m_dateLabel, m_dateEdit, nullptr}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            if (rows[row][column])
                fields->addWidget(rows[row][column], row, column);

    auto *options = new QHBoxLayout;
    options->setSpacing(0);
    m_closeWindowCheck->setMinimumWidth(112);
    options->addWidget(m_closeWindowCheck);
    options->addWidget(m_autoClearCheck);
    options->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(7);
    buttons->addWidget(m_clearButton);
    buttons->addStretch(1);
    buttons->addWidget(m_confirmButton);
    buttons->addWidget(m_cancelButton);
    buttons->addSpacing(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 7, 8);
    layout->setSpacing(0);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(options);
    layout->addSpacing(4);
    layout->addWidget(m_separatorLine);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addStretch(1);
    setFixedSize(designSizeOrMore({368, 206}));
}

void DiscDialog::setTabOrders()
{
    setTabOrder(m_titleEdit, m_typeBox);
    setTabOrder(m_typeBox, m_contentBox);
    setTabOrder(m_contentBox, m_personBox);
    setTabOrder(m_personBox, m_dateEdit);
    setTabOrder(m_dateEdit, m_closeWindowCheck);
    setTabOrder(m_closeWindowCheck, m_autoClearCheck);
}

void DiscDialog::connectHandlers()
{
    connect(m_confirmButton, &QToolButton::clicked, this, &DiscDialog::confirm);
    connect(m_clearButton, &QToolButton::clicked, this, &DiscDialog::clearAllByCommand);
    connect(m_cancelButton, &QToolButton::clicked, this, &DiscDialog::closeByButton);
    m_listButtons = {m_peopleListButton, m_contentListButton, m_typesListButton};
    for (const ListKind kind : kListKinds)
        connect(m_listButtons[kind], &QToolButton::clicked, this,
                [this, kind] { Q_EMIT listEditorRequested(kind); });
}

void DiscDialog::giveKeys()
{
    // What a screen reader calls each box: what it holds, not its value.
    const std::pair<QWidget *, QLabel *> named[] = {{m_titleEdit, m_titleLabel},
                                                    {m_typeBox, m_typeLabel},
                                                    {m_contentBox, m_contentLabel},
                                                    {m_personBox, m_personLabel},
                                                    {m_dateEdit, m_dateLabel}};
    for (const auto &[box, label] : named)
        box->setAccessibleName(fieldOf(label));
    // A drop-down's text has the focus: it carries the name too.
    for (QComboBox *box : {m_typeBox, m_contentBox, m_personBox})
        box->lineEdit()->setAccessibleName(box->accessibleName());

    // Enter alone confirms nothing; Ctrl+Enter confirms from any box.
    addButtonKeys(m_confirmButton,
                  {QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::Key_Return)},
                  this);
    addButtonKeys(m_clearButton, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}, this);
    // Each list button by Ctrl+L in its own drop-down.
    const std::pair<SpeedButton *, QComboBox *> lists[] = {{m_typesListButton, m_typeBox},
                                                           {m_contentListButton, m_contentBox},
                                                           {m_peopleListButton, m_personBox}};
    for (const auto &[button, box] : lists)
        addButtonKeys(button, {QKeySequence(Qt::CTRL | Qt::Key_L)}, box,
                      Qt::WidgetWithChildrenShortcut, u"в поле «%1»"_s.arg(box->accessibleName()));
    // "Отмена" does what the close box does.
    nameKeys(m_cancelButton, keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
}

void DiscDialog::nameEveryControl()
{
    nameControls({{this, Names::discDialog},
                  {m_titleLabel, Names::titleLabel},
                  {m_typeLabel, Names::typeLabel},
                  {m_contentLabel, Names::contentLabel},
                  {m_personLabel, Names::personLabel},
                  {m_dateLabel, Names::dateLabel},
                  {m_titleEdit, Names::titleEdit},
                  {m_typeBox, Names::typeBox},
                  {m_contentBox, Names::contentBox},
                  {m_personBox, Names::personBox},
                  {m_dateEdit, Names::dateEdit},
                  {m_closeWindowCheck, Names::closeWindowCheck},
                  {m_autoClearCheck, Names::autoClearCheck},
                  {m_separatorLine, Names::separatorLine},
                  {m_typesListButton, Names::typesListButton},
                  {m_contentListButton, Names::contentListButton},
                  {m_peopleListButton, Names::peopleListButton},
                  {m_clearButton, Names::clearButton},
                  {m_confirmButton, Names::confirmButton},
                  {m_cancelButton, Names::cancelButton}});
}

void DiscDialog::describeKeys()
{
    const bool adding = m_mode == Mode::Adding;
    setAccessibleDescription(Wording::discDialogSays(adding));
    m_titleEdit->setAccessibleDescription(Wording::discFieldSays(adding, {}, {}));
    // A reader meets a drop-down as the box, a checker as its text: both carry the keys.
    for (QComboBox *box : {m_typeBox, m_contentBox, m_personBox}) {
        const QString keys = Wording::discFieldSays(adding, box->accessibleName(), {});
        box->setAccessibleDescription(keys);
        box->lineEdit()->setAccessibleDescription(keys);
    }
    m_dateEdit->setAccessibleDescription(Wording::discFieldSays(adding, {}, m_dateEdit->format()));
    for (QCheckBox *check : {m_closeWindowCheck, m_autoClearCheck})
        check->setAccessibleDescription(Wording::discFieldSays(adding, {}, {}));
}

void DiscDialog::prepareForAdding()
{
    m_mode = Mode::Adding;
    describeKeys();
    m_editedRow = QPersistentModelIndex();
    setWindowTitle(u"Добавление диска"_s);
    m_confirmButton->setText(kAdd);
    m_confirmButton->setPicture(CommandPicture::Plus);
}

void DiscDialog::prepareForEditing(const QPersistentModelIndex &row, const DiscEntry &disc)
{
    m_mode = Mode::Editing;
    describeKeys();
    m_editedRow = row;
    setWindowTitle(u"Редактирование диска"_s);
    m_confirmButton->setText(kEdit);
    m_confirmButton->setPicture(CommandPicture::Pencil);
    m_titleEdit->setText(disc.name);
    m_contentBox->setEditText(disc.content);
    m_personBox->setEditText(disc.people);
    m_dateEdit->setValue(disc.date);
    m_typeBox->setEditText(disc.type);
}

void DiscDialog::setListEntries(ListKind kind, const QStringList &entries)
{
    replaceEntries(m_listBoxes[kind], entries);
}

void DiscDialog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        loadListEntries();
        // Each showing begins with the title, whichever field was left last.
        m_titleEdit->setFocus(Qt::OtherFocusReason);
    }
    ModalDialog::showEvent(event);
}

void DiscDialog::loadListEntries()
{
    // Stops at the first list that cannot be read: that box and the ones
    // after it keep what they held. A missing file offers no entries but
    // leaves the box's text: the person of a disc being edited stays while
    // no people list has been written yet.
    for (const ListKind kind : kListKinds) {
        const Catalogue::ListEntries list = m_catalogue.listEntries(kind);
        if (list.failure) {
            m_system.showError(Wording::fileError(*list.failure));
            return;
        }
        replaceEntries(m_listBoxes[kind], list.entries);
    }
}

bool DiscDialog::checkValues()
{
    struct Required
    {
        QWidget *box;
        QString text;
        DiscList::Column column;
    };
    const Required required[] = {
        {m_titleEdit, m_titleEdit->text(), DiscList::NameColumn},
        {m_typeBox, m_typeBox->currentText(), DiscList::TypeColumn},
        {m_contentBox, m_contentBox->currentText(), DiscList::ContentColumn},
        {m_personBox, m_personBox->currentText(), DiscList::PeopleColumn},
    };
    for (const Required &value : required) {
        if (value.text.isEmpty()) {
            m_system.showMessage(this, Wording::missingValue(value.column));
            value.box->setFocus();
            return false;
        }
    }
    // The catalogue file cannot carry "|" or a line break inside a value.
    const std::pair<QWidget *, QLabel *> boxes[] = {{m_titleEdit, m_titleLabel},
                                                    {m_typeBox, m_typeLabel},
                                                    {m_contentBox, m_contentLabel},
                                                    {m_personBox, m_personLabel},
                                                    {m_dateEdit, m_dateLabel}};
    const QString values[] = {m_titleEdit->text(), m_typeBox->currentText(),
                              m_contentBox->currentText(), m_personBox->currentText(),
                              m_dateEdit->value()};
    for (int i = 0; i < 5; ++i) {
        if (!ValueRules::fits(values[i])) {
            m_system.showMessage(this, Wording::valueRefused(fieldOf(boxes[i].second)));
            boxes[i].first->setFocus();
            return false;
        }
    }
    return true;
}

void DiscDialog::confirm()
{
    if (!checkValues())
        return;
    const DiscEntry disc{m_titleEdit->text(), m_typeBox->currentText(), m_contentBox->currentText(),
                         m_personBox->currentText(), m_dateEdit->value()};
    switch (m_mode) {
    case Mode::Adding:
        Q_EMIT discAdded(disc);
        break;
    case Mode::Editing:
        Q_EMIT discEdited(m_editedRow, disc);
        break;
    }
    if (m_autoClearCheck->isChecked()) {
        clearValues();
        m_titleEdit->setFocus(Qt::OtherFocusReason);
    }
    if (m_closeWindowCheck->isChecked())
        accept();
}

void DiscDialog::clearAllByCommand()
{
    clearValues();
    // What is typed next is a new title.
    m_titleEdit->setFocus(Qt::OtherFocusReason);
    announce(this, Wording::discValuesCleared());
}

void DiscDialog::clearValues()
{
    m_titleEdit->clear();
    clearBox(m_contentBox);
    clearBox(m_personBox);
    m_dateEdit->clearValue();
    // With an empty type list there is no first entry: the text stays.
    if (m_typeBox->count() > 0) {
        m_typeBox->setCurrentIndex(0);
        m_typeBox->setEditText(m_typeBox->itemText(0));
    }
}
