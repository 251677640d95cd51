// Creating, saving, cancelling and deleting the items of the zones window.

#include "CModCfgZones.h"

#include "ChangeSets.h"
#include "OpenEditor.h"
#include "ui_FrmCfgZones.h"

#include <QDialogButtonBox>

namespace {

ZoneRow newRow(ZoneItemType type, const QString& name = {})
{
    ZoneRow row(type, GenGuid32());
    row[NameColumn] = name;
    row[IsNewColumn] = true;
    return row;
}

QString deletionQuestion(ZoneItemType type)
{
    switch (type) {
    case ZoneItemType::Folder: return CModCfgZones::tr("Вы действительно хотите удалить объект \"папка\"?");
    case ZoneItemType::Zone:
        return CModCfgZones::tr("Вы действительно хотите удалить объект \"зона ответственности\"?");
    default: return CModCfgZones::tr("Вы действительно хотите удалить \"объект зоны ответственности\"?");
    }
}

} // namespace

void CModCfgZones::on_actCreateFolder_triggered()
{
    createFolder({});
}

void CModCfgZones::on_actCreateChildFolder_triggered()
{
    if (treeModel->typeOf(currentRow()) == ZoneItemType::Folder)
        createFolder(currentRow());
}

void CModCfgZones::on_actCreateZone_triggered()
{
    const QModelIndex folder = currentOrItsOwner(ZoneItemType::Folder);
    if (folder.isValid())
        createItem(ZoneEditorMode::NewZone, folder, treeModel->rowCount(folder),
                   newRow(ZoneItemType::Zone, tr("Новая зона ответственности")));
}

void CModCfgZones::on_actCreateZoneObject_triggered()
{
    const QModelIndex zone = currentOrItsOwner(ZoneItemType::Zone);
    ZoneRow object = newRow(ZoneItemType::Object);
    object[ZoneRow::Excluded] = false;
    if (zone.isValid())
        createItem(ZoneEditorMode::NewObject, zone, treeModel->rowCount(zone), object);
}

void CModCfgZones::on_actCancel_triggered()
{
    const QModelIndex row = treeModel->rowOf(editItem);
    const ZoneRow stored = tables.storedRow(editItem.type, editItem.key);
    const bool wasNew = isCreating();
    endEdit();
    if (wasNew) {
        removeNewRow(row);
    } else if (isStored(row)) {
        treeModel->setItemValues(row, stored.values);
        showPassport(row);
    }
    catchUpWithTables();
}

void CModCfgZones::on_actDelete_triggered()
{
    if (!currentRow().isValid())
        return;
    deleteTarget = currentItem;
    popUp(tr("Уведомление"), deletionQuestion(treeModel->typeOf(currentRow())), MessageIconNotice, MessageYesNo,
          SLOT(on_delete_object_message(QAbstractButton*)));
}

// The question is not modal: the item may be gone by now, or have children, saved or not, and the notifications
// that tell so may still be queued.
void CModCfgZones::on_delete_object_message(QAbstractButton* button)
{
    if (PopMessageBoxCreate()->ButtonRole(button) != QDialogButtonBox::YesRole)
        return ui->tvTree->clearSelection();
    MessageGet();
    const QModelIndex row = treeModel->rowOf(deleteTarget);
    if (!isStored(row))
        return showError(ZoneTables::goneMessage(deleteTarget.type));
    if (treeModel->hasChildren(row) || tables.hasChildren(treeModel->rowAt(row)))
        showError(tr("Объект содержит вложенные элементы и не может быть удален."));
    else
        deleteItem(treeModel->rowAt(row));
}

bool CModCfgZones::isCreating() const
{
    return editorMode >= ZoneEditorMode::NewFolder && editorMode <= ZoneEditorMode::NewObject;
}

void CModCfgZones::setEditorMode(ZoneEditorMode mode, const ZoneItemId& item)
{
    editorMode = mode;
    editItem = item;
    treeIsEdited |= mode != ZoneEditorMode::Browsing;
    editedColumns.clear();
    setActionsEnabled();
}

void CModCfgZones::endEdit()
{
    discardOpenEditor(ui->tvProp);
    setEditorMode(ZoneEditorMode::Browsing, {});
}

