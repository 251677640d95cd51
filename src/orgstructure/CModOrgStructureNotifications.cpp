// Following the server: each notification changes one record, and that record's row.

#include "CModOrgStructure.h"
#include "ui_FrmOrgStructure.h"

void CModOrgStructure::MessageOn()
{
    if (!treeModel)
        return MessageGet();
    // Taken before MessageGet, which can change the records, the tree and currentItem itself.
    const OrgItemId shownItem = currentItem;
    const OrgPassport shownPassport = currentPassport();
    const OrgContacts shownContacts(tables, currentItem.key);
    MessageGet();
    // A sheet that nothing has touched is left alone, since the user may be typing in it.
    if (currentItem != shownItem)
        loadPassport();
    else if (!(currentPassport() == shownPassport))
        reloadPassport();
    if (currentItem != shownItem || !(OrgContacts(tables, currentItem.key) == shownContacts))
        loadDataPassport();
    selectFirstRowIfNone();
    menusAreStale = true;
}

bool CModOrgStructure::MessageData(MDXCliParam* message)
{
    const TEventNciParse event(message);
    // The tables take the change first, because followRecord reads the record back from them.
    if (!treeModel || !tables.apply(event))
        return true;
    if (const OrgItemType kind = OrgTables::kindOf(event); kind != OrgItemType::None)
        followRecord(kind, event.key());
    return true;
}

// Whatever happened to the record, its row ends up as loading would make it.
void CModOrgStructure::followRecord(OrgItemType kind, const QString& key)
{
    // The record's present state decides, not the sort of event. An insertion that is announced
    // twice therefore finds its row the second time and only rewrites it.
    const MDRData* record = tables.find(kind, key);
    const QModelIndex row = treeModel->rowOf({kind, key});
    const std::optional<OrgTreeLoader::Place> place = treeLoader->placeOf(kind, record);
    if (place && row.isValid()) {
        rewriteRow(row, record);
        moveTreeRow(row, *place);
    } else if (place) {
        treeLoader->insertRow(kind, record, *place);
    } else if (row.isValid()) {
        // The edit ends first. Were it still pending, the change of selection in removeTreeRow
        // would queue a save for a row that is gone by then.
        dropEditWithin(row);
        removeTreeRow(row);
    }
}

void CModOrgStructure::rewriteRow(const QModelIndex& row, const MDRData* record)
{
    const OrgItemType kind = treeModel->kindOf(row);
    QVector<QVariant> values = orgRowValues(kind, record);
    // If the user has typed a name and the notification brings another type, the row keeps the
    // typed name and takes the new type. A cancel calls this after endEditing, so then the stored
    // values all come back.
    if (hasUnsavedEdits() && row == currentRow()) {
        for (const int column : qAsConst(editedColumns))
            values[column] = treeModel->value(row, column);
        beginEditing(kind, false); // a new item whose save seemed to fail has been stored after all
    }
    treeModel->setItemValues(row, values);
    // createInFolder looks for the folders below the department, so one that has none yet gets
    // them here.
    if (kind == OrgItemType::Department && !treeModel->hasChildren(row))
        treeLoader->addFolders(row);
}

void CModOrgStructure::moveTreeRow(const QModelIndex& row, const OrgTreeLoader::Place& place)
{
    // A plain index keeps the old position, while the view's current index follows the move; a
    // difference between them shows that the selected row has shifted.
    const QModelIndex selectedBefore = ui->tvTree->currentIndex();
    const bool carriesSelection = isWithinRow(selectedBefore, row);
    // Has to be read before the move, while row still tells the old parent.
    const bool changesParent = row.parent() != place.parent;
    treeLoader->moveRow(row, place);
    if (carriesSelection && (changesParent || ui->tvTree->currentIndex() != selectedBefore))
        ui->tvTree->scrollTo(ui->tvTree->currentIndex());
}

void CModOrgStructure::dropEditWithin(const QModelIndex& row)
{
    if (!hasUnsavedEdits() || !isWithinRow(currentRow(), row))
        return;
    endEditing();
    showNotice(tr("Редактируемый объект удален из структуры на другом рабочем месте. Изменения не сохранены."));
}

void CModOrgStructure::removeTreeRow(const QModelIndex& row)
{
    // The successor is chosen before the removal, or the view would pick a current row by itself.
    if (isWithinRow(ui->tvTree->currentIndex(), row))
        ui->tvTree->setCurrentIndex(treeModel->successorOf(row));
    treeModel->removeRow(row.row(), row.parent());
}
