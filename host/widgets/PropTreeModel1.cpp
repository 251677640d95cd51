/*
 * Shows one record as rows of fields and, unless no groups are offered, a heading and a row for
 * each group: with 3 fields the heading is row 3 and the groups start at row 4. Input passes
 * through setData() to m_edits for a field or to m_ticks for a group, and each accepted change is
 * announced by edited(). Reads lay these pending values over the record, which is looked up anew
 * each time. bind() has to come before showRecord() offers groups, since the group list is read
 * there.
 */
#include "PropTreeModel1.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The heading has a background in both columns, but a text only in the first.
QVariant headingData(int column, int role)
{
    if (role == Qt::BackgroundRole)
        return QGuiApplication::palette().midlight();
    return role == Qt::DisplayRole && column == PassportNameColumn ? QObject::tr("Группы") : QVariant();
}

} // namespace

void PropTreeModel1::bind(const CMDArray* groups, const CMDArray* permissions)
{
    m_groups = groups;
    m_ticks.bind(groups, permissions);
}

void PropTreeModel1::showRecord(const CModelTable* table, const QString& key, QVector<DescribedField> fields,
                                Groups groups)
{
    beginResetModel();
    m_table = table;
    m_key = key;
    m_fields = std::move(fields);
    m_offered = groups;
    m_edits.clear();
    m_ticks.clear();
    // Comes last, because the choice of groups depends on the record shown and on the ticks, which
    // must no longer be those of the previous record.
    m_groupKeys = offeredGroups();
    endResetModel();
}

QVariant PropTreeModel1::value(const QByteArray& field) const
{
    // A pending edit wins over the stored value.
    return m_edits.value(field, variantOf(record(), field));
}

void PropTreeModel1::setValue(const QByteArray& field, const QVariant& value)
{
    // Values are compared as text, so a number and its text count as equal. An editor closed
    // without a change thus causes no edit and no signal.
    if (!FieldRef(field).in(record()) || value.toString() == this->value(field).toString())
        return;
    // With "5" stored and "7" pending, entering "5" removes the edit instead of keeping one that
    // changes nothing.
    if (value.toString() == variantOf(record(), field).toString())
        m_edits.remove(field);
    else
        m_edits.insert(field, value);
    redraw();
    emit edited(field);
}

void PropTreeModel1::refresh()
{
    // The rows are brought up to date first, so that the redraw covers the new set.
    setGroupRows(offeredGroups());
    redraw();
}

bool PropTreeModel1::removeGroup(const QString& key)
{
    // Starts from the rows now shown, so the result does not depend on whether the group's record
    // still exists.
    QStringList remaining = m_groupKeys;
    remaining.removeOne(key);
    setGroupRows(remaining);
    return m_ticks.forgetGroup(key);
}

int PropTreeModel1::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // With 3 fields and 2 groups there are 6 rows, the heading included. Without groups the
    // heading goes too.
    return m_offered == NoGroups ? m_fields.size() : firstGroupRow() + m_groupKeys.size();
}

int PropTreeModel1::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : PassportColumnCount;
}

QVariant PropTreeModel1::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == PassportNameColumn ? tr("Свойство") : tr("Значение");
}

Qt::ItemFlags PropTreeModel1::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() != PassportValueColumn)
        return flags;
    // The row is tested first, which keeps the index within m_fields.
    flags.setFlag(Qt::ItemIsEditable, index.row() < headingRow() && m_fields[index.row()].editable);
    if (index.row() <= headingRow())
        return flags;
    const bool hasBit = m_ticks.ownBit(groupAt(index.row()));
    // A group without a bit of its own gets a disabled check box that still shows the stored
    // state.
    return flags.setFlag(Qt::ItemIsUserCheckable, m_ticks.isKnown() && hasBit).setFlag(Qt::ItemIsEnabled, hasBit);
}

QVariant PropTreeModel1::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.row() < headingRow())
        return fieldData(m_fields[index.row()], index.column(), role);
    if (index.row() == headingRow())
        return headingData(index.column(), role);
    return groupData(groupAt(index.row()), index.column(), role);
}

