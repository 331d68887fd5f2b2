#include "DiscDialog.h"

#include "AlphaImageList.h"
#include "ButtonKeys.h"
#include "Catalogue.h"
#include "ComboLists.h"
#include "ControlNames.h"
#include "DateEdit.h"
#include "DiscEntry.h"
#include "ListKinds.h"
#include "MessageBoxes.h"
#include "Skin.h"
#include "SpeedButton.h"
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

TDiskF::TDiskF(const Catalogue &catalogue, const AlphaImageList *icons, QWidget *parent)
    : ModalDialog(parent), m_catalogue(catalogue)
{
    setWindowTitle(u"Lendora: Диск"_s);
    buildValueBoxes(icons);
    buildOptions();
    buildCommandButtons(icons);
    layOut();
    setTabOrders();
    connectHandlers();
    giveKeys();
    nameEveryControl();
}

void TDiskF::buildValueBoxes(const AlphaImageList *icons)
{
    sLabel1 = makeLabel(u"Название диска:"_s, this);
    sLabel2 = makeLabel(u"Тип:"_s, this);
    sLabel3 = makeLabel(u"Содержимое:"_s, this);
    sLabel4 = makeLabel(u"Кому отдан:"_s, this);
    sLabel5 = makeLabel(u"Когда отдан:"_s, this);

    sEdit1 = new QLineEdit(this);
    sEdit1->setFont(Skin::font(11, true));
    sEdit1->setFixedSize(209, 21);
    ValueRules::removeLengthLimit(sEdit1);
    Skin::tag(sEdit1, "EDIT");
    // The boxes' entries as designed. They differ from the entries start-up
    // writes to missing list files (listDefaults) on purpose, and are never
    // offered: every showing replaces them with the files' entries. Only the
    // type box's first text, "CD-R", can be seen, at the first showing for
    // adding.
    sComboBox1 =
        makeBox(this, {u"CD-R"_s, u"CD-RW"_s, u"DVD-R"_s, u"DVD-RW"_s, u"Blue-Ray"_s, u"Другой"_s});
    sComboBox1->setCurrentIndex(0);
    sComboBox2 = makeBox(
        this, {u"Видео"_s, u"Документы"_s, u"Игра"_s, u"Музыка"_s, u"Программы"_s, u"Фото"_s});
    sComboBox2->setCurrentIndex(-1);
    sComboBox3 = makeBox(this, {});
    sDateEdit1 = new DateEdit(this);
    sDateEdit1->setFixedSize(209, 21);
    Skin::tag(sDateEdit1, "EDIT");

    m_listBoxes = {sComboBox3, sComboBox2, sComboBox1};

    sSpeedButton5 = new SpeedButton(icons, shown(ListKind::Types).picture, u"Список типов"_s, this);
    sSpeedButton3 =
        new SpeedButton(icons, shown(ListKind::Content).picture, u"Список содержимого"_s, this);
    sSpeedButton1 =
        new SpeedButton(icons, shown(ListKind::People).picture, u"Список людей"_s, this);
}

void TDiskF::buildOptions()
{
    sCheckBox1 = new QCheckBox(u"Закрыть окно"_s, this);
    sCheckBox1->setChecked(true);
    sCheckBox2 = new QCheckBox(u"Автоочистка"_s, this);
    Skin::tag(sCheckBox1, "CHECKBOX");
    Skin::tag(sCheckBox2, "CHECKBOX");

    sBevel1 = new QFrame(this);
    sBevel1->setFrameShape(QFrame::HLine);
    sBevel1->setFrameShadow(QFrame::Sunken);
}

void TDiskF::buildCommandButtons(const AlphaImageList *icons)
{
    sSpeedButton2 = new SpeedButton(icons, 4, u"Очистить все"_s, this);
    AddButton = new SpeedButton(kAdd, icons, 0, {113, 22}, this);
    sSpeedButton4 = new SpeedButton(u"Отмена"_s, icons, 6, {81, 22}, this);
}

