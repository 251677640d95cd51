// The sheets and menus that follow the current row.

#include "CModOrgStructure.h"
#include "ui_FrmOrgStructure.h"

#include <QMenu>
#include <QToolButton>

namespace {

bool hasEnabledEntry(const QMenu* menu)
{
    const QList<QAction*> entries = menu->actions();
    return std::any_of(entries.begin(), entries.end(), [](const QAction* entry) { return entry->isEnabled(); });
}

} // namespace

void CModOrgStructure::tvTree_currentChanged()
{
    // Saving may remove a row or take the selection back, neither of which the view bears in the middle of a click.
    if (hasUnsavedEdits())
        QMetaObject::invokeMethod(this, &CModOrgStructure::leaveEditedItem, Qt::QueuedConnection);
    else
        showCurrentRow();
}

OrgItemId CModOrgStructure::selectedItem() const
{
    return treeModel->idOf(ui->tvTree->currentIndex());
}

// Saves the pending item if the selection has left it. False when that was refused: the selection then returns.
bool CModOrgStructure::leaveEditedItem()
{
    if (!hasUnsavedEdits() || selectedItem() == currentItem || finishEditing())
        return true;
    ui->tvTree->setCurrentIndex(currentRow());
    return false;
}

void CModOrgStructure::selectFirstRowIfNone()
{
    if (!ui->tvTree->currentIndex().isValid())
        ui->tvTree->setCurrentIndex(treeModel->index(0, 0));
}

void CModOrgStructure::showCurrentRow()
{
    closePickers();
    emit sheetsTurned();
    currentItem = selectedItem();
    showTabs(treeModel->kindOf(ui->tvTree->currentIndex()));
    loadPassport();
    loadDataPassport();
}

void CModOrgStructure::showTabs(OrgItemType kind)
{
    ui->propWidget->clear();
    ui->unstoredPropNote->setVisible(kind == OrgItemType::Role || kind == OrgItemType::Worker);
    if (kind != OrgItemType::None && kind != OrgItemType::Shift)
        ui->propWidget->addTab(ui->tabProp, tr("Свойства"));
    if (kind == OrgItemType::Organization || kind == OrgItemType::Department || kind == OrgItemType::Worker)
        ui->propWidget->addTab(ui->tabData, tr("Данные"));
}

OrgPassport CModOrgStructure::currentPassport() const
{
    return OrgPassport(tables, currentKind(), *treeModel->getItem(currentRow()));
}

void CModOrgStructure::loadPassport()
{
    mainPassport->clearPassport();
    currentPassport().showIn(*mainPassport);
}

// Keeps the cursor in its editor, so it is only for the item that is shown already.
void CModOrgStructure::reloadPassport()
{
    mainPassport->refill([this] { currentPassport().showIn(*mainPassport); });
}

void CModOrgStructure::loadDataPassport()
{
    OrgContacts(tables, currentItem.key).showIn(*dataPassport);
}

// While an item is pending, the menus stay those of the row from which the user set out. An open one is left alone.
void CModOrgStructure::AppIdleEvent()
{
    const QModelIndex current = ui->tvTree->currentIndex().siblingAtColumn(NameColumn);
    if (!treeModel || hasUnsavedEdits() || mnuCreate->isVisible() || (lastIdleIndex == current && !menusAreStale))
        return;
    lastIdleIndex = current;
    menusAreStale = false;
    clearMenuAndActions();
    showMenuAndActions(current);
}

void CModOrgStructure::clearMenuAndActions()
{
    mnuCreate->clear();
    mnuDataCreate->clear();
    tbCreate->setEnabled(false);
    tbDataCreate->setEnabled(false);
    ui->actDelete->setEnabled(false);
}

void CModOrgStructure::showMenuAndActions(const QModelIndex& index)
{
    const OrgItemType kind = treeModel->kindOf(index);
    addCreatingActions(mnuCreate, index);
    // A department is deleted from the context menu only.
    ui->actDelete->setEnabled(kind != OrgItemType::Department && canDelete(index));
    if (kind == OrgItemType::Organization || kind == OrgItemType::Worker)
        mnuDataCreate->addActions({ui->actNewPhone, ui->actNewEmail});
    tbCreate->setEnabled(hasEnabledEntry(mnuCreate));
    tbDataCreate->setEnabled(hasEnabledEntry(mnuDataCreate));
}

void CModOrgStructure::addCreatingActions(QMenu* menu, const QModelIndex& index) const
{
    const OrgItemType kind = treeModel->kindOf(index);
    switch (kind == OrgItemType::Folder ? departmentFolders[index.row()] : kind) {
    case OrgItemType::Organization:
        menu->addActions({ui->actNewOrg, ui->actNewChildOrg});
        menu->addSeparator();
        return menu->addAction(ui->actNewDepartment);
    case OrgItemType::Department: return menu->addActions({ui->actNewWorker, ui->actNewRole, ui->actNewShift});
    case OrgItemType::Role: return menu->addAction(ui->actNewRole);
    case OrgItemType::Shift: return menu->addAction(ui->actNewShift);
    case OrgItemType::Worker: return menu->addAction(ui->actNewWorker);
    default: return menu->addAction(ui->actNewOrg);
    }
}

void CModOrgStructure::showContextMenu_tvTree(const QPoint& pos)
{
    // The click that asks for the menu may have selected another row only just now.
    if (!leaveEditedItem())
        return;
    AppIdleEvent();
    if (!lastIdleIndex.isValid())
        return;
    QMenu menu;
    connect(this, &CModOrgStructure::sheetsTurned, &menu, &QMenu::close);
    addCreatingActions(menu.addMenu(icon("add.png"), tr("Добавить")), lastIdleIndex);
    if (!isNewItemPending() && canDelete(lastIdleIndex))
        menu.addAction(icon("remove.png"), tr("Удалить"), this, &CModOrgStructure::on_actDelete_triggered);
    menu.exec(ui->tvTree->viewport()->mapToGlobal(pos));
}
