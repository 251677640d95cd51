/*
 * Shows the bits of one group as rows whose number is the bit number, and sorts them by priority
 * in a proxy. InitTreeFlags sets the group key on which every record lookup depends, and ResetData
 * later binds the rows to the records again. A described bit reads and writes its record through
 * the change set. A free bit has only a priority, kept in its node, and an edit of it is passed on
 * as newFlagWanted instead of being written here.
 */
#include "FlagModels.h"

#include "ArchiveValues.h"
#include "ColourTable.h"

namespace {

constexpr const char* columnFields[] = {"bitNumber", "name_", "color", "symbol", "priority"};

} // namespace

Qt::ItemFlags TreeModelArchGroupFlags::flags(const QModelIndex& index) const
{
    // The bit number is the row's identity, so its column cannot be edited.
    return NodeModel::flags(index).setFlag(Qt::ItemIsEditable, index.column() > BitColumn);
}

QVariant TreeModelArchGroupFlags::data(const QModelIndex& index, int role) const
{
    if (!flagAt(index))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
        return cellValue(index);
    if (role == Qt::DecorationRole && index.column() == ColourColumn)
        return swatchCell(m_table.shown(flagAt(index)));
    if (role == Qt::UserRole && index.column() == BitColumn)
        return QVariant::fromValue<void*>(flagAt(index));
    return {};
}

bool TreeModelArchGroupFlags::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    return flagAt(index) ? setRecordField(index, columnFields[index.column()], value) : describeBit(index, value);
}

QVariant TreeModelArchGroupFlags::headerData(int section, Qt::Orientation orientation, int role) const
{
    return columnTitle({tr("№ бита"), tr("Наименование"), tr("Цвет"), tr("Символ")}, section, orientation, role);
}

void TreeModelArchGroupFlags::InitTreeFlags(const MDRData* group)
{
    m_groupKey = keyOf(group);
    auto* root = new NodeSTab(nullptr, nullptr, RootRow);
    for (int bit = 0; group && bit < bitCount; ++bit) {
        MDRData* flag = flagOfBit(bit);
        new NodeSTab(root, flag, flag ? DescribedBit : FreeBit);
    }
    setRootNode(root);
}

void TreeModelArchGroupFlags::ResetData()
{
    // Rows with outdated records are freed in a pass of their own, because release finds a row by
    // its record. If a flag moved from bit 5 to bit 3, binding row 3 first would leave the record
    // in two rows, and the lookup could hit the wrong one.
    for (int bit = 0; bit < rowCount(); ++bit) {
        if (hasMovedAway(index(bit, 0)))
            release(flagAt(index(bit, 0)));
    }
    for (int bit = 0; bit < rowCount(); ++bit) {
        if (MDRData* flag = flagOfBit(bit))
            rebind(index(bit, 0), flag, DescribedBit);
    }
}

void TreeModelArchGroupFlags::release(const MDRData* flag)
{
    if (const QModelIndex row = indexOfData(flag); row.isValid())
        rebind(row, nullptr, FreeBit);
}

MDRVar TreeModelArchGroupFlags::GetField(const QModelIndex& row, const char* fieldName) const
{
    return valueOf(m_table.shown(flagAt(row)), fieldName);
}

int TreeModelArchGroupFlags::priority(const QModelIndex& row) const
{
    // The node's own entry counts only for a free bit: bit 7 has priority 7 until setPriority
    // gives it another.
    return flagAt(row) ? intOf(m_table.shown(flagAt(row)), "priority")
                       : nodeFromIndex(row)->props.value("priority", row.row()).toInt();
}

void TreeModelArchGroupFlags::setPriority(const QModelIndex& row, int priority)
{
    if (flagAt(row)) {
        setRecordField(row, "priority", priority);
    } else {
        nodeFromIndex(row)->props["priority"] = priority;
        refreshRow(row);
    }
}

void TreeModelArchGroupFlags::resetFreePriorities()
{
    for (int bit = 0; bit < rowCount(); ++bit)
        nodeFromIndex(index(bit, 0))->props.clear();
    refreshAll();
}

MDRData* TreeModelArchGroupFlags::flagOfBit(int bit) const
{
    return findRecord(m_table.stored, FlagsByGroupAndBit, {m_groupKey, bit});
}

QVariant TreeModelArchGroupFlags::cellValue(const QModelIndex& index) const
{
    const MDRData* flag = m_table.shown(flagAt(index));
    switch (index.column()) {
    case BitColumn: return QString::number(index.row());
    case ColourColumn: return colourCell(flag, true);
    default: return variantOf(flag, columnFields[index.column()]);
    }
}

bool TreeModelArchGroupFlags::describeBit(const QModelIndex& index, const QVariant& entered)
{
    const char* field = columnFields[index.column()];
    // There is no record yet to take the field from, so the value is checked against the table's
    // field before a new flag is asked for.
    const QString refusal = EnteredValue(MDRFldByName(m_table.stored.arrayHandle, field), entered).refusal();
    if (!refusal.isEmpty())
        return refuse(refusal);
    // The free bit's present priority goes along, so that the new record can keep the row's place
    // in the order.
    const QVariantMap place{
        {"MeasurementArchGroupKey", m_groupKey}, {"bitNumber", index.row()}, {"priority", priority(index)}};
    emit newFlagWanted(place, field, entered);
    return true;
}

QModelIndex ProxyFlagsModelN::nextWithOtherPriority(const QModelIndex& bit, int step) const
{
    QModelIndex next = bit;
    // Steps through the rows as the proxy orders them. With priorities 0, 1, 1, 2 and step +1, the
    // first 1 skips its equal and gives the bit with 2; past either end the index turns invalid
    // and the loop stops.
    while (next.isValid() && m_flags->priority(next) == m_flags->priority(bit))
        next = mapToSource(index(mapFromSource(next).row() + step, 0));
    return next;
}

bool ProxyFlagsModelN::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // The bit number settles equal priorities, so that their order is fixed: of bits 4 and 9 with
    // the same priority, 4 comes first in descending order.
    return std::pair(m_flags->priority(left), left.row()) > std::pair(m_flags->priority(right), right.row());
}
