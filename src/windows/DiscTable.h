#pragma once

#include "PictureSet.h"

#include <QIdentityProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>

class DiscList;
class SystemServices;

// A column's header, as the table shows it.
QString headerOf(int column);

// Shows the catalogue with the columns' Russian headers and each row's
// picture from the row pictures; no copy of the data. A screen reader hears
// each value with its column ("Тип: CD-R") and the row's place.
class DiscTableModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    DiscTableModel(DiscList *discs, const RowPictures &rowPictures, QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const RowPictures &m_rowPictures;
};

// Draws a row as one whole: no focus frame around a single cell.
class RowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// The in-place title editor. The collection file cannot carry "|" or a line
// break inside a title, so the editor refuses them where they are typed or
// pasted and says why in the disc dialog's message; everything else typed
// stays, and the editor stays open behind the message.
class TitleDelegate : public RowDelegate
{
    Q_OBJECT

public:
    TitleDelegate(SystemServices &system, QObject *parent);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SystemServices &m_system;
};

// The disc table: a report list of uniform rows with whole-row single
// selection, never sorted, in-place editing of the title only. A click below
// the rows selects nothing; a double click anywhere asks for the edit command.
// A table view rather than a tree view: with a million rows a tree view lays
// out every row again on each insert or removal.
class DiscTable : public QTableView
{
    Q_OBJECT

public:
    // The title editor's refusals go through system.
    explicit DiscTable(SystemServices &system, QWidget *parent = nullptr);
    void setModel(QAbstractItemModel *rows) override;

    // After a command removed the row at removedRow and left no row
    // selected: the keyboard goes on from there, Down to the row that
    // followed it, Up to the one before it.
    void continueFromRemovedRow(int removedRow);
    // Scrolls the row into view at once, also a row just added.
    void scrollToRow(int row);
    // A title being changed in place goes to the catalogue now, as Enter
    // would put it there: for the end of the run, however it comes.
    void commitTitleEdit();
    bool editsTitle() const { return state() == EditingState; }
    // Whether the last request for the table's menu came from the keys
    // (the Menu key, Shift+F10), not from the mouse.
    bool menuAskedByKeys() const { return m_menuAskedByKeys; }

Q_SIGNALS:
    void doubleClickedAnywhere();

protected:
    // Every navigation key moves by rows, as in a report list: with no row
    // selected the first Down, Up, Home, Page Up or Page Down takes the first
    // row and End the last; Left and Right move between the row's values
    // (for a screen reader) and never change the row.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Back in the table (a dialog closed, say), a screen reader hears the
    // current row, not only the table.
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // The current cell told to a screen reader as the focus, when a row is
    // selected.
    void tellCurrentCell();
    void noteMenuRequest(QEvent *event);

    bool m_menuAskedByKeys = false;
    int m_removedRow = -1; // where the keyboard goes on from, -1 for nowhere
};
