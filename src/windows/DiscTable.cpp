#include "DiscTable.h"
#include "Announce.h"

#include "DiscList.h"
#include "PictureSet.h"
#include "Skin.h"
#include "ValueRules.h"
#include "Wording.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

QString headerOf(int column)
{
    static const QString headers[DiscList::ColumnCount] = {
        u"Название диска"_s, u"Тип"_s, u"Содержимое"_s, u"Кому отдан"_s, u"Когда отдан"_s};
    return column >= 0 && column < DiscList::ColumnCount ? headers[column] : QString();
}

DiscTableModel::DiscTableModel(DiscList *discs, const RowPictures &rowPictures, QObject *parent)
    : QIdentityProxyModel(parent), m_rowPictures(rowPictures)
{
    setSourceModel(discs);
}

QVariant DiscTableModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DecorationRole)
        return index.isValid() && index.column() == DiscList::NameColumn
                   ? QVariant(m_rowPictures.icon(RowPicture::Disc))
                   : QVariant();
    if (role == Qt::AccessibleTextRole && index.isValid())
        return Wording::cellText(headerOf(index.column()),
                                 QIdentityProxyModel::data(index, Qt::DisplayRole).toString());
    if (role == Qt::AccessibleDescriptionRole && index.isValid())
        return Wording::rowPosition(index.row(), rowCount());
    return QIdentityProxyModel::data(index, role);
}

QVariant DiscTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return headerOf(section);
}

TitleDelegate::TitleDelegate(SystemServices &system, QObject *parent)
    : RowDelegate(parent), m_system(system)
{
}

QWidget *TitleDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    const QString field = headerOf(DiscList::NameColumn);
    editor->setAccessibleName(field);
    // A reader takes the editor's first text event for its focus and says only
    // the value: the field and its keys are said aloud.
    announce(parent, Wording::titleEditSays(field));
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        ValueRules::guardLineEdit(line, m_system, [field] { return field; });
    return editor;
}

bool TitleDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // The refusal's message takes the focus for a moment: the edit goes on.
    if (event->type() == QEvent::FocusOut && ValueRules::isRefusing(watched))
        return false;
    return RowDelegate::eventFilter(watched, event);
}

void RowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
}

DiscTable::DiscTable(SystemServices &system, QWidget *parent) : QTableView(parent)
{
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(std::max(18, fontMetrics().height() + 4));
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    setItemDelegate(new RowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked); // F2: keyPressEvent
    setIconSize(QSize(16, 16));
    setItemDelegateForColumn(DiscList::NameColumn, new TitleDelegate(system, this));
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    Skin::tag(this, "EDIT");
    setAccessibleDescription(Wording::mainWindowSays());
}

void DiscTable::setModel(QAbstractItemModel *rows)
{
    QTableView::setModel(rows);
    // Any row selected, removed or moved: the place of a removed row is over.
    auto forget = [this] { m_removedRow = -1; };
    connect(rows, &QAbstractItemModel::modelReset, this, forget);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(rows, &QAbstractItemModel::rowsMoved, this, forget);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, forget] {
        if (selectionModel()->hasSelection())
            forget();
    });
}

void DiscTable::scrollToRow(int row)
{
    // The scroll range grows with the rows only at the next layout: do it now.
    executeDelayedItemsLayout();
    scrollTo(model()->index(row, 0));
}

void DiscTable::commitTitleEdit()
{
    if (state() != EditingState)
        return;
    const auto editors = viewport()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
    for (QLineEdit *editor : editors) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DiscTable::continueFromRemovedRow(int removedRow)
{
    m_removedRow = removedRow;
}

QModelIndex DiscTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int rows = model() ? model()->rowCount() : 0;
    if (rows == 0)
        return {};
    auto rowAt = [this, rows](int row) { return model()->index(std::clamp(row, 0, rows - 1), 0); };
    const QModelIndex current = currentIndex();
    // Qt may put its cursor on a cell without selecting it: that is no row.
    const bool onARow = current.isValid() && selectionModel()->isRowSelected(current.row(), {});
    const bool afterRemoval = !onARow && m_removedRow >= 0;
    switch (action) {
    case MoveUp:
        return onARow ? rowAt(current.row() - 1).siblingAtColumn(current.column())
                      : rowAt(afterRemoval ? m_removedRow - 1 : 0);
    case MoveDown:
        return onARow ? rowAt(current.row() + 1).siblingAtColumn(current.column())
                      : rowAt(afterRemoval ? m_removedRow : 0);
    case MoveHome:
        return rowAt(0);
    case MoveEnd:
        return rowAt(rows - 1);
    case MovePageUp:
    case MovePageDown:
        if (afterRemoval)
            return rowAt(m_removedRow);
        if (!onARow)
            return rowAt(0);
        return QTableView::moveCursor(action, modifiers).siblingAtColumn(current.column());
    case MoveLeft:
    case MoveRight:
        if (!onARow)
            return current;
        return current.siblingAtColumn(std::clamp(current.column() + (action == MoveLeft ? -1 : 1),
                                                  0, model()->columnCount() - 1));
    case MoveNext:
    case MovePrevious:
        break;
    }
    return current; // the row stays as it is
}

void DiscTable::keyPressEvent(QKeyEvent *event)
{
    // F2 edits the selected row's title, whichever column has the focus frame.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && state() != EditingState)
            edit(current.siblingAtColumn(0));
        return;
    }
#ifndef Q_OS_WIN
    // Shift+F10 opens the table's menu as the Menu key does (Windows itself
    // turns Shift+F10 into a menu request).
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint at = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
        QCoreApplication::sendEvent(this, &request);
        return;
    }
#endif
    // Ctrl+Up and Ctrl+Down belong to the move commands, enabled or not.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        event->modifiers() & Qt::ControlModifier) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DiscTable::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // Qt tells the table's own focus after this handler: the current cell is
    // told after that, else a screen reader hears only the table.
    QMetaObject::invokeMethod(this, &DiscTable::tellCurrentCell, Qt::QueuedConnection);
}

void DiscTable::tellCurrentCell()
{
    if (!hasFocus())
        return;
    const QModelIndex current = currentIndex();
    if (!QAccessible::isActive() || !current.isValid() ||
        !selectionModel()->isRowSelected(current.row(), {}))
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    if (!table || !table->tableInterface())
        return;
    if (QAccessibleInterface *cell = table->tableInterface()->cellAt(current.row(), current.column())) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(table->indexOfChild(cell));
        QAccessible::updateAccessibility(&focus);
    }
}

void DiscTable::mousePressEvent(QMouseEvent *event)
{
    m_removedRow = -1;
    if (!indexAt(event->position().toPoint()).isValid()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
    QTableView::mousePressEvent(event);
}

void DiscTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClickedAnywhere();
}

void DiscTable::noteMenuRequest(QEvent *event)
{
    if (event->type() == QEvent::ContextMenu)
        m_menuAskedByKeys =
            static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
}

// A request by keys comes to the table, one by the mouse to its viewport.
bool DiscTable::event(QEvent *event)
{
    noteMenuRequest(event);
    return QTableView::event(event);
}

bool DiscTable::viewportEvent(QEvent *event)
{
    noteMenuRequest(event);
    return QTableView::viewportEvent(event);
}
