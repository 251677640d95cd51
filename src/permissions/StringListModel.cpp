/*
 * Holds a list of strings and announces each change to the attached views through Qt's begin and
 * end calls. Edits set the changed flag and initData clears it.
 */
#include "StringListModel.h"

#include <QSize>

void StringListModel::initData(const QStringList& list)
{
    beginResetModel();
    m_List = list;
    m_Changed = false;
    endResetModel();
}

void StringListModel::append(const QString& entry)
{
    beginInsertRows({}, m_List.size(), m_List.size());
    m_List.append(entry);
    m_Changed = true;
    endInsertRows();
}

void StringListModel::remove(int row)
{
    // This also covers -1, the row of an invalid index when nothing is current.
    if (!hasIndex(row, 0))
        return;
    beginRemoveRows({}, row, row);
    m_List.removeAt(row);
    m_Changed = true;
    endRemoveRows();
}

void StringListModel::removeAll()
{
    initData({});
    // Set after initData, which clears it.
    m_Changed = true;
}

int StringListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_List.size();
}

QVariant StringListModel::data(const QModelIndex& index, int role) const
{
    if (!hasIndex(index.row(), 0))
        return {};
    switch (role) {
    case Qt::DisplayRole: return m_List[index.row()];
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::SizeHintRole: return QSize(150, 18);
    default: return {};
    }
}
