/*
 * Lists the value formats of one group and sorts them in a proxy. InitTreeValues builds all rows
 * for a group, and placeFormat then keeps them in step with single records. Cells show the pending
 * values, while the nodes keep pointing to the stored records, through which an edit finds its
 * pending copy.
 */
#include "FormatModels.h"

#include "ColourTable.h"

namespace {

constexpr const char* columnFields[] = {"archValue", "displayValue", "color"};

} // namespace

Qt::ItemFlags ModelFmtValues::flags(const QModelIndex& index) const
{
    return NodeModel::flags(index).setFlag(Qt::ItemIsEditable, index.isValid());
}

QVariant ModelFmtValues::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const MDRData* format = m_table.shown(nodeFromIndex(index)->record());
    const bool isColour = index.column() == ColourColumn;
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
        return isColour ? colourCell(format, false) : variantOf(format, columnFields[index.column()]);
    if (role == Qt::DecorationRole && isColour)
        return swatchCell(format);
    if (role == Qt::UserRole && index.column() == ValueColumn)
        return QVariant::fromValue(nodeFromIndex(index)->nodeData);
    return {};
}

bool ModelFmtValues::setData(const QModelIndex& index, const QVariant& value, int role)
{
    return role == Qt::EditRole && index.isValid() && setRecordField(index, columnFields[index.column()], value);
}

QVariant ModelFmtValues::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The columns start out narrower than their titles.
    return columnTitle({tr("Значение"), tr("Отображаемое значение"), tr("Цвет")}, section, orientation,
                       role == Qt::ToolTipRole ? Qt::DisplayRole : role);
}

void ModelFmtValues::InitTreeValues(const MDRData* group)
{
    m_groupKey = keyOf(group);
    auto* root = new NodeSTab(nullptr, nullptr, RootRow);
    if (group) {
        for (MDRData* format : recordsWith(m_table.stored, ValuesByGroup, {m_groupKey}))
            new NodeSTab(root, format, FormatRow);
    }
    // The new root is set without a group too, so that the rows of the previous group go away.
    setRootNode(root);
}

bool ModelFmtValues::isOfShownGroup(const MDRData* format) const
{
    // Without the first test, a record with an empty group key would match while no group is
    // shown.
    return !m_groupKey.isEmpty() && textOf(format, "MeasurementArchGroupKey") == m_groupKey;
}

void ModelFmtValues::placeFormat(MDRData* format)
{
    const QModelIndex row = indexOfData(format);
    // Membership is tested first, so a record that has moved to another group loses its row. The
    // index is invalid here if the record never had one.
    if (!isOfShownGroup(format))
        Delete(row);
    else if (row.isValid())
        refreshRow(row);
    else
        insertNode({}, rowCount(), new NodeSTab(nullptr, format, FormatRow));
}

bool ProxyFmtValuesModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Values compare as text, so in descending order "10" comes before "9". The record key settles
    // equal texts and keeps their order fixed.
    const auto rank = [this](const QModelIndex& row) {
        return std::pair(row.siblingAtColumn(ModelFmtValues::ValueColumn).data().toString(),
                         keyOf(m_formats->nodeFromIndex(row)->record()));
    };
    return rank(left) > rank(right);
}
