#pragma once

#include <QIdentityProxyModel>
#include <QStyledItemDelegate>
#include <QTreeView>

class AlphaImageList;
class DiscList;

// Shows the catalogue with each row's picture from the row icon set; no copy
// of the data.
class DiscTableModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    DiscTableModel(DiscList *discs, const AlphaImageList *rowIcons, QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const AlphaImageList *m_rowIcons;
};

// The in-place title editor. The collection file cannot carry "|" or a line
// break inside a title, so the editor refuses them where they are typed or
// pasted and says why; everything else typed stays.
class TitleDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};

// The disc table: whole-row single selection, never sorted, in-place editing
// of the title only. A click below the rows selects nothing; a double click
// anywhere asks for the edit command.
class DiscTable : public QTreeView
{
    Q_OBJECT

public:
    explicit DiscTable(QWidget *parent = nullptr);

Q_SIGNALS:
    void doubleClickedAnywhere();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
