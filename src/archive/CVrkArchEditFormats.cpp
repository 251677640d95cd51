// The value formats tab.

#include "CVrkArchEdit.h"
#include "LongTexts.h"

#include <QMessageBox>

void CVrkArchEdit::FillValues(const MDRData* group)
{
    valueModel->InitTreeValues(group);
    setTrHeadSize(ColumnWidths::Formats);
}

const MDRData* CVrkArchEdit::currentFormat() const
{
    const QModelIndex row = treeView_Fmt->currentIndex().siblingAtColumn(ModelFmtValues::ValueColumn);
    return static_cast<const MDRData*>(row.data(Qt::UserRole).value<void*>());
}

void CVrkArchEdit::OnAddValueB()
{
    finishEditing();
    MessageGet(); // the group may be gone
    const QString groupKey = valueModel ? valueModel->GetMainRecKey() : QString();
    if (!groupKey.isEmpty() &&
        sendInsertion(valueChanges, GenGuid32(), {{"MeasurementArchGroupKey", groupKey}, {"color", 0}}))
        statusbar->showMessage("OnAddValueB");
}

void CVrkArchEdit::OnDelValueB()
{
    const QPersistentModelIndex row = treeView_Fmt->currentIndex().siblingAtColumn(ModelFmtValues::ValueColumn);
    finishEditing();
    if (!row.isValid())
        return;
    const QString key = keyOf(valueModel->nodeFromIndex(valueProxy->mapToSource(row))->record());
    const auto answer = QMessageBox::question(this, tr("Предупреждение"),
                                              tr("Удаление записи с archValue = ") + quotedName(row.data().toString()),
                                              QMessageBox::Ok | QMessageBox::Cancel);
    MessageGet(); // the format may be gone, and the pending edits sent with it must be current
    if (answer == QMessageBox::Ok && findByKey(valuesTable->array, key))
        deleteFormat(key);
}

// With the pending edits of the other formats. A failure leaves them pending, and the format where it was.
void CVrkArchEdit::deleteFormat(const QString& key)
{
    if (sendDeletions(valueChanges, {key}))
        statusbar->showMessage("OnDelValueB");
}
