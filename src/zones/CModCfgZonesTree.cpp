// The current row of the zones window, and how its tree follows the server.

#include "CModCfgZones.h"

#include "Notifications.h"
#include "ui_FrmCfgZones.h"

#include <QApplication>
#include <QTimer>

bool CModCfgZones::MessageData(MDXCliParam* message)
{
    using Change = ZoneTables::Change;
    const TEventNciParse event(message);
    const Change change = treeModel ? tables.apply(event) : Change::None;
    treeIsStale |= change != Change::None;
    if ((change == Change::Edited || change == Change::Deleted) && !treeStandsStill())
        notifiedItem = {ZoneTables::notifiedType(event), event.key()};
    return true;
}

void CModCfgZones::MessageOn()
{
    MessageGet();
    dropLostItem();
    catchUpWithTables();
}

bool CModCfgZones::isStored(const QModelIndex& row) const
{
    return row.isValid() && tables.contains(treeModel->typeOf(row), treeModel->getItemKeyLink(row));
}

// Whether a folder or zone that holds the row has gone, so that the row leaves the tree with it at the next rebuild.
// Where the tables have moved a row meanwhile, the rebuild is left to tell.
bool CModCfgZones::holderIsGone(const QModelIndex& row) const
{
    QModelIndex item = row;
    for (QModelIndex holder = row.parent(); holder.isValid(); item = holder, holder = holder.parent()) {
        const ZoneRow held = isStored(item) ? tables.storedRow(treeModel->typeOf(item), treeModel->getItemKeyLink(item))
                                            : treeModel->rowAt(item);
        if (held.owner().toString() != treeModel->getItemKeyLink(holder))
            return false;
        if (!isStored(holder))
            return true;
    }
    return false;
}

void CModCfgZones::on_tvTree_currentChanged(const QModelIndex& current)
{
    const ZoneItemId item = treeModel->idOf(current);
    if (item != editItem && !savePendingItem()) {
        // The view is in the middle of a click or a key press, and would select its row over ours.
        QTimer::singleShot(0, this, &CModCfgZones::returnToPendingItem);
        return;
    }
    if (!focusItem.isEmpty())
        focusItem = item;
    if (item != currentItem)
        showPassport(current);
}

void CModCfgZones::returnToPendingItem()
{
    if (hasUnsavedEdits())
        ui->tvTree->setCurrentIndex(treeModel->rowOf(editItem));
}

// Under an open menu, or during a click or a drag, the user has already aimed at a row: no other may take its place.
// A pending edit holds nothing back, since it lives in its row and is put back after each rebuild.
bool CModCfgZones::treeStandsStill() const
{
    return QApplication::activePopupWidget() || QApplication::mouseButtons() != Qt::NoButton;
}

void CModCfgZones::catchUpWithTables()
{
    if (treeIsStale && !treeStandsStill())
        setFocusedItemAfterChanges();
}

// A row that stays current keeps its sheet, with any open editor, and only the values that changed are put in.
// The view stays where it is, unless the current row went to another parent or this window changed it.
// A pending item stays current, whatever else was changed.
void CModCfgZones::setFocusedItemAfterChanges()
{
    const QModelIndex before = currentRow();
    const ZoneRow shown = treeModel->rowAt(before);
    const ZoneItemId shownParent = treeModel->idOf(before.parent());
    const QVector<ZoneItemId> candidates =
        hasUnsavedEdits()
            ? QVector<ZoneItemId>{editItem, survivorOf(editItem)}
            : QVector<ZoneItemId>{survivorOf(focusItem), survivorOf(notifiedItem), survivorOf(currentItem)};
    const bool isOwnChange = !std::exchange(focusItem, {}).isEmpty();
    notifiedItem = {};

    rebuildTree();
    if (hasUnsavedEdits() && !treeModel->rowOf(editItem).isValid()) {
        showError(lostItemMessage()); // its parent left the tree with an ancestor
        endEdit();
    }
    selectWithoutScrolling(candidates);
    const QModelIndex current = ui->tvTree->currentIndex();
    const ZoneRow now = treeModel->rowAt(current);
    const bool differs = now.values != shown.values;
    if (now.id() != currentItem)
        showPassport(current); // no row became current, so the view did not tell
    else if (differs && now.id() == shown.id())
        refillPassport(now);
    const bool moved = now.id() == shown.id() && treeModel->idOf(current.parent()) != shownParent;
    if ((differs && !hasUnsavedEdits()) || moved || isOwnChange)
        ui->tvTree->scrollTo(current);
    setActionsEnabled();
}

