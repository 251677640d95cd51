/*
 * Adds the property-sheet behaviour on top of RowTreeModel: rows are appended as categories or
 * editors, then found again by name. Reads and writes by name pass through findEditorRow, which
 * drops category rows, so they have no effect on those. An edit passes through setData, which
 * stores it first and then reports it by signal, with reportedValue turning a combo-box text into
 * the item's user data.
 */
#include "PropModel.h"

#include <QBrush>
#include <QComboBox>

QVariant PropModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid() && !isEditorRow(index))
        return QBrush(QColor(235, 235, 235));
    if (role == Qt::ForegroundRole && index.column() == Value && isReadOnly(index))
        return QColor(0x80, 0x80, 0x80);
    return RowTreeModel::data(index, role);
}

bool PropModel::setData(const QModelIndex& index, const QVariant& newValue, int role)
{
    // Compared before the store, since afterwards the old value is gone. Entering the same value
    // again still returns true but raises no signal.
    const bool differs = data(index) != newValue;
    if (!RowTreeModel::setData(index, newValue, role))
        return false;
    if (differs)
        emit editorRowValueChanged(getItemKeyLink(index), reportedValue(index, newValue));
    return true;
}

Qt::ItemFlags PropModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? RowTreeModel::flags(index) | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool PropModel::AddCategoryRow(const QString& name, const QString& caption, const QModelIndex& parent)
{
    PaspRec* row = appendRow(name, caption, parent);
    return row && row->setData(IsEditRow, false);
}

bool PropModel::AddEditorRow(const QString& name, const QString& caption, MyEditorType editor,
                             const QModelIndex& parent, bool readOnly)
{
    PaspRec* row = appendRow(name, caption, parent);
    // The chain stops at the first write that fails, so IsEditRow is set to true after the editor
    // type and the read-only flag are stored.
    return row && row->setData(Editor, static_cast<int>(editor)) && row->setData(ReadOnly, readOnly) &&
           row->setData(IsEditRow, true);
}

void PropModel::refreshRowValue(const QString& name, const QVariant& newValue)
{
    // An unknown name or a category row gives an invalid index, whose sibling is invalid too.
    const QModelIndex cell = findEditorRow(name).siblingAtColumn(Value);
    if (cell.isValid() && data(cell) != newValue && getItem(cell)->setData(Value, newValue))
        emit dataChanged(cell, cell);
}

void PropModel::setComboBox(const QString& name, QComboBox* box)
{
    if (const QModelIndex row = findIndexByKey(name); editorOf(row) == MyEditorType::ComboBox)
        getItem(row)->rowComboBox = box;
}

QModelIndex PropModel::findIndexByKey(const QString& name) const
{
    if (name.isEmpty() || rowCount() == 0)
        return {};
    return match(index(0, 0), KeyRole, name, 1, Qt::MatchRecursive | Qt::MatchWrap | Qt::MatchFixedString).value(0);
}

std::optional<MyEditorType> PropModel::editorOf(const QModelIndex& index) const
{
    if (!isEditorRow(index))
        return std::nullopt;
    return static_cast<MyEditorType>(value(index, Editor).toInt());
}

PaspRec* PropModel::appendRow(const QString& name, const QString& caption, const QModelIndex& parent)
{
    const int position = rowCount(parent);
    // An invalid parent has column -1 and passes: the row then goes to the top level.
    if (parent.column() > 0 || !insertRows(position, 1, parent))
        return nullptr;
    PaspRec* row = getItem(parent)->child(position);
    row->setData(Name, name);
    row->setData(Caption, caption);
    return row;
}

QModelIndex PropModel::findEditorRow(const QString& name) const
{
    const QModelIndex row = findIndexByKey(name);
    return isEditorRow(row) ? row : QModelIndex();
}

bool PropModel::setCell(const QString& name, Column column, const QVariant& newValue)
{
    const QModelIndex row = findEditorRow(name);
    return row.isValid() && getItem(row)->setData(column, newValue);
}

QVariant PropModel::reportedValue(const QModelIndex& index, const QVariant& newValue) const
{
    if (editorOf(index) != MyEditorType::ComboBox)
        return newValue;
    const QComboBox* choices = getComboBox(index);
    // A text that is not among the items makes findText return -1, and itemData then gives an
    // invalid value.
    return choices ? choices->itemData(choices->findText(newValue.toString())) : QVariant();
}
