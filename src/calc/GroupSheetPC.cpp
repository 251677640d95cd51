/*
 * Shows one calculation group as rows of caption and value, and turns edits into changes of the
 * group's pending copy. The rows come from the field descriptions read by InitTree2, the values
 * from the group record, and the Latin field name joins the two. valueKind decides how a value is
 * painted, edited and parsed, in the model and the delegate alike. An edit runs through setData,
 * parse and store; one that is turned down ends in the signal refused.
 */
#include "GroupSheetPC.h"

#include "ChangeSets.h"
#include "CommonFunctions.h"
#include "ModelsPC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The cast is unchecked: the index must be valid, and the delegate must sit on a view that shows a
// TreeModelCalcPropPC directly, without a proxy model between.
const TreeModelCalcPropPC* sheetOf(const QModelIndex& index)
{
    return static_cast<const TreeModelCalcPropPC*>(index.model());
}

QComboBox* newServerGroupEditor(QWidget* parent, const QStringList& names)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->addItems(names);
    return combo;
}

} // namespace

NodeSTab* InitTree2(const CModelTable* fields)
{
    auto* root = new NodeSTab(nullptr, nullptr, CalcRootNode);
    for (MDRData* description : recordsWith(fields->array, CalcFieldsByTable, {"$Tbl_CalcGroup"}))
        new NodeSTab(root, description, CalcFieldNode);
    return root;
}

TreeModelCalcPropPC::TreeModelCalcPropPC(MDRData* group, CModelTable* groups, CMDArray* groupChanges,
                                         const QStringList& serverGroups)
    : groupRecord(group),
      groupTable(groups),
      calcGroupChanges(groupChanges)
{
    // An entry is split at its first "=", so "2=A=B" gives the number 2 and the name "A=B". Both
    // lists grow together, because a position found in one is used in the other.
    for (const QString& entry : serverGroups) {
        srvGroupNumbers.append(entry.section('=', 0, 0).toInt());
        srvGroupNames.append(entry.section('=', 1));
    }
}

QVariant TreeModelCalcPropPC::headerData(int section, Qt::Orientation orientation, int role) const
{
    return columnTitle({tr("Циклические расчеты комплекса")}, section, orientation, role);
}

Qt::ItemFlags TreeModelCalcPropPC::flags(const QModelIndex& index) const
{
    if (index.column() != ValueColumn)
        return NodeModel::flags(index);
    // Without flags the key can be neither selected nor edited, and setData turns it down through
    // the same test.
    return fieldName(index) == "KeyLink" ? Qt::NoItemFlags : NodeModel::flags(index) | Qt::ItemIsEditable;
}

QVariant TreeModelCalcPropPC::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const NodeSTab* node = nodeFromIndex(index);
    const bool isCaption = index.column() == CaptionColumn;
    switch (role) {
    case Qt::DisplayRole:
    // EditRole gives the same value as DisplayRole, so an editor that asks for it gets the name of
    // a server group and not its number; parse turns the name back into the number.
    case Qt::EditRole: return isCaption ? textOf(node->record(), "nameLoc") : shownValue(index);
    case Qt::ToolTipRole: return isCaption ? variantOf(node->record(), "nameLat") : QVariant();
    case Qt::SizeHintRole: return calcRowSize;
    case Qt::UserRole: return isCaption ? QVariant::fromValue(node->nodeData) : QVariant();
    default: return {};
    }
}

bool TreeModelCalcPropPC::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    const ValueKind kind = valueKind(index);
    if (kind == BooleanValue || kind == OtherValue)
        return role == Qt::CheckStateRole && store(index, value.toInt() != Qt::Unchecked);
    // parse has already reported a refusal, so an empty result just ends the edit.
    const auto parsed = parse(kind, value);
    return parsed && store(index, *parsed);
}

TreeModelCalcPropPC::ValueKind TreeModelCalcPropPC::valueKind(const QModelIndex& index) const
{
    static const QHash<QByteArray, ValueKind> kinds{
        {"$FieldsTypeINTEGER", IntegerValue}, {"$FieldsTypeCHAR", TextValue}, {"$FieldsTypeBOOLEAN", BooleanValue}};
    if (index.column() != ValueColumn)
        return OtherValue;
    // Tested before the type, because srvGroup is shown by name and chosen from a list, whatever
    // type its description gives.
    if (fieldName(index) == "srvGroup")
        return ServerGroupValue;
    return kinds.value(bytesOf(nodeFromIndex(index)->record(), "FieldsTypeKey"), OtherValue);
}

