// Ordering folders, and moving items by drag and drop. The rows move when the server's notification comes back.
// A pending edit goes with the move, in its block, since the user has already aimed at a row.

#include "CModCfgZones.h"

#include "ChangeSets.h"

// The tables know the order once the queued notifications are in; those of a move just before are often still
// queued. The pending edit is the moved folder's, whose record then takes its new number.
void CModCfgZones::moveFolder(FolderMove move)
{
    MessageGet();
    if (pendingItemIsLost())
        return dropLostItem();
    // A folder whose parent has gone leaves the tree with it, and so does its place among its siblings.
    const QVariant owner = tables.storedRow(ZoneItemType::Folder, currentItem.key).owner();
    if (!tables.contains(ZoneItemType::Folder, currentItem.key) || tables.isCutOff(owner.toString()))
        return showError(ZoneTables::goneUnsavedMessage(ZoneItemType::Folder));
    const QVector<ZoneRow> siblings = tables.foldersIn(owner);
    QVector<int> orders;
    int from = -1;
    for (const ZoneRow& folder : siblings) {
        if (folder.id() == currentItem)
            from = orders.size();
        orders.append(folder[ZoneRow::Order].toInt());
    }
    const QVector<FolderOrderChange> newOrders = folderOrderChanges(orders, from, move);
    std::optional<ZoneRow> pending;
    if (hasUnsavedEdits()) {
        pending = pendingRow();
        if (!isStorable(*pending))
            return;
    }
    const auto movesPending = [&](const FolderOrderChange& change) {
        return pending && siblings[change.place].id() == pending->id();
    };
    std::vector<Write> writes;
    if (pending && std::none_of(newOrders.begin(), newOrders.end(), movesPending))
        writes.push_back(writeOf(*pending, pendingFlag()));
    // The folders in the order of the changes, the pending one with its whole record.
    const auto writeOrders = [&](CMDArray& changes) {
        for (const FolderOrderChange& change : newOrders) {
            if (!movesPending(change)) {
                setField(addChange(changes, siblings[change.place].key(), ChangeUpdate), "order_", change.order);
                continue;
            }
            ZoneRow moved = *pending;
            moved[ZoneRow::Order] = change.order;
            loadItemToTable(moved, changes, pendingFlag());
        }
    };
    if (!newOrders.isEmpty())
        writes.push_back({ZoneItemType::Folder, writeOrders});
    if (writes.empty() || !sendToServer(writes))
        return;
    if (pending)
        endEdit();
    focusItem = currentItem;
}

// The tree stands still during a drag, so the tables have the last word here. A drop that would make a duplicate
// gets through, so that the window can tell the user why it refuses it; so does the drop of an item whose pending
// edit is a new name, and a drop of or onto an item that the tree still shows but that has been deleted.
bool CModCfgZones::allowsDrop(const ZoneRow& item, const QString& targetKey) const
{
    QString error;
    return tables.allowsMove(item.type(), item.key(), targetKey, &error) || !error.isEmpty() ||
           !tables.goneInMove(item.type(), item.key(), targetKey).isEmpty();
}

// The record sent is the stored one as the queued notifications leave it, such as those of a save just before, with
// the pending edit if it is the item's, and the move is checked once more against it. A pending edit of another item
// goes in the same block. The notifications leave the tree alone: its rows stand for their items.
void CModCfgZones::on_tree_dragdrop(const QModelIndex& target, const QModelIndex& source)
{
    const ZoneItemId dragged = treeModel->idOf(source), formerParent = treeModel->idOf(source.parent());
    const QString targetKey = treeModel->getItemKeyLink(target);
    MessageGet();
    if (pendingItemIsLost())
        return dropLostItem();
    if (const QString gone = tables.goneInMove(dragged.type, dragged.key, targetKey); !gone.isEmpty())
        return showError(gone);
    if (holderIsGone(target))
        return showError(ZoneTables::goneUnsavedMessage(ZoneItemType::Folder));
    QString error;
    const bool allowed = tables.allowsMove(dragged.type, dragged.key, targetKey, &error);
    if (!allowed && error.isEmpty())
        return;
    const bool carriesEdit = hasUnsavedEdits() && dragged == editItem;
    if (!allowed && !carriesEdit)
        return showError(error);
    std::vector<Write> writes;
    if (hasUnsavedEdits() && !carriesEdit) {
        const ZoneRow pending = pendingRow();
        if (!isStorable(pending))
            return;
        writes.push_back(writeOf(pending, pendingFlag()));
    }
    ZoneRow item = carriesEdit ? pendingRow() : tables.storedRow(dragged.type, dragged.key);
    item.setOwner(targetKey);
    if (carriesEdit && !isStorable(item))
        return;
    writes.push_back(writeOf(item, ChangeUpdate));
    if (!sendToServer(writes))
        return;
    if (hasUnsavedEdits())
        endEdit();
    focusItem = dragged;
    expandItem = formerParent;
}