bool PropTreeModel1::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags() lets only a field's value cell be editable, so the row is a valid index into
    // m_fields. In the same way, only a group row passes the check below.
    if (role == Qt::EditRole && flags(index).testFlag(Qt::ItemIsEditable)) {
        setValue(m_fields[index.row()].name, value);
        return true;
    }
    if (role != Qt::CheckStateRole || !flags(index).testFlag(Qt::ItemIsUserCheckable))
        return false;
    m_ticks.setTicked(record(), groupAt(index.row()), value.toInt() == Qt::Checked);
    emit dataChanged(index, index);
    emit edited({});
    return true;
}

const MDRData* PropTreeModel1::groupAt(int row) const
{
    // Keys are kept instead of pointers, so a record that was replaced is found again.
    return findByKey(*m_groups, m_groupKeys[row - firstGroupRow()]);
}

// A group of the other category is listed too while the account is in it, so that no right is out of sight. A group
// whose number has no bit of its own is listed as well, with the ticks that are stored, and its tooltip says why.
QStringList PropTreeModel1::offeredGroups() const
{
    if (m_offered == NoGroups)
        return {};
    // Sorts the groups by name regardless of letter case. Several groups may have the same name,
    // hence the multimap.
    QMultiMap<QString, QString> keysByName;
    for (const MDRData* group : allRecords(*m_groups)) {
        const bool forPrograms = isForPrograms(variantOf(group, "category"), boolOf(group, "program"));
        // The stored state counts as well as the ticked one: a group whose tick the user has just
        // cleared stays listed, and the tick can be set again.
        const bool isMember = m_ticks.isTicked(record(), group) || m_ticks.isStored(record(), group);
        if (!isNull(group, "number_") && (forPrograms == (m_offered == ProgramGroups) || isMember))
            keysByName.insert(textOf(group, "nameLoc").toLower(), keyOf(group));
    }
    return keysByName.values();
}

// The rows above are left alone: one of them may have an open editor.
void PropTreeModel1::setGroupRows(const QStringList& keys)
{
    // Equal lists leave the rows as they are, which keeps the selection and the scroll position.
    if (keys == m_groupKeys)
        return;
    if (!m_groupKeys.isEmpty()) {
        // The range is taken while the old keys still count: with 3 fields and 2 groups it is rows
        // 4 to 5. An empty list is skipped in both steps, as its last row would precede its first.
        beginRemoveRows({}, firstGroupRow(), rowCount() - 1);
        m_groupKeys.clear();
        endRemoveRows();
    }
    if (!keys.isEmpty()) {
        beginInsertRows({}, firstGroupRow(), firstGroupRow() + keys.size() - 1);
        m_groupKeys = keys;
        endInsertRows();
    }
}

void PropTreeModel1::redraw()
{
    // Without rows there is no valid index to announce.
    if (rowCount() > 0)
        emit dataChanged(index(0, PassportNameColumn), index(rowCount() - 1, PassportValueColumn));
}

QVariant PropTreeModel1::fieldData(const DescribedField& field, int column, int role) const
{
    if (column == PassportNameColumn) {
        if (role == Qt::ToolTipRole)
            return field.hint.isEmpty() ? field.caption : field.hint;
        return role == Qt::DisplayRole ? field.caption : QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the value, which helps when the column is too narrow for it.
    case Qt::ToolTipRole: return field.text(value(field.name));
    case Qt::EditRole: return value(field.name);
    case Qt::ForegroundRole: return field.editable ? QVariant() : QColor(Qt::darkGray);
    case FieldDelegate::ChoicesRole: return QVariant::fromValue(field.choices);
    default: return {};
    }
}

QVariant PropTreeModel1::groupData(const MDRData* group, int column, int role) const
{
    // Stands before the test of the column, so both cells of the row explain a missing bit.
    if (role == Qt::ToolTipRole) {
        const QString reason = noBitReason(group, *m_groups);
        return reason.isEmpty() ? QVariant() : reason;
    }
    if (column == PassportNameColumn)
        return role == Qt::DisplayRole ? textOf(group, "nameLoc") : QVariant();
    return role == Qt::CheckStateRole ? m_ticks.checkState(record(), group) : QVariant();
}
