/*
 * Shows one archive or group record as a sheet of captions and values, and takes edits of it.
 * setRootNode_2 builds the rows from the fields of the record's type and their descriptions; a row
 * holds its description, and its value is looked up by field name whenever it is shown. The cycle
 * fields are shown as one period row, with the minutes under it while they apply, and the depth
 * fields gather under a heading. An edit goes from setData to setPeriod, or through setFieldOf and
 * writeIfValid to store, and a change that is written ends in refresh and the signals.
 */
#include "TreeModelArchProp.h"

#include "ArchiveValues.h"
#include "CommonFunctions.h"
#include "Periods.h"
#include "ValidData.h"

#include <QBrush>

namespace {

struct DepthField
{
    const char* nameLat;
    bool isShown;
};

// The order here is the order of the rows under the heading. The fields marked false are taken out
// of the sheet and get no row there.
constexpr DepthField DepthList[] = {{"depthDay", true},   {"depthMin", false}, {"depthDay1", true},
                                    {"depthMin1", false}, {"depthDay2", true}, {"depthMin2", false}};

const MDRData* descriptionOf(const NodeSTab* row)
{
    // Only field rows hold a record. The period row points to the model and a bare row to an
    // MDRField, so reading either as a record would misread memory.
    return row->nodeKind == TreeModelArchProp::FieldRow ? row->record() : nullptr;
}

NodeSTab* findFieldRow(const NodeSTab* parent, const char* name)
{
    const auto& rows = parent->childNodes;
    const auto found = std::find_if(rows.begin(), rows.end(), [&](NodeSTab* row) { return fieldNameOf(row) == name; });
    return found == rows.end() ? nullptr : *found;
}

QVariant toolTip(const NodeSTab* row)
{
    const MDRData* description = descriptionOf(row);
    return description ? textOf(description, "hint") + '(' + textOf(description, "nameLat") + ')' : QVariant();
}

bool isEditable(const NodeSTab* row)
{
    const QByteArray type = fieldTypeOf(row);
    // Keys are shown but not edited. Headings and bare rows have no type, so the period row needs
    // a test of its own.
    return row->nodeKind == TreeModelArchProp::PeriodRow ||
           (!type.isEmpty() && type != "$FieldsTypeGUID" && type != "$FieldsTypeGUID_REF");
}

// A text field keeps the name of an enumeration's value; any other can only hold its key.
QVariant storedForm(const QVariant& entered, const NodeSTab* row, const MDRField* field)
{
    const bool mayBeName = entered.type() == QVariant::String && field && !IsTypeSimChar(field->type);
    // If the enumeration gives "On" the key 1, "On" entered in an integer field becomes 1. A text
    // without a key goes on unchanged, since it may be a key itself.
    const QString key = mayBeName ? GetEnumKey(entered.toString(), row->paramText) : QString();
    return key.isEmpty() ? entered : key;
}

// A field with an enumeration holds one of its keys; a text field may hold the name of one instead.
bool meansAnItem(const MDRVar& value, const NodeSTab* row)
{
    const QString& list = row->paramText;
    if (!value.hasValue() || GetValueList(list).isEmpty())
        return true;
    // The keys are text, so the value is put into text as well: the integer 3 is looked up as "3".
    const QString text = value.isBytes() || value.isReal() ? MDRVar2QVar_S(value) : QString::number(value.toInteger());
    return IsEnumKey(text, list) || (value.isBytes() && !GetEnumKey(text, list).isEmpty());
}

} // namespace

QByteArray fieldNameOf(const NodeSTab* row)
{
    return bytesOf(descriptionOf(row), "nameLat");
}

QByteArray fieldTypeOf(const NodeSTab* row)
{
    return bytesOf(descriptionOf(row), "FieldsTypeKey");
}

bool isCalculationField(const QByteArray& name)
{
    return name == "CalcAfter" || name == "CalcBefore" || name == "CalcRead";
}

TreeModelArchProp::TreeModelArchProp(Subject subject, EditedTable table, CModelTable* fields,
                                     const CModelTable* calculations)
    : RecordEditModel(table),
      m_subject(subject),
      fieldsTable(fields),
      calcTable(calculations)
{}

Qt::ItemFlags TreeModelArchProp::flags(const QModelIndex& index) const
{
    if (index.column() != ValueColumn)
        return NodeModel::flags(index);
    const NodeSTab* row = nodeFromIndex(index);
    if (row->nodeKind == DepthGroupRow)
        return Qt::NoItemFlags;
    return NodeModel::flags(index).setFlag(Qt::ItemIsEditable, isEditable(row));
}

