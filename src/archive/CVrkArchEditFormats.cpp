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

// To the group whose formats the user sees: a group that takes the tab over meanwhile gets nothing.
void CVrkArchEdit::OnAddValueB()
{
    const QString groupKey = valueModel ? valueModel->GetMainRecKey() : QString();
    finishEditing();
    if (!groupKey.isEmpty() && isStillStored(groupTable->array, groupKey) &&
        sendInsertion(valueChanges, GenGuid32(), {{"MeasurementArchGroupKey", groupKey}, {"color", 0}}))
        statusbar->showMessage("OnAddValueB");
}

void CVrkArchEdit::OnDelValueB()
{
    const QPersistentModelIndex row = treeView_Fmt->currentIndex().siblingAtColumn(ModelFmtValues::ValueColumn);
    const QString key = row.isValid() ? keyOf(valueModel->nodeFromIndex(valueProxy->mapToSource(row))->record()) : "";
    finishEditing();
    // Then the pending edits sent with the deletion are current too.
    if (key.isEmpty() || !isStillStored(valuesTable->array, key))
        return;
    const auto answer = QMessageBox::question(this, tr("Предупреждение"),
                                              tr("Удаление записи с archValue = ") + quotedName(row.data().toString()),
                                              QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok && isStillStored(valuesTable->array, key))
        deleteFormat(key);
}

// With the pending edits of the other formats. A failure leaves them pending, and the format where it was.
void CVrkArchEdit::deleteFormat(const QString& key)
{
    if (sendDeletions(valueChanges, {key}))
        statusbar->showMessage("OnDelValueB");
}
