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
bool CModCfgZones::treeStandsStill() const
{
    return hasUnsavedEdits() || QApplication::activePopupWidget() || QApplication::mouseButtons() != Qt::NoButton;
}

void CModCfgZones::catchUpWithTables()
{
    if (treeIsStale && !treeStandsStill())
        setFocusedItemAfterChanges();
}

// A row that stays current and unchanged keeps its sheet, with any open editor, and the view stays where it is.
void CModCfgZones::setFocusedItemAfterChanges()
{
    const ZoneRow shown = treeModel->rowAt(currentRow());
    const QVector<ZoneItemId> candidates{survivorOf(focusItem), survivorOf(notifiedItem), survivorOf(currentItem)};
    const bool isOwnChange = !std::exchange(focusItem, {}).isEmpty();
    notifiedItem = {};

    rebuildTree();
    selectWithoutScrolling(candidates);
    const QModelIndex current = ui->tvTree->currentIndex();
    const bool differs = treeModel->rowAt(current).values != shown.values;
    if (differs)
        showPassport(current);
    if (differs || isOwnChange)
        ui->tvTree->scrollTo(current);
    setActionsEnabled();
}

// Rows that the user has touched are loaded anew; otherwise only what the tables changed is redone. The view
// then has no current row and no selection, as after a reset.
void CModCfgZones::rebuildTree()
{
    const QVector<ZoneItemId> expandedItems = treeModel->expandedItems() << std::exchange(expandItem, {});
    if (std::exchange(treeIsEdited, false)) {
        tables.loadTree(treeModel);
    } else {
        {
            const QSignalBlocker blocker(ui->tvTree->selectionModel());
            ui->tvTree->selectionModel()->clear();
        }
        tables.updateTree(treeModel);
        ui->tvTree->viewport()->update();
    }
    treeIsStale = false;
    for (const ZoneItemId& item : expandedItems)
        ui->tvTree->expand(treeModel->rowOf(item));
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
