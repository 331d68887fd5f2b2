#pragma once

#include "ReferenceList.h"

#include <QAbstractListModel>

#include <functional>

// Shows the list editor's one ReferenceList in its list box: the entries live
// only in the list, and every change goes through here so the box follows.
class ReferenceListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ReferenceListModel(ReferenceList &list, QObject *parent = nullptr);

    const QStringList &entries() const { return m_list.entries(); }
    void append(const QString &entry);
    void replace(int row, const QString &entry);
    void removeAt(int row);
    void clear();
    // Runs read, which replaces the whole list (reading a file, say).
    void replaceAll(const std::function<void()> &read);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ReferenceList &m_list;
};
