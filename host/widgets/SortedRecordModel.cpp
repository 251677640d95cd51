#include "SortedRecordModel.h"

#include <algorithm>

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
    return index(rowOf(record), column);
}

int SortedRecordModel::rowOf(const MDRData* record) const
{
    const auto kept = m_keyOfRecord.constFind(record);
    if (kept == m_keyOfRecord.cend())
        return -1;
    // Kept keys stand in the order of the rows, so the key that the record was last placed by finds its row.
    if (sortValueIsOwn(m_sortColumn)) {
        const int row = placeAmong(record, *kept, 0, rowCount());
        if (row < rowCount() && m_rows[row] == record)
            return row;
    }
    const auto found = std::find(m_rows.begin(), m_rows.end(), record);
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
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
    if (const int row = rowOf(record); row >= 0)
        return redrawRow(move(row));
    SortKey key = sortKey(record);
    const int row = placeAmong(record, key, 0, rowCount());
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, record);
    m_keyOfRecord.insert(record, key);
    m_keys.insert(row, std::move(key));
    endInsertRows();
}

void SortedRecordModel::update(const MDRData* record)
{
    if (const int row = rowOf(record); row >= 0)
        redrawRow(move(row));
}

void SortedRecordModel::remove(const MDRData* record)
{
    const int row = rowOf(record);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    m_keys.remove(row);
    m_keyOfRecord.remove(record);
    endRemoveRows();
}

void SortedRecordModel::redraw(const MDRData* record)
{
    if (const int row = rowOf(record); row >= 0)
        redrawRow(row);
}

void SortedRecordModel::redrawRow(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

SortedRecordModel::SortKey SortedRecordModel::sortKey(const MDRData* record) const
{
    const QVariant value = sortValue(record, m_sortColumn);
    if (value.isValid() && value.type() != QVariant::String)
        return {{}, value.toDouble()};
    // Unicode has "ё" behind the rest of the alphabet.
    return {value.toString().toLower().replace(u'ё', QStringLiteral("е\uffff")), -qInf()};
}

bool SortedRecordModel::isBefore(const SortKey& left, const MDRData* leftRecord, const SortKey& right,
                                 const MDRData* rightRecord) const
{
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    const SortKey& first = ascending ? left : right;
    const SortKey& second = ascending ? right : left;
    if (const int byText = first.text.compare(second.text))
        return byText < 0;
    if (first.number < second.number || second.number < first.number)
        return first.number < second.number;
    // The key is read only for a tie, since it does not belong to the kept sort key.
    const auto key = [](const MDRData* record) { return valueOf(record, KeyLinkField).toBytes(); };
    return ascending ? key(leftRecord) < key(rightRecord) : key(rightRecord) < key(leftRecord);
}

void SortedRecordModel::sortRows()
{
    std::vector<std::pair<SortKey, MDRData*>> keyed;
    keyed.reserve(m_rows.size());
    for (MDRData* record : m_rows)
        keyed.emplace_back(sortKey(record), record);
    std::stable_sort(keyed.begin(), keyed.end(), [this](const auto& left, const auto& right) {
        return isBefore(left.first, left.second, right.first, right.second);
    });
    m_keys.clear();
    m_keys.reserve(static_cast<int>(keyed.size()));
    m_keyOfRecord.clear();
    m_keyOfRecord.reserve(static_cast<int>(keyed.size()));
    for (std::size_t row = 0; row < keyed.size(); ++row) {
        m_rows[row] = keyed[row].second;
        m_keyOfRecord.insert(keyed[row].second, keyed[row].first);
        m_keys.append(std::move(keyed[row].first));
    }
}

int SortedRecordModel::placeAmong(const MDRData* record, const SortKey& key, int first, int last) const
{
    const bool kept = sortValueIsOwn(m_sortColumn);
    const auto isAhead = [&](int row) {
        const MDRData* other = m_rows[row];
        return kept ? isBefore(m_keys[row], other, key, record) : isBefore(sortKey(other), other, key, record);
    };
    // The first row of the range that is not ahead of the record; those ahead of it come first.
    for (int count = last - first; count > 0;) {
        const int half = count / 2;
        if (isAhead(first + half)) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

// The record's value may have changed, so its key is worked out again and kept whether or not the row moves.
int SortedRecordModel::move(int row)
{
    MDRData* record = m_rows[row];
    m_keys[row] = sortKey(record);
    const SortKey& key = m_keys[row];
    m_keyOfRecord.insert(record, key);
    int target = placeAmong(record, key, 0, row);
    if (target == row)
        target = placeAmong(record, key, row + 1, rowCount());
    if (!beginMoveRows({}, row, row, {}, target)) // it is in its place already
        return row;
    // Only the rows between the two places shift.
    const int place = target > row ? target - 1 : target;
    const auto shift = [&](auto& list) {
        if (place < row)
            std::rotate(list.begin() + place, list.begin() + row, list.begin() + row + 1);
        else
            std::rotate(list.begin() + row, list.begin() + row + 1, list.begin() + place + 1);
    };
    shift(m_rows);
    shift(m_keys);
    endMoveRows();
    return place;
}