void TDiskF::layOut()
{
    auto *fields = new QGridLayout;
    fields->setContentsMargins(8, 0, 0, 0);
    fields->setHorizontalSpacing(7);
    fields->setVerticalSpacing(3);
    fields->setColumnMinimumWidth(0, 97);
    QWidget *rows[][3] = {{sLabel1, sEdit1, nullptr},
                          {sLabel2, sComboBox1, sSpeedButton5},
                          {sLabel3, sComboBox2, sSpeedButton3},
                          {sLabel4, sComboBox3, sSpeedButton1},
                          {sLabel5, sDateEdit1, nullptr}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            if (rows[row][column])
                fields->addWidget(rows[row][column], row, column);

    auto *options = new QHBoxLayout;
    options->setSpacing(0);
    sCheckBox1->setMinimumWidth(112);
    options->addWidget(sCheckBox1);
    options->addWidget(sCheckBox2);
    options->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(7);
    buttons->addWidget(sSpeedButton2);
    buttons->addStretch(1);
    buttons->addWidget(AddButton);
    buttons->addWidget(sSpeedButton4);
    buttons->addSpacing(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 7, 8);
    layout->setSpacing(0);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(options);
    layout->addSpacing(4);
    layout->addWidget(sBevel1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addStretch(1);
    setFixedSize(designSizeOrMore({368, 206}));
}

void TDiskF::setTabOrders()
{
    setTabOrder(sEdit1, sComboBox1);
    setTabOrder(sComboBox1, sComboBox2);
    setTabOrder(sComboBox2, sComboBox3);
    setTabOrder(sComboBox3, sDateEdit1);
    setTabOrder(sDateEdit1, sCheckBox1);
    setTabOrder(sCheckBox1, sCheckBox2);
}

void TDiskF::connectHandlers()
{
    connect(AddButton, &QToolButton::clicked, this, &TDiskF::AddButtonClick);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TDiskF::sSpeedButton2Click);
    connect(sSpeedButton4, &QToolButton::clicked, this, &TDiskF::sSpeedButton4Click);
    connect(sSpeedButton5, &QToolButton::clicked, this, &TDiskF::sSpeedButton5Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &TDiskF::sSpeedButton3Click);
    connect(sSpeedButton1, &QToolButton::clicked, this, &TDiskF::sSpeedButton1Click);
}

void TDiskF::giveKeys()
{
    // What a screen reader calls each box: what it holds, not its value.
    const std::pair<QWidget *, QLabel *> named[] = {{sEdit1, sLabel1},
                                                    {sComboBox1, sLabel2},
                                                    {sComboBox2, sLabel3},
                                                    {sComboBox3, sLabel4},
                                                    {sDateEdit1, sLabel5}};
    for (const auto &[box, label] : named)
        box->setAccessibleName(fieldOf(label));

    // Enter alone confirms nothing; Ctrl+Enter confirms from any box.
    addButtonKeys(AddButton,
                  {QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::Key_Return)},
                  this);
    addButtonKeys(sSpeedButton2, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}, this);
    // Each list button by Ctrl+L in its own drop-down.
    const std::pair<SpeedButton *, QComboBox *> lists[] = {
        {sSpeedButton5, sComboBox1}, {sSpeedButton3, sComboBox2}, {sSpeedButton1, sComboBox3}};
    for (const auto &[button, box] : lists)
        addButtonKeys(button, {QKeySequence(Qt::CTRL | Qt::Key_L)}, box,
                      Qt::WidgetWithChildrenShortcut, u"в поле «%1»"_s.arg(box->accessibleName()));
    // "Отмена" does what the close box does.
    nameKeys(sSpeedButton4, keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
}

void TDiskF::nameEveryControl()
{
    nameControls({{this, "DiskF"},
                  {sLabel1, "sLabel1"},
                  {sLabel2, "sLabel2"},
                  {sLabel3, "sLabel3"},
                  {sLabel4, "sLabel4"},
                  {sLabel5, "sLabel5"},
                  {sEdit1, "sEdit1"},
                  {sComboBox1, "sComboBox1"},
                  {sComboBox2, "sComboBox2"},
                  {sComboBox3, "sComboBox3"},
                  {sDateEdit1, "sDateEdit1"},
                  {sCheckBox1, "sCheckBox1"},
                  {sCheckBox2, "sCheckBox2"},
                  {sBevel1, "sBevel1"},
                  {sSpeedButton5, "sSpeedButton5"},
                  {sSpeedButton3, "sSpeedButton3"},
                  {sSpeedButton1, "sSpeedButton1"},
                  {sSpeedButton2, "sSpeedButton2"},
                  {AddButton, "AddButton"},
                  {sSpeedButton4, "sSpeedButton4"}});
}