// Rows that the user has touched are loaded anew; otherwise only what the tables changed is redone. The view
// then has no current row and no selection, as after a reset. The pending item's row comes back as the user left it.
void CModCfgZones::rebuildTree()
{
    const QVector<ZoneItemId> expandedItems = treeModel->expandedItems() << std::exchange(expandItem, {});
    {
        const QSignalBlocker blocker(ui->tvTree->selectionModel());
        ui->tvTree->selectionModel()->clear();
    }
    const std::optional<ZoneRow> pending = takePendingRow();
    if (std::exchange(treeIsEdited, false)) {
        tables.loadTree(treeModel);
    } else {
        tables.updateTree(treeModel);
        ui->tvTree->viewport()->update();
    }
    if (pending)
        putBackPendingRow(*pending);
    treeIsStale = false;
    for (const ZoneItemId& item : expandedItems)
        ui->tvTree->expand(treeModel->rowOf(item));
}

// A new row leaves the tree, which is made of stored items only, until it is rebuilt.
std::optional<ZoneRow> CModCfgZones::takePendingRow()
{
    const QModelIndex row = treeModel->rowOf(editItem);
    if (!hasUnsavedEdits() || !row.isValid())
        return std::nullopt;
    const ZoneRow pending = treeModel->rowAt(row);
    if (isCreating())
        treeModel->removeRows(row.row(), 1, row.parent());
    return pending;
}

// A new row goes where it was created: after its parent's folders, or after all its rows. The row of an edited item
// takes what the user changed over what the server holds now.
void CModCfgZones::putBackPendingRow(const ZoneRow& pending)
{
    if (isCreating() && tables.contains(editItem.type, editItem.key))
        adoptStoredItem(pending);
    if (isCreating()) {
        const QModelIndex parent = treeModel->rowOf({pending.ownerType(), pending.owner().toString()});
        if (!parent.isValid() && pending.owner().isValid())
            return;
        const bool isFolder = pending.type() == ZoneItemType::Folder;
        treeModel->insertItem(parent, isFolder ? treeModel->getLastChildFolder(parent) : treeModel->rowCount(parent),
                              pending.values);
        return;
    }
    const QModelIndex row = treeModel->rowOf(editItem);
    if (!row.isValid())
        return;
    ZoneRow merged = treeModel->rowAt(row);
    for (const int column : qAsConst(editedColumns))
        merged[column] = pending[column];
    treeModel->setItemValues(row, merged.values);
}

// Takes the first of the items that has a row, or else the top row.
void CModCfgZones::selectWithoutScrolling(const QVector<ZoneItemId>& candidates)
{
    const auto found = std::find_if(candidates.begin(), candidates.end(), [this](const ZoneItemId& candidate) {
        return treeModel->rowOf(candidate).isValid();
    });
    ui->tvTree->setAutoScroll(false);
    ui->tvTree->setCurrentIndex(found != candidates.end() ? treeModel->rowOf(*found) : treeModel->index(0, 0));
    ui->tvTree->setAutoScroll(true);
}

// The item itself, unless the tree still shows an item that has been deleted.
ZoneItemId CModCfgZones::survivorOf(const ZoneItemId& item) const
{
    const QModelIndex row = treeModel->rowOf(item);
    return row.isValid() ? treeModel->idOf(nearestStored(row)) : item;
}

// The row itself, a later sibling, an earlier one, or else the same for its parent.
QModelIndex CModCfgZones::nearestStored(const QModelIndex& row) const
{
    for (const int step : {1, -1}) {
        for (QModelIndex other = row; other.isValid(); other = other.siblingAtRow(other.row() + step)) {
            if (isStored(other))
                return other;
        }
    }
    return row.isValid() ? nearestStored(row.parent()) : row;
}