QVariant TreeModelArchProp::data(const QModelIndex& index, int role) const
{
    const NodeSTab* row = nodeFromIndex(index);
    const bool isValue = index.column() == ValueColumn;
    // An invalid index is given a role that no case handles, so the node is not read for it.
    switch (index.isValid() ? role : -1) {
    case Qt::DisplayRole:
    case Qt::EditRole: return isValue ? valueText(row) : caption(row);
    case Qt::ToolTipRole: return toolTip(row);
    case Qt::BackgroundRole: return row->nodeKind == DepthGroupRow ? QBrush(QColor(235, 235, 235)) : QVariant();
    case Qt::ForegroundRole: return isValue && !isEditable(row) ? QBrush(QColor(200, 200, 200)) : QVariant();
    case Qt::UserRole: return !isValue && descriptionOf(row) ? QVariant::fromValue(row->nodeData) : QVariant();
    default: return {};
    }
}

bool TreeModelArchProp::setData(const QModelIndex& index, const QVariant& value, int /*role*/)
{
    // An invalid value counts as handled, and nothing is written.
    if (!value.isValid())
        return true;
    if (!flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    return nodeFromIndex(index)->nodeKind == PeriodRow ? setPeriod(value.toString()) : setFieldOf(index, value);
}

QVariant TreeModelArchProp::headerData(int section, Qt::Orientation orientation, int role) const
{
    return columnTitle({tr("Поля"), tr("Значения")}, section, orientation, role);
}

void TreeModelArchProp::setRootNode_2(MDRData* stored)
{
    Clear(); // first, so that no view reads the old rows with the new record
    record = stored;
    if (record)
        setRootNode(InitTreeFollow());
    // Comes after the root is set, because the minutes are inserted under the index of a period
    // row that must already be in the tree. With no record there is no such row, and nothing
    // happens.
    AddMyCicRow();
}

void TreeModelArchProp::refresh()
{
    // The rows are brought in step before the values are refreshed.
    AddMyCicRow();
    refreshAll();
}

bool TreeModelArchProp::isObsolete(const QModelIndex& row) const
{
    // Can be true after the period has changed and before refresh has removed the minutes row.
    return fieldNameOf(nodeFromIndex(row)) == "cycleMin" && !Cicle1::GetActualCicle(values()).isMinutes();
}

NodeSTab* TreeModelArchProp::InitTreeFollow()
{
    auto* root = new NodeSTab(nullptr, nullptr, RootRow);
    for (const MDRField& field : record->type->fields) {
        // The period row stands for these fields, and AddMyCicRow adds the one for the minutes
        // when it is needed.
        if (field.name.find("cycle") != std::string::npos)
            continue;
        MDRData* description = describe(field.name.c_str());
        if (!description) { // the sheet ends here, and names the field that stopped it
            // The node takes a pointer that is not const, but the field is only read, for its
            // caption. Returning here also leaves out the period row and the depth heading.
            new NodeSTab(root, const_cast<MDRField*>(&field), BareFieldRow);
            return root;
        }
        newFieldRow(root, description);
    }
    // The model's own address serves as this row's data. It belongs to no record, and AddMyCicRow
    // finds the row by it.
    if (m_subject == ArchiveSheet)
        new NodeSTab(root, this, PeriodRow);
    // Runs last, since it picks its rows out of those already under the root.
    gatherDepthRows(root);
    return root;
}

NodeSTab* TreeModelArchProp::newFieldRow(NodeSTab* parent, MDRData* description) const
{
    auto* row = new NodeSTab(parent, description, FieldRow);
    SetPropsField2Node(fieldsTable, description, row);
    return row;
}

void TreeModelArchProp::gatherDepthRows(NodeSTab* root) const
{
    NodeSTab* group = nullptr;
    for (const DepthField& depth : DepthList) {
        // The pointer takes over the old row and destroys it at the end of the pass, which relies
        // on a node leaving its parent's list when it is destroyed. The new row under the heading
        // is made from the same description before that.
        const std::unique_ptr<NodeSTab> row(findFieldRow(root, depth.nameLat));
        // The heading is created with the first depth field found, so a record that has none gets
        // no empty heading.
        if (row && !group)
            group = new NodeSTab(root, nullptr, DepthGroupRow);
        if (row && depth.isShown)
            newFieldRow(group, row->record());
    }
}

// The number of minutes has a row under the period only while it is the period.
void TreeModelArchProp::AddMyCicRow()
{
    const QModelIndex period = indexOfData(this);
    MDRData* minutes = describe("cycleMin");
    // The period row is missing in a group's sheet, in an empty one and in one that ended early at
    // an undescribed field.
    if (!period.isValid() || !minutes)
        return;
    // May run any number of times: the minutes are inserted only while the period row has no
    // child, so a repeated refresh adds no second row.
    if (!Cicle1::GetActualCicle(values()).isMinutes())
        Delete(indexOfData(minutes));
    else if (!hasChildren(period))
        insertNode(period, 0, newFieldRow(nullptr, minutes));
}

MDRData* TreeModelArchProp::describe(const char* fieldName) const
{
    const QString tableKey = m_subject == ArchiveSheet ? "$Tbl_Archives" : "$Tbl_MeasurementArchGroup";
    // The table is part of the search, so a field name that archives and groups share finds the
    // description for this sheet's subject.
    return findRecord(fieldsTable->array, FieldsByTableAndName, {tableKey, QByteArray(fieldName)});
}

QVariant TreeModelArchProp::caption(const NodeSTab* row) const
{
    switch (row->nodeKind) {
    case PeriodRow: return tr("Периодичность");
    case DepthGroupRow: return tr("Глубина хранения");
    case BareFieldRow: return QString::fromStdString(static_cast<const MDRField*>(row->nodeData)->name);
    default: return variantOf(row->record(), "nameLoc");
    }
}

QVariant TreeModelArchProp::valueText(const NodeSTab* row) const
{
    if (row->nodeKind == PeriodRow)
        return Cicle1::GetActualCicle(values()).label();
    const QByteArray name = fieldNameOf(row);
    if (name.isEmpty())
        return {};
    const QString text = MDRVar2QVar_S(valueOf(values(), name));
    if (isCalculationField(name)) {
        // The field holds the calculation's key, and the cell shows its two names joined by a
        // comma. A key that is not in the table leaves the cell empty.
        const MDRData* calculation = findByKey(calcTable->array, text);
        return calculation ? textOf(calculation, "fname") + ',' + textOf(calculation, "nameLoc") : QVariant();
    }
    // A key in the enumeration is shown by its name; any other value appears as it is stored.
    const QString named = GetEnumValue(text, row->paramText);
    return named.isEmpty() ? text : named;
}

bool TreeModelArchProp::setPeriod(const QString& label)
{
    const int period = Cicle1::getIndexByName(label);
    if (period == Cicle1::noPeriod)
        return refuse(tr("Периодичности \"%1\" нет в списке.").arg(label));
    // Choosing the present period again makes no pending copy and sends no signal.
    if (period != Cicle1::GetActualCicle(values()).chosenRow) {
        Cicle1::CorrectCicle(m_table.copyToEdit(record), period);
        // Refreshed before the signal, so that its receivers find the minutes row already added or
        // removed.
        refresh();
        emit edited();
    }
    return true;
}

bool TreeModelArchProp::setFieldOf(const QModelIndex& index, const QVariant& entered)
{
    const QByteArray name = fieldNameOf(nodeFromIndex(index));
    const MDRField* field = FieldRef(name).in(record);
    // A name becomes its key before the check against the field's type, since the key is what will
    // be written.
    const QVariant stored = storedForm(entered, nodeFromIndex(index), field);
    const EnteredValue value(field, stored);
    if (!value.refusal().isEmpty())
        return refuse(value.refusal());
    // An empty entry passes, so a calculation can be removed; anything else must be the key of a
    // known one.
    if (isCalculationField(name) && !entered.toString().isEmpty() && !findByKey(calcTable->array, entered.toString()))
        return refuse(tr("Расчет выбирается из списка."));
    // Tested before the enumeration, so that leaving an editor unchanged brings no message even if
    // the old value is not in the list.
    if (CompareMDRVar(value.value(), valueOf(values(), name)) == 0)
        return true;
    if (!meansAnItem(value.value(), nodeFromIndex(index)))
        return refuse(tr("Значения \"%1\" нет в списке.").arg(entered.toString()));
    // The write may run later, after a question to the user, so it holds copies and the record's
    // key instead of the index or a pointer to the record.
    return writeIfValid(name, value.value(), [this, key = keyOf(record), name, stored] { store(key, name, stored); });
}

bool TreeModelArchProp::writeIfValid(const QByteArray& fieldName, const MDRVar& value,
                                     const std::function<void()>& write)
{
    QString message;
    const Verdict verdict = ValidData(fieldName, value, values(), message);
    // An accepted value is written at once, and a message that comes with it is still shown. One
    // to be confirmed is not written here: the receiver of the signal gets the write and may run
    // it.
    if (verdict == Verdict::Accepted)
        write();
    if (verdict == Verdict::ToBeConfirmed)
        emit confirmationWanted(message, write);
    else if (!message.isEmpty())
        emit SigMess(message);
    // True also while a confirmation is pending, so it does not mean that the value has been
    // written.
    return verdict != Verdict::Refused;
}

// By key: while the user was being asked, the record may have gone, or the sheet turned to another.
void TreeModelArchProp::store(const QString& key, const QByteArray& fieldName, const QVariant& value)
{
    MDRData* target = findByKey(m_table.stored, key);
    if (!target || !m_table.edit(target, fieldName, value))
        return;
    // The edit may have changed which rows belong here: with no flag set, a 0 written to
    // "cycleMin" leaves no period, and the minutes row goes.
    refresh();
    emit edited();
    emit fieldEdited(fieldName);
}
