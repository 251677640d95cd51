// Ordering folders, and moving items by drag and drop. The rows move when the server's notification comes back.

#include "CModCfgZones.h"

#include "ChangeSets.h"

// The tree stands still under a pending edit, so that is saved first; the tables know the order even then, once
// the queued notifications are in. Those of a move just before are often still queued.
void CModCfgZones::moveFolder(FolderMove move)
{
    if (!savePendingItem())
        return;
    MessageGet();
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

// The tree stands still during a drag too, so the tables have the last word here. A drop that would make a duplicate
// gets through, so that the window can tell the user why it refuses it.
bool CModCfgZones::allowsDrop(const ZoneRow& item, const QString& targetKey) const
{
    QString error;
    return !hasUnsavedEdits() && (tables.allowsMove(item.type(), item.key(), targetKey, &error) || !error.isEmpty());
}

// The record sent is the stored one as the queued notifications leave it, such as those of a save just before, and
// the move is checked once more against it. The notifications leave the tree alone: its rows stand for their keys.
void CModCfgZones::on_tree_dragdrop(const QModelIndex& destindex, const QStringList& srcList)
{
    const QModelIndex source = treeModel->findIndexByKey(srcList.value(0));
    const ZoneItemType type = treeModel->typeOf(source);
    const QString key = treeModel->getItemKeyLink(source), targetKey = treeModel->getItemKeyLink(destindex);
    MessageGet();
    if (QString error; !tables.allowsMove(type, key, targetKey, &error)) {
        if (!error.isEmpty())
            showError(error);
        return;
    }
    ZoneRow item = tables.storedRow(type, key);
    item.setOwner(targetKey);
    if (!sendToServer(type, [&](CMDArray& changes) { loadItemToTable(item, changes, ChangeUpdate); }))
        return;
    focusKey = key;
    expandKey = treeModel->getItemKeyLink(source.parent());
}
