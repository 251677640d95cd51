/*
 * Chooses how each row of the property sheet is painted and edited, from the node's kind, the
 * field's name and type, and its enumeration. A boolean without an enumeration is a check box, and
 * one with an enumeration a drop-down list. makeEditor creates the widget, and fillEditor and
 * storeEditor deal with the two kinds that the base class cannot treat like the rest: the line
 * edit with a button, and the list of a boolean.
 */
#include "PropDelegateAA.h"

#include "ChoiceFun.h"
#include "Periods.h"
#include "TreeModelArchProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace {

constexpr QSize memoEditorSize{200, 180};

// The "pnum" of the calculations that can run around a write, and on a read.
constexpr int writeCalculations = 5;
constexpr int readCalculations = 2;

const NodeSTab* rowOf(const QModelIndex& index)
{
    // The index must come straight from a NodeModel; an index of a proxy model would make this
    // cast wrong.
    return static_cast<const NodeModel*>(index.model())->nodeFromIndex(index);
}

bool isBoolean(const NodeSTab* row)
{
    return fieldTypeOf(row) == "$FieldsTypeBOOLEAN";
}

QStringList enumerationValues(const NodeSTab* row)
{
    QStringList values = GetValueList(row->paramText).split(';');
    // What follows the last semicolon is dropped: "a; b;" splits into three parts and gives "a"
    // and "b". An empty list gives no values at all, for which makeEditor falls back to a line
    // edit.
    values.removeLast();
    for (QString& value : values)
        value = value.trimmed();
    return values;
}

QComboBox* newComboBox(QWidget* parent, const QStringList& items, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable);
    combo->addItems(items);
    return combo;
}

QWidget* newEditorByType(QWidget* parent, const NodeSTab* row)
{
    if (isBoolean(row))
        return new QCheckBox(parent);
    if (fieldTypeOf(row) != "$FieldsTypeMEMO")
        return new QLineEdit(parent);
    auto* memo = new QTextEdit(parent);
    memo->setAcceptRichText(false);
    return memo;
}

} // namespace

void PropDelegateAA::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const NodeSTab* row = rowOf(index);
    // Headings come first, as they are painted alike in both columns. A value cell whose row has
    // no field type matches none of the tests and stays unpainted.
    if (row->nodeKind == TreeModelArchProp::PeriodRow || row->nodeKind == TreeModelArchProp::DepthGroupRow)
        paintHeading(painter, option, index);
    else if (index.column() == TreeModelArchProp::CaptionColumn)
        QStyledItemDelegate::paint(painter, option, index);
    else if (isCheckBox(index))
        paintCheckBox(painter, option, index, isChecked(index));
    else if (row->IsEnums())
        paintDropDown(painter, option, index);
    else if (!fieldTypeOf(row).isEmpty())
        QStyledItemDelegate::paint(painter, option, index);
}

void PropDelegateAA::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    // A memo covers the rows below its cell. It is 200 by 180 in a cell 120 wide, and 350 by 180
    // in one 350 wide.
    if (qobject_cast<QTextEdit*>(editor))
        editor->setGeometry({option.rect.topLeft(), memoEditorSize.expandedTo({option.rect.width(), 0})});
    else
        SheetDelegate::updateEditorGeometry(editor, option, index);
}

QString PropDelegateAA::displayText(const QVariant& value, const QLocale&) const
{
    return value.toString().remove('\r').replace('\n', ' ');
}

QWidget* PropDelegateAA::makeEditor(QWidget* parent, const QModelIndex& index) const
{
    const NodeSTab* row = rowOf(index);
    const QByteArray field = fieldNameOf(row);
    if (row->nodeKind == TreeModelArchProp::PeriodRow)
        return newComboBox(parent, Cicle1::labels(), true);
    // Calculations and the unit are tested before the enumeration and the type, so they get the
    // button whatever their description says.
    if (isCalculationField(field))
        return new LineEditWB(parent, index, LineEditWB::ChooseCalculation,
                              field == "CalcRead" ? readCalculations : writeCalculations);
    if (field == "RemoteUnitKey")
        return new LineEditWB(parent, index, LineEditWB::ChooseUnit);
    if (row->paramText.isEmpty())
        return newEditorByType(parent, row);
    if (const QStringList values = enumerationValues(row); !values.isEmpty())
        return newComboBox(parent, values, false);
    return new QLineEdit(parent);
}

void PropDelegateAA::fillEditor(QWidget* editor, const QModelIndex& index) const
{
    const auto* withButton = qobject_cast<LineEditWB*>(editor);
    // The editor with a button is only a frame around its line edit, so the base class is given
    // the inner widget.
    SheetDelegate::fillEditor(withButton ? withButton->lineEdit : editor, index);
}

void PropDelegateAA::storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* combo = qobject_cast<QComboBox*>(editor);
    // For a boolean the item's position is the value, so the second item stores 1 and not its
    // text.
    if (combo && isBoolean(rowOf(index)))
        model->setData(index, combo->currentIndex(), Qt::EditRole);
    else
        SheetDelegate::storeEditor(editor, model, index);
}

bool PropDelegateAA::isCheckBox(const QModelIndex& index) const
{
    return index.column() == TreeModelArchProp::ValueColumn && isBoolean(rowOf(index)) && !rowOf(index)->IsEnums();
}