void TDiskF::prepareForAdding()
{
    setWindowTitle(u"Добавление диска"_s);
    AddButton->setText(kAdd);
    AddButton->setImageIndex(0);
}

void TDiskF::prepareForEditing(const DiscEntry &disc)
{
    setWindowTitle(u"Редактирование диска"_s);
    AddButton->setText(kEdit);
    AddButton->setImageIndex(13);
    sEdit1->setText(disc.name);
    sComboBox2->setEditText(disc.content);
    sComboBox3->setEditText(disc.people);
    sDateEdit1->setValue(disc.date);
    sComboBox1->setEditText(disc.dtype);
}

void TDiskF::setListEntries(ListKind kind, const QStringList &entries)
{
    replaceEntries(m_listBoxes[kind], entries);
}

void TDiskF::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    ModalDialog::showEvent(event);
}

void TDiskF::FormShow()
{
    // Stops at the first list that cannot be read: that box and the ones
    // after it keep what they held. A missing file offers no entries but
    // leaves the box's text: the person of a disc being edited stays while
    // no people list has been written yet.
    for (const ListKind kind : kListKinds) {
        const Catalogue::ListEntries list = m_catalogue.listEntries(kind);
        if (list.failure) {
            showError(Wording::fileError(*list.failure));
            return;
        }
        replaceEntries(m_listBoxes[kind], list.entries);
    }
}

bool TDiskF::checkValues()
{
    struct Required
    {
        QWidget *box;
        QString text;
        const char *message;
    };
    const Required required[] = {
        {sEdit1, sEdit1->text(), "Укажите название диска"},
        {sComboBox1, sComboBox1->currentText(), "Укажите тип диска"},
        {sComboBox2, sComboBox2->currentText(), "Укажите содержимое диска"},
        {sComboBox3, sComboBox3->currentText(), "Укажите кому Вы отдали диск"},
    };
    for (const Required &value : required) {
        if (value.text.isEmpty()) {
            showMessage(this, QString::fromUtf8(value.message));
            value.box->setFocus();
            return false;
        }
    }
    // The catalogue file cannot carry "|" or a line break inside a value.
    const std::pair<QWidget *, QLabel *> boxes[] = {{sEdit1, sLabel1},
                                                    {sComboBox1, sLabel2},
                                                    {sComboBox2, sLabel3},
                                                    {sComboBox3, sLabel4},
                                                    {sDateEdit1, sLabel5}};
    const QString values[] = {sEdit1->text(), sComboBox1->currentText(), sComboBox2->currentText(),
                              sComboBox3->currentText(), sDateEdit1->value()};
    for (int i = 0; i < 5; ++i) {
        if (!ValueRules::fits(values[i])) {
            showMessage(this, ValueRules::refusal(fieldOf(boxes[i].second)));
            boxes[i].first->setFocus();
            return false;
        }
    }
    return true;
}

void TDiskF::AddButtonClick()
{
    if (!checkValues())
        return;
    const DiscEntry disc{sEdit1->text(), sComboBox1->currentText(), sComboBox2->currentText(),
                         sComboBox3->currentText(), sDateEdit1->value()};
    if (AddButton->text() == kAdd)
        Q_EMIT discAdded(disc);
    else if (AddButton->text() == kEdit)
        Q_EMIT discEdited(disc);
    else
        return;
    if (sCheckBox2->isChecked())
        clearValues();
    if (sCheckBox1->isChecked())
        accept();
}

void TDiskF::clearValues()
{
    sEdit1->clear();
    clearBox(sComboBox2);
    clearBox(sComboBox3);
    sDateEdit1->clearValue();
    // With an empty type list there is no first entry: the text stays.
    if (sComboBox1->count() > 0) {
        sComboBox1->setCurrentIndex(0);
        sComboBox1->setEditText(sComboBox1->itemText(0));
    }
}

void TDiskF::sSpeedButton2Click()
{
    clearValues();
}

void TDiskF::sSpeedButton4Click()
{
    closeByButton();
}

void TDiskF::sSpeedButton5Click()
{
    Q_EMIT listEditorRequested(ListKind::Types);
}

void TDiskF::sSpeedButton3Click()
{
    Q_EMIT listEditorRequested(ListKind::Content);
}

void TDiskF::sSpeedButton1Click()
{
    Q_EMIT listEditorRequested(ListKind::People);
}
