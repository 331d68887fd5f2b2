#include "ReferenceListModel.h"

ReferenceListModel::ReferenceListModel(ReferenceList &list, QObject *parent)
    : QAbstractListModel(parent), m_list(list)
{
}

void ReferenceListModel::append(const QString &entry)
{
    const int row = int(m_list.entries().size());
    beginInsertRows({}, row, row);
    m_list.append(entry);
    endInsertRows();
}

void ReferenceListModel::replace(int row, const QString &entry)
{
    m_list.replace(row, entry);
    Q_EMIT dataChanged(index(row), index(row));
}

void ReferenceListModel::removeAt(int row)
{
    beginRemoveRows({}, row, row);
    m_list.removeAt(row);
    endRemoveRows();
}

void ReferenceListModel::clear()
{
    beginResetModel();
    m_list.clear();
    endResetModel();
}

void ReferenceListModel::replaceAll(const std::function<void()> &read)
{
    beginResetModel();
    read();
    endResetModel();
}

int ReferenceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.entries().size());
}

QVariant ReferenceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_list.entries().at(index.row());
}