QByteArray TreeModelCalcPropPC::fieldName(const QModelIndex& index) const
{
    return bytesOf(nodeFromIndex(index)->record(), "nameLat");
}

QVariant TreeModelCalcPropPC::shownValue(const QModelIndex& index) const
{
    const QVariant value = MDRVar2QVar(valueOf(pendingOrStored(*calcGroupChanges, groupRecord), fieldName(index)));
    if (valueKind(index) != ServerGroupValue)
        return value;
    // An invalid value would convert to 0 and show the name of group 0, hence the test of the
    // type. With the numbers 1 and 2 in the list, a stored 2 is found at position 1 and shows that
    // name, while a stored 7 gives -1 and an empty cell.
    const int entry = value.type() == QVariant::Int ? srvGroupNumbers.indexOf(value.toInt()) : -1;
    return entry < 0 ? QVariant() : srvGroupNames[entry];
}

std::optional<QVariant> TreeModelCalcPropPC::parse(ValueKind kind, const QVariant& value)
{
    const QString text = value.toString();
    if (kind == TextValue)
        return isServerText(text) ? std::optional<QVariant>(text) : refuse(unstorableTextMessage());
    // Clearing a number or a server group stores 0. A text field has returned above, where the
    // invalid value became an empty text.
    if (!value.isValid())
        return 0;
    if (kind == ServerGroupValue) {
        if (const int entry = srvGroupNames.indexOf(text); entry >= 0)
            return srvGroupNumbers[entry];
        return refuse(tr("Группы серверов \"%1\" нет в списке.").arg(text));
    }
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber ? std::optional<QVariant>(number) : refuse(notANumberMessage(text));
}

QString TreeModelCalcPropPC::notANumberMessage(const QString& text)
{
    return tr("\"%1\" не является допустимым целым числом.").arg(text);
}

// Returns nullopt so that parse can report and give up in one expression; store uses it for the
// signal alone.
std::nullopt_t TreeModelCalcPropPC::refuse(const QString& reason)
{
    emit refused(reason);
    return std::nullopt;
}

bool TreeModelCalcPropPC::store(const QModelIndex& index, const QVariant& value)
{
    const QByteArray field = fieldName(index);
    const MDRField* target = FieldRef(field).in(groupRecord);
    if (!target) {
        refuse(tr("В таблице групп расчетов нет поля \"%1\". Значение не сохранено.").arg(QString(field)));
        return false;
    }
    // A number typed for a group is a time in seconds, whatever the field's description says; the server group is
    // taken from the server's own list.
    if (target->type < MDR_TEXT && valueKind(index) != ServerGroupValue && value.toDouble() < 0) {
        refuse(tr("\"%1\": значение не может быть отрицательным.").arg(value.toString()));
        return false;
    }
    // An unchanged value ends here as a success: no pending copy is made and edited is not
    // emitted, so a group does not count as changed merely because an editor was opened and
    // closed.
    if (variantOf(pendingOrStored(*calcGroupChanges, groupRecord), field) == value)
        return true;
    // The field's description may name another type than the field has.
    if (!setPendingField(groupTable->array, groupRecord, *calcGroupChanges, field, value)) {
        refuse(target->type < MDR_TEXT ? notANumberMessage(value.toString()) : unstorableTextMessage());
        return false;
    }
    emit dataChanged(index, index);
    emit edited();
    return true;
}

void PropDelegate4GrCalc::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    switch (sheetOf(index)->valueKind(index)) {
    case TreeModelCalcPropPC::BooleanValue: return paintCheckBox(painter, option, index, isChecked(index));
    case TreeModelCalcPropPC::ServerGroupValue: return paintDropDown(painter, option, index);
    default: return SheetDelegate::paint(painter, option, index);
    }
}

QWidget* PropDelegate4GrCalc::makeEditor(QWidget* parent, const QModelIndex& index) const
{
    switch (sheetOf(index)->valueKind(index)) {
    case TreeModelCalcPropPC::IntegerValue:
    case TreeModelCalcPropPC::TextValue: return new QLineEdit(parent);
    case TreeModelCalcPropPC::BooleanValue: return new QCheckBox(parent);
    case TreeModelCalcPropPC::ServerGroupValue: return newServerGroupEditor(parent, sheetOf(index)->serverGroupNames());
    default: return nullptr;
    }
}

bool PropDelegate4GrCalc::isCheckBox(const QModelIndex& index) const
{
    return sheetOf(index)->valueKind(index) == TreeModelCalcPropPC::BooleanValue;
}
