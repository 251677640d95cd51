// Ordering folders, and moving items by drag and drop. The rows move when the server's notification comes back.

#include "CModCfgZones.h"

#include "ChangeSets.h"

// The tree stands still under a pending edit, so that is saved first; the tables know the order even then.
void CModCfgZones::moveFolder(FolderMove move)
{
    if (!savePendingItem())
        return;
    const QVector<ZoneRow> siblings = tables.foldersIn(tables.storedRow(ZoneItemType::Folder, currentKey).owner());
    QVector<int> orders;
    int from = -1;
    for (const ZoneRow& folder : siblings) {
        if (folder.key() == currentKey)
            from = orders.size();
        orders.append(folder[ZoneRow::Order].toInt());
    }
    const QVector<FolderOrderChange> newOrders = folderOrderChanges(orders, from, move);
    const auto write = [&](CMDArray& changes) {
        for (const auto& [place, order] : newOrders)
            setField(addChange(changes, siblings[place].key(), ChangeUpdate), "order_", order);
    };
    if (!newOrders.isEmpty() && sendToServer(ZoneItemType::Folder, write))
        focusKey = currentKey;
}

// The tree stands still during a drag too, so the tables have the last word here, and give the record that is sent.
bool CModCfgZones::allowsDrop(const ZoneRow& item, const QString& targetKey) const
{
    return !hasUnsavedEdits() && tables.allowsMove(item.type(), item.key(), targetKey);
}

void CModCfgZones::on_tree_dragdrop(const QModelIndex& destindex, const QStringList& srcList)
{
    const QModelIndex source = treeModel->findIndexByKey(srcList.value(0));
    ZoneRow item = tables.storedRow(treeModel->typeOf(source), treeModel->getItemKeyLink(source));
    item.setOwner(treeModel->getItemKeyLink(destindex));
    if (!sendToServer(item.type(), [&](CMDArray& changes) { loadItemToTable(item, changes, ChangeUpdate); }))
        return;
    focusKey = item.key();
    expandKey = treeModel->getItemKeyLink(source.parent());
}