// Invalid when neither is of this type.
QModelIndex CModCfgZones::currentOrItsOwner(ZoneItemType type) const
{
    for (const QModelIndex& row : {currentRow(), currentRow().parent()}) {
        if (treeModel->typeOf(row) == type)
            return row;
    }
    return {};
}

void CModCfgZones::createFolder(const QModelIndex& parent)
{
    ZoneRow folder = newRow(ZoneItemType::Folder, tr("Новая папка"));
    folder[ZoneRow::Order] = tables.nextFolderOrder(treeModel->value(parent, KeyColumn));
    createItem(ZoneEditorMode::NewFolder, parent, treeModel->getLastChildFolder(parent), folder);
}

void CModCfgZones::createItem(ZoneEditorMode mode, const QModelIndex& parent, int position, ZoneRow item)
{
    if (!savePendingItem())
        return;
    item.setOwner(treeModel->value(parent, KeyColumn));
    const QModelIndex row = treeModel->insertItem(parent, position, item.values);
    setEditorMode(mode, item.id());
    ui->tvTree->scrollTo(row);
    ui->tvTree->setCurrentIndex(row);
    startEditingPassport();
}

// The user's changes go over the record as it is now, so that saving does not undo what was done elsewhere meanwhile.
// A new folder follows the folders that its parent has now, which may have come since it was created.
ZoneRow CModCfgZones::pendingRow() const
{
    ZoneRow shown = treeModel->rowAt(treeModel->rowOf(editItem));
    if (isCreating() && shown.type() == ZoneItemType::Folder)
        shown[ZoneRow::Order] = tables.nextFolderOrder(shown.owner());
    if (isCreating())
        return shown;
    ZoneRow merged = tables.storedRow(editItem.type, editItem.key);
    for (const int column : editedColumns)
        merged[column] = shown[column];
    return merged;
}

ChangeFlag CModCfgZones::pendingFlag() const
{
    return isCreating() ? ChangeInsert : ChangeUpdate;
}

// True when nothing is pending any more. It leaves the tree's rows alone, so it may be called from the view's signals.
bool CModCfgZones::savePendingItem()
{
    if (!hasUnsavedEdits())
        return true;
    MessageGet(); // keys typed ahead can get here before the notification of the last save
    if (pendingItemIsLost())
        return false;
    const ZoneRow item = pendingRow();
    if (!isStorable(item) || !sendToServer({writeOf(item, pendingFlag())}))
        return false;
    focusItem = currentItem;
    endEdit();
    return true;
}

bool CModCfgZones::isStorable(const ZoneRow& item)
{
    QString error;
    if (!tables.checkObjectName(item, &error))
        showError(error);
    return error.isEmpty();
}

void CModCfgZones::removeNewRow(const QModelIndex& row)
{
    if (!row.isValid())
        return;
    ui->tvTree->setCurrentIndex(treeModel->successorOf(row));
    treeModel->removeRows(row.row(), 1, row.parent());
}

// An item is lost with any folder or zone that holds it: once saved, it would show nowhere.
bool CModCfgZones::pendingItemIsLost() const
{
    if (!hasUnsavedEdits())
        return false;
    const QModelIndex row = treeModel->rowOf(editItem);
    return (!isCreating() && !isStored(row)) || holderIsGone(row);
}

// An edited item that is still stored has lost what holds it.
QString CModCfgZones::lostItemMessage() const
{
    return isCreating() || tables.contains(editItem.type, editItem.key)
               ? tr("Родительский объект удален на другом рабочем месте. Данные не сохранены.")
               : tr("Редактируемый объект удален на другом рабочем месте. Данные не сохранены.");
}

void CModCfgZones::dropLostItem()
{
    if (!pendingItemIsLost())
        return;
    const QString message = lostItemMessage();
    treeIsStale = true;
    on_actCancel_triggered();
    showError(message);
}

void CModCfgZones::deleteItem(const ZoneRow& item)
{
    const auto write = [&](CMDArray& changes) { addChange(changes, item.key(), ChangeDelete); };
    if (sendToServer({{item.type(), write}}) && item.id() == editItem)
        endEdit();
}
