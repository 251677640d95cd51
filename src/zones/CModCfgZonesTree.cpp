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
        notifiedKey = event.key();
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
    const QString key = treeModel->getItemKeyLink(current);
    if (key != editKey && !savePendingItem()) {
        // The view is in the middle of a click or a key press, and would select its row over ours.
        QTimer::singleShot(0, this, &CModCfgZones::returnToPendingItem);
        return;
    }
    if (!focusKey.isEmpty())
        focusKey = key;
    if (key != currentKey)
        showPassport(current);
}

void CModCfgZones::returnToPendingItem()
{
    if (hasUnsavedEdits())
        ui->tvTree->setCurrentIndex(treeModel->findIndexByKey(editKey));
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
    const QStringList candidateKeys{survivorOf(focusKey), survivorOf(notifiedKey), survivorOf(currentKey)};
    const bool isOwnChange = !std::exchange(focusKey, {}).isEmpty();
    notifiedKey.clear();

    rebuildTree();
    selectWithoutScrolling(candidateKeys);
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
    const QStringList expandedKeys = treeModel->expandedKeys() << std::exchange(expandKey, {});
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
    for (const QString& key : expandedKeys)
        ui->tvTree->expand(treeModel->findIndexByKey(key));
}

// Takes the first of the keys that has a row, or else the top row.
void CModCfgZones::selectWithoutScrolling(const QStringList& candidateKeys)
{
    const auto key = std::find_if(candidateKeys.begin(), candidateKeys.end(), [this](const QString& candidate) {
        return treeModel->findIndexByKey(candidate).isValid();
    });
    ui->tvTree->setAutoScroll(false);
    ui->tvTree->setCurrentIndex(key != candidateKeys.end() ? treeModel->findIndexByKey(*key) : treeModel->index(0, 0));
    ui->tvTree->setAutoScroll(true);
}

// The key itself, unless the tree still shows an item that has been deleted.
QString CModCfgZones::survivorOf(const QString& key) const
{
    const QModelIndex row = treeModel->findIndexByKey(key);
    return row.isValid() ? treeModel->getItemKeyLink(nearestStored(row)) : key;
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
