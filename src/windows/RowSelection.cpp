#include "RowSelection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

void selectRowOrNone(QAbstractItemView *view, int row)
{
    QItemSelectionModel *selection = view->selectionModel();
    if (row < 0) {
        // Without a current row Qt would select a neighbour of a removed row.
        selection->clearSelection();
        selection->clearCurrentIndex();
        return;
    }
    // The keyboard stays in its column (a screen reader's user goes from value to value).
    const QModelIndex current = selection->currentIndex();
    const QModelIndex index = view->model()->index(row, current.isValid() ? current.column() : 0);
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

void selectNoRowKeepCurrent(QAbstractItemView *view, int row)
{
    selectRowOrNone(view, -1);
    if (row >= 0)
        view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                QItemSelectionModel::NoUpdate);
}

void selectRowWhereFocused(QAbstractItemView *view, int row)
{
    if (view->hasFocus() || row < 0) {
        selectRowOrNone(view, row);
        return;
    }
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
    view->scrollTo(index);
}
