/*
 * Shows records in columns that are either plain fields or drawn by a renderer, and lays the
 * pending edits over the one record that is being edited. setData() stores nothing: it emits
 * edited(), and a new value appears only once setEdited() passes it in. Sorting uses stored values
 * alone. setColumns() has to precede the loading of rows, as it empties the model and sets the
 * array that the renderers read.
 */
#include "RecordTableModel.h"

#include <QBrush>

namespace {

QVariant legibleOn(const QVariant& background, const QVariant& textColor)
{
    // Text in the colour of its own background would be invisible, so it turns white: red on red
    // becomes white on red.
    const bool same = background.isValid() && background.value<QBrush>().color() == textColor.value<QColor>();
    return same ? QColor(Qt::white) : textColor;
}

} // namespace

void RecordTableModel::setColumns(const CMDArray* array, const QVector<RecordColumn>& columns)
{
    // The rows go first, so that no record of the former array is read with the new columns.
    load({});
    beginResetModel();
    m_array = array;
    m_columns.clear();
    // Columns whose field the array lacks are dropped, and the later ones move up: if the second
    // of three is missing, the third becomes column 1. Positions in the list passed in are
    // therefore no column numbers; columnOf() gives those.
    std::copy_if(columns.begin(), columns.end(), std::back_inserter(m_columns),
                 [&](const RecordColumn& column) { return MDRFldByName(array->arrayHandle, column.field); });
    endResetModel();
}

int RecordTableModel::columnOf(const QByteArray& field) const
{
    for (int column = 0; column < m_columns.size(); ++column) {
        // Compares the field that an edit writes, which may differ from the one whose text is
        // shown.
        if (m_columns[column].editedField() == field)
            return column;
    }
    return -1;
}

void RecordTableModel::setEdited(const QString& key, const FieldEdits& edits)
{
    const QString previous = std::exchange(m_editedKey, key);
    m_edits = edits;
    // The record edited before is redrawn as well, since it has to show its stored values again.
    // An empty key ends the editing, as isEdited() then holds for no record.
    if (previous != key)
        redraw(recordWithKey(previous));
    redraw(recordWithKey(key));
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const RecordColumn& column = m_columns[section];
    switch (role) {
    case Qt::DisplayRole: return column.caption;
    case Qt::ToolTipRole: return column.toolTip.isEmpty() ? column.caption : column.toolTip;
    default: return {};
    }
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const
{
    // Rendered columns stay read-only even in the edited record.
    const bool editable = isEdited(recordAt(index)) && !m_columns[index.column()].renderer;
    return SortedRecordModel::flags(index).setFlag(Qt::ItemIsEditable, editable);
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const RecordColumn& column = m_columns[index.column()];
    return column.renderer ? renderedData(recordAt(index), column, role) : fieldData(recordAt(index), column, role);
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    // The value is only reported. The cell keeps its former text until setEdited() brings the edit
    // back.
    emit edited(m_columns[index.column()].editedField(), value);
    return true;
}

// Pending edits do not count, so a row stays where it is while it is being edited.
QVariant RecordTableModel::sortValue(const MDRData* record, int column) const
{
    const RecordColumn& sorted = m_columns[column];
    // Sorts by the text on display, so a field with choices is ordered by their wording and not by
    // the stored value.
    return sorted.renderer ? renderedData(record, sorted, Qt::DisplayRole) : storedText(record, sorted);
}

bool RecordTableModel::isEdited(const MDRData* record) const
{
    return record && !m_editedKey.isEmpty() && keyOf(record) == m_editedKey;
}

// The server's wording lags behind when it could not be fetched, so it serves only for a value that is no choice.
QVariant RecordTableModel::storedText(const MDRData* record, const RecordColumn& column) const
{
    // The choice is found by the stored value of the edited field, while the fallback is the text
    // in the column's own field.
    const FieldChoice* choice =
        column.choices.isEmpty() ? nullptr : findChoice(column.choices, variantOf(record, column.editedField()));
    return choice ? choice->text : variantOf(record, column.field).toString();
}

QVariant RecordTableModel::fieldData(const MDRData* record, const RecordColumn& column, int role) const
{
    if (role == FieldDelegate::ChoicesRole)
        return QVariant::fromValue(column.choices);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QByteArray field = column.editedField();
    // The editor gets the raw pending value, and the cell shows the wording of the matching
    // choice.
    if (m_edits.contains(field) && isEdited(record))
        return role == Qt::EditRole ? m_edits[field] : choiceText(column.choices, m_edits[field]);
    // The editor starts from the value of the edited field, not from the text that the cell shows.
    return role == Qt::EditRole ? variantOf(record, field) : storedText(record, column);
}

QVariant RecordTableModel::renderedData(const MDRData* record, const RecordColumn& column, int role) const
{
    // Calls one of the renderer's methods for the cell. The field can be dereferenced unchecked,
    // because setColumns() kept only columns whose field is in the array.
    const auto ask = [&](auto aspect) {
        return (column.renderer->*aspect)(m_array, record, FieldRef(column.field).in(record)->number);
    };
    switch (role) {
    case Qt::DisplayRole: return ask(&ACellValue::value);
    // The background is asked for here too, since the text colour has to be compared with it.
    case Qt::ForegroundRole: return legibleOn(ask(&ACellValue::backgroundColor), ask(&ACellValue::textColor));
    case Qt::BackgroundRole: return ask(&ACellValue::backgroundColor);
    case Qt::TextAlignmentRole: return Qt::AlignCenter;
    default: return {};
    }
}
