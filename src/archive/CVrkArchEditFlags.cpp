// The flags tab. Its view shows flagModel itself, in bit order, or flagProxy while it is sorted by priority.

#include "CVrkArchEdit.h"
#include "OpenEditor.h"

void CVrkArchEdit::FillFLags(const MDRData* group)
{
    hideUnusedAct->setChecked(false);
    sortPriorityAct->setChecked(false);
    flagModel->InitTreeFlags(group);
    showFlagsThrough(flagModel.get());
    setStatusFlagBut();
}

// An index of flagModel, whichever model the view shows.
QModelIndex CVrkArchEdit::currentFlag() const
{
    const QModelIndex current = treeView_F->currentIndex();
    return current.isValid() && current.model() == flagProxy.get() ? flagProxy->mapToSource(current) : current;
}

void CVrkArchEdit::showFlagsThrough(QAbstractItemModel* model)
{
    showModel(treeView_F, model);
    connect(treeView_F->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CVrkArchEdit::setStatusFlagBut, Qt::UniqueConnection);
    treeView_F->setSortingEnabled(model == flagProxy.get());
    treeView_F->hideColumn(TreeModelArchGroupFlags::PriorityColumn);
    setTrHeadSize(ColumnWidths::Flags);
}

void CVrkArchEdit::refreshFlags()
{
    if (flagModel->hasMovedAway(currentFlag()))
        commitOpenEditor(treeView_F);
    flagModel->ResetData();
    OnHideNotUsed();
    setStatusFlagBut();
}

void CVrkArchEdit::setStatusFlagBut()
{
    const QModelIndex current = treeView_F->currentIndex();
    const bool movable = current.isValid() && sortPriorityAct->isChecked();
    moveUpAct->setEnabled(movable && current.row() > 0);
    moveDownAct->setEnabled(movable && current.row() < TreeModelArchGroupFlags::bitCount - 1);
    clearFlagAct->setEnabled(flagModel->flagAt(currentFlag()));
}

void CVrkArchEdit::OnClickedFlags()
{
    showPriority(currentFlag());
}

void CVrkArchEdit::showPriority(const QModelIndex& flag)
{
    if (const MDRVar priority = flagModel->GetField(flag, "priority"); priority.hasValue())
        statusbar->showMessage(QString("Priority %1").arg(priority.toInteger()));
}

// A bit's first description is stored at once, together with the pending edits of other flags.
bool CVrkArchEdit::onSaveFlagInfo(const QVariantMap& place, const char* field, const QVariant& value)
{
    MessageGet(); // the group may be gone, or the bit described elsewhere
    const QString groupKey = place["MeasurementArchGroupKey"].toString();
    if (!findByKey(groupTable->array, groupKey)) {
        reportLostEdit();
        return false;
    }
    // The bit may have been described since the edit was made, by a quick edit before it or by another workstation.
    if (MDRData* flag = findRecord(flagsTable->array, FlagsByGroupAndBit, {groupKey, place["bitNumber"]})) {
        setPendingField(flagsTable->array, flag, flagChanges, field, value);
        AvailPost();
    } else {
        QVariantMap fields = place;
        fields[field] = value;
        const QString key = GenGuid32();
        if (!sendInsertion(flagChanges, key, fields))
            return false;
        // The row cannot wait for the notification: its next edit would describe the bit a second time.
        addInsertion(flagsTable->array, key, fields);
    }
    refreshFlags();
    return true;
}

void CVrkArchEdit::OnHideNotUsed()
{
    const QAbstractItemModel* shown = treeView_F->model();
    for (int row = 0; shown && row < shown->rowCount(); ++row) {
        const bool isFree = !shown->index(row, TreeModelArchGroupFlags::BitColumn).data(Qt::UserRole).isValid();
        treeView_F->setRowHidden(row, {}, isFree && hideUnusedAct->isChecked());
    }
}

void CVrkArchEdit::OnSortByPriority()
{
    commitOpenEditor(treeView_F);
    const QModelIndex flag = currentFlag().siblingAtColumn(TreeModelArchGroupFlags::BitColumn);
    if (sortPriorityAct->isChecked()) {
        showFlagsThrough(flagProxy.get());
        treeView_F->sortByColumn(TreeModelArchGroupFlags::PriorityColumn, treeView_F->header()->sortIndicatorOrder());
        hideUnusedAct->setChecked(true);
        treeView_F->setCurrentIndex(flagProxy->mapFromSource(flag.isValid() ? flag : flagModel->index(0, 0)));
        statusbar->showMessage("OnSortByPriority");
    } else {
        showFlagsThrough(flagModel.get());
        treeView_F->setCurrentIndex(flag);
    }
    OnHideNotUsed();
    setStatusFlagBut();
}

void CVrkArchEdit::OnMoveByPriorityUp()
{
    treeView_F_PriorChange(-1);
}

void CVrkArchEdit::OnMoveByPriorityDown()
{
    treeView_F_PriorChange(+1);
    statusbar->showMessage("OnMoveByPriorityDown");
}

// Swaps the current bit's priority with that of the next row in the given direction.
void CVrkArchEdit::treeView_F_PriorChange(int step)
{
    finishEditing();
    MessageGet(); // the priorities to swap are those that the server holds
    const QModelIndex moved = currentFlag();
    const QModelIndex other = flagProxy->nextWithOtherPriority(moved, step);
    if (!other.isValid())
        return;
    const int priority = flagModel->priority(moved);
    flagModel->setPriority(moved, flagModel->priority(other));
    flagModel->setPriority(other, priority);
    setStatusFlagBut();
    showPriority(moved);
}

// The bit's record that the user sees, not one that another workstation has put on the bit meanwhile.
void CVrkArchEdit::OnClearFlagDesc()
{
    const QString key = keyOf(flagModel->flagAt(currentFlag()));
    discardOpenEditor(treeView_F);
    if (key.isEmpty() || !isStillStored(flagsTable->array, key) || !sendDeletions(flagChanges, {key}))
        return;
    // As with a new flag, the row does not wait for the notification: it must take no more edits of that record.
    MDRData* flag = findByKey(flagsTable->array, key);
    const QModelIndex bit = flagModel->indexOfData(flag);
    removeFlag(flag);
    if (bit.isValid() && !flagModel->flagAt(bit))
        flagModel->setPriority(bit, 0);
    setStatusFlagBut();
    statusbar->showMessage("OnClearFlagDesc");
}
