#include "SortedRecordModel.h"

#include <algorithm>

// Empty cells come first, then numbers, then texts. The record's key makes the order the same on every workstation.
struct SortedRecordModel::SortKey
{
    QString text;
    double number;
    std::string_view key;
};

int SortedRecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

void SortedRecordModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    const std::vector<MDRData*> before = m_rows;
    sortRows();
    QModelIndexList moved;
    for (const QModelIndex& index : persistentIndexList())
        moved.append(indexOf(before[index.row()], index.column()));
    changePersistentIndexList(persistentIndexList(), moved);
    emit layoutChanged({}, VerticalSortHint);
}

MDRData* SortedRecordModel::recordAt(const QModelIndex& index) const
{
    return index.isValid() ? m_rows[index.row()] : nullptr;
}

QModelIndex SortedRecordModel::indexOf(const MDRData* record, int column) const
{
    return index(static_cast<int>(std::find(m_rows.begin(), m_rows.end(), record) - m_rows.begin()), column);
}

void SortedRecordModel::load(std::vector<MDRData*> records)
{
    beginResetModel();
    m_rows = std::move(records);
    sortRows();
    endResetModel();
}

void SortedRecordModel::place(MDRData* record)
{
    if (const QModelIndex shown = indexOf(record); shown.isValid()) {
        move(shown.row());
        return redraw(record);
    }
    const int row = placeAmong(record, 0, rowCount());
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, record);
    endInsertRows();
}

void SortedRecordModel::remove(const MDRData* record)
{
    const int row = indexOf(record).row();
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void SortedRecordModel::redraw(const MDRData* record)
{
    if (const QModelIndex first = indexOf(record); first.isValid())
        emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
}

SortedRecordModel::SortKey SortedRecordModel::sortKey(const MDRData* record) const
{
    const QVariant value = sortValue(record, m_sortColumn);
    const std::string_view key = valueOf(record, KeyLinkField).toBytes();
    if (value.isValid() && value.type() != QVariant::String)
        return {{}, value.toDouble(), key};
    // Unicode has "ё" behind the rest of the alphabet.
    return {value.toString().toLower().replace(u'ё', QStringLiteral("е\uffff")), -qInf(), key};
}

bool SortedRecordModel::isBefore(const SortKey& left, const SortKey& right) const
{
    const auto& [first, second] = m_sortOrder == Qt::AscendingOrder ? std::tie(left, right) : std::tie(right, left);
    const int byText = first.text.compare(second.text);
    return byText ? byText < 0 : std::tie(first.number, first.key) < std::tie(second.number, second.key);
}

void SortedRecordModel::sortRows()
{
    std::vector<std::pair<SortKey, MDRData*>> keyed;
    keyed.reserve(m_rows.size());
    for (MDRData* record : m_rows)
        keyed.emplace_back(sortKey(record), record);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [this](const auto& left, const auto& right) { return isBefore(left.first, right.first); });
    std::transform(keyed.begin(), keyed.end(), m_rows.begin(), [](const auto& entry) { return entry.second; });
}

int SortedRecordModel::placeAmong(const MDRData* record, int first, int last) const
{
    const SortKey key = sortKey(record);
    const auto place = std::partition_point(m_rows.begin() + first, m_rows.begin() + last,
                                            [&](const MDRData* other) { return isBefore(sortKey(other), key); });
    return static_cast<int>(place - m_rows.begin());
}

void SortedRecordModel::move(int row)
{
    MDRData* record = m_rows[row];
    int target = placeAmong(record, 0, row);
    if (target == row)
        target = placeAmong(record, row + 1, rowCount());
    if (!beginMoveRows({}, row, row, {}, target)) // it is in its place already
        return;
    m_rows.erase(m_rows.begin() + row);
    m_rows.insert(m_rows.begin() + (target > row ? target - 1 : target), record);
    endMoveRows();
}
