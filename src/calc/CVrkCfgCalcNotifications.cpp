// A notification changes only the rows of its record, so that the selection, the open branches and the text
// being typed stay as they are.

#include "CVrkCfgCalc.h"

void CVrkCfgCalc::ReactOnNew(TEventNciParse& event)
{
    takeInRecord(event);
    if (event.key() == addedLinkKey)
        FindCalcAfterWr();
}

void CVrkCfgCalc::ReactOnUpdate(TEventNciParse& event)
{
    takeInRecord(event);
}

void CVrkCfgCalc::ReactOnDelete(TEventNciParse& event)
{
    if (event.nciTableName == "CalcGroup")
        removeRecord(groupTable, calcGroupChanges, event);
    else if (event.nciTableName == "CalcNum")
        removeRecord(calcNumTable, calcNumChanges, event);
}

void CVrkCfgCalc::takeInRecord(const TEventNciParse& event)
{
    const bool isGroup = event.nciTableName == "CalcGroup";
    if (!isGroup && event.nciTableName != "CalcNum")
        return;
    MDRData* record = applyNotified(event, isGroup ? groupTable : calcNumTable);
    if (!record)
        return;
    if (isGroup)
        treeModel->placeGroup(record);
    else
        treeModel->placeLink(record);
    if (isShown(record))
        refreshPage();
}

void CVrkCfgCalc::FindCalcAfterWr()
{
    const QModelIndex row = treeModel->indexOfData(findByKey(calcNumTable->array, std::exchange(addedLinkKey, {})));
    if (!row.isValid())
        return;
    treeView->setCurrentIndex(row);
    treeView->scrollTo(row);
}

void CVrkCfgCalc::removeRecord(CModelTable* table, CMDArray& changes, const TEventNciParse& event)
{
    MDRData* record = findNotified(event, table->array);
    if (!record)
        return;
    const QString key = event.key();
    if (isShown(record)) {
        closeEditorOfDeleted(treeView_2);
        clearPages();
    }
    treeModel->Delete(treeModel->indexOfData(record));
    // The view reports no change of its current row when that goes together with its group.
    if (currentCalcRecord && !treeView->currentIndex().isValid())
        clearPages();
    dropEditOfDeleted(changes, key);
    // A group deleted alone leaves its links on the server, but out of sight: their edits go with the group.
    if (table == groupTable) {
        for (const MDRData* link : linksOfGroup(calcNumTable, key))
            dropEditOfDeleted(calcNumChanges, keyOf(link));
    }
    table->array.RecDel(record);
    AvailPost();
}

bool CVrkCfgCalc::isShown(const MDRData* record) const
{
    return record == (propModel ? propModel->group() : currentCalcRecord);
}
