/*
 * Creates, fills and reads the cell editors of a sheet in which one column holds a colour. Only
 * makeEditor looks at the column; fillEditor and storeEditor go by the type of the editor they
 * get, and hand anything but a colour combo to the base class. A colour picked in the combo is
 * committed at once.
 */
#include "ColourDelegates.h"

#include "ColourTable.h"
#include "ComboMixt.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

QLineEdit* newLineEdit(QWidget* parent)
{
    auto* line = new QLineEdit(parent);
    line->setContextMenuPolicy(Qt::CustomContextMenu);
    // One and a half times the font's pixel size, in whole pixels: 13 gives 19.
    line->setMinimumHeight(parent->fontInfo().pixelSize() * 3 / 2);
    return line;
}

} // namespace

QWidget* ColourColumnDelegate::makeEditor(QWidget* parent, const QModelIndex& index) const
{
    if (index.column() != m_colourColumn)
        return newLineEdit(parent);
    auto* combo = new Ccombomixt(parent);
    // Emitting commitData needs a non-const delegate, but this method is const.
    auto* self = const_cast<ColourColumnDelegate*>(this);
    connect(combo, &Ccombomixt::colourPicked, this, [self, combo] { emit self->commitData(combo); });
    return combo;
}

void ColourColumnDelegate::fillEditor(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<Ccombomixt*>(editor);
    if (!combo)
        return SheetDelegate::fillEditor(editor, index);
    // A cell without a colour starts blank, so that choosing black is a change.
    if (index.data().isValid())
        combo->SetExValue(colourNumberIn(index.data().toString()).toInt());
    else
        SheetDelegate::fillEditor(combo->comboBox, index);
}

void ColourColumnDelegate::storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // When the combo yields no number, the cell keeps its old value.
    const auto* combo = qobject_cast<Ccombomixt*>(editor);
    if (!combo)
        SheetDelegate::storeEditor(editor, model, index);
    else if (const auto number = combo->enteredNumber())
        model->setData(index, *number, Qt::EditRole);
}
