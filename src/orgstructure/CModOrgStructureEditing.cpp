// Creating, saving, cancelling and deleting.

#include "CModOrgStructure.h"
#include "LongTexts.h"
#include "OrgChanges.h"
#include "ui_FrmOrgStructure.h"

#include <QDialogButtonBox>

namespace {

OrgEditorMode modeFor(OrgItemType kind, bool isNew)
{
    switch (kind) {
    case OrgItemType::Organization: return isNew ? OrgEditorMode::NewOrganization : OrgEditorMode::EditOrganization;
    case OrgItemType::Department: return isNew ? OrgEditorMode::NewDepartment : OrgEditorMode::EditDepartment;
    case OrgItemType::Role: return isNew ? OrgEditorMode::NewRole : OrgEditorMode::EditRole;
    case OrgItemType::Worker: return isNew ? OrgEditorMode::NewWorker : OrgEditorMode::EditWorker;
    default: return OrgEditorMode::Browsing;
    }
}

/// With %1 for the name; empty for a kind that is not deleted here.
QString deleteQuestion(OrgItemType kind)
{
    switch (kind) {
    case OrgItemType::Organization: return QObject::tr("Вы действительно хотите удалить организацию \"%1\"?");
    case OrgItemType::Department: return QObject::tr("Вы действительно хотите удалить подразделение \"%1\"?");
    case OrgItemType::Role: return QObject::tr("Вы действительно хотите удалить роль \"%1\"?");
    case OrgItemType::Worker: return QObject::tr("Вы действительно хотите удалить сотрудника \"%1\"?");
    default: return {};
    }
}

} // namespace

bool CModOrgStructure::isNewItemPending() const
{
    return hasUnsavedEdits() && editorMode < OrgEditorMode::EditOrganization;
}

void CModOrgStructure::on_actNewOrg_triggered()
{
    if (finishEditing())
        createItem(OrgItemType::Organization, {}, treeModel->rowCount(), {});
}

void CModOrgStructure::createInOrganization(OrgItemType kind)
{
    if (!finishEditing())
        return;
    const QModelIndex owner = treeModel->enclosing(ui->tvTree->currentIndex(), OrgItemType::Organization);
    const int row = kind == OrgItemType::Organization ? 0 : treeModel->rowCount(owner);
    if (owner.isValid())
        createItem(kind, owner, row, treeModel->getItemKeyLink(owner));
}

void CModOrgStructure::createInFolder(OrgItemType kind)
{
    if (!finishEditing())
        return;
    const QModelIndex department = treeModel->enclosing(ui->tvTree->currentIndex(), OrgItemType::Department);
    const QModelIndex folder = treeModel->index(folderRowOf(kind), 0, department);
    if (department.isValid() && folder.isValid())
        createItem(kind, folder, treeModel->rowCount(folder), treeModel->getItemKeyLink(department));
}

void CModOrgStructure::createItem(OrgItemType kind, const QModelIndex& parent, int row, const QVariant& parentKey)
{
    const QModelIndex item = treeModel->insertItem(parent, row, newOrgRowValues(kind, GenGuid32(), parentKey));
    ui->tvTree->scrollTo(item);
    ui->tvTree->setCurrentIndex(item);
    beginEditing(kind, true);
    clearMenuAndActions();
    mainPassport->showEditor(nameFieldOf(kind));
}

// Of what can be typed only a name is taken: a worker's names and safety group stay on the screen.
void CModOrgStructure::passportLineEditChanged(const QString& editorName, const QString& text)
{
    const PassportField* field = findPassportField(currentKind(), editorName);
    if (field && field->column == NameColumn)
        editCurrentRow(NameColumn, text);
}

void CModOrgStructure::editCurrentRow(int column, const QVariant& value)
{
    treeModel->setData(currentRow().siblingAtColumn(column), value, Qt::DisplayRole);
    editedColumns.insert(column);
    checkEditorMode(currentKind());
}

void CModOrgStructure::checkEditorMode(OrgItemType kind)
{
    if (!hasUnsavedEdits())
        beginEditing(kind, false);
}

void CModOrgStructure::beginEditing(OrgItemType kind, bool isNew)
{
    setEditorMode(modeFor(kind, isNew));
}

void CModOrgStructure::endEditing()
{
    setEditorMode(OrgEditorMode::Browsing);
    editedColumns.clear();
    errorField.clear();
    menusAreStale = true;
    if (selectedItem() != currentItem)
        showCurrentRow();
}

void CModOrgStructure::setEditorMode(OrgEditorMode mode)
{
    editorMode = mode;
    ui->actSave->setEnabled(hasUnsavedEdits());
    ui->actCancel->setEnabled(hasUnsavedEdits());
}

// Saves the pending item, or drops one that cannot be stored. False when it is still pending.
bool CModOrgStructure::finishEditing()
{
    if (!hasUnsavedEdits())
        return true;
    if (isStorable(currentKind()))
        return savePendingItem();
    on_actCancel_triggered();
    showNotice(tr("Изменения ролей и сотрудников не могут быть сохранены в этом окне и были отменены."));
    return true;
}

// The save goes over the record as the server holds it now: what waits in the queue is taken in first. That may
// also store a new item after all, or remove the item, which ends the edit with a word to the user.
bool CModOrgStructure::savePendingItem()
{
    MessageOn();
    if (!hasUnsavedEdits())
        return true;
    const OrgItemType kind = currentKind();
    const TabRec& row = *treeModel->getItem(currentRow());
    const ChangeFlag flag = isNewItemPending() ? ChangeInsert : ChangeUpdate;
    QString error;
    if (flag == ChangeUpdate && editedColumns.isEmpty())
        endEditing(); // a new item stored after all, with nothing changed since
    else if ((flag == ChangeInsert || editedColumns.contains(NameColumn)) &&
             !checkObjectName(tables, kind, row, &error))
        showError(error, nameFieldOf(kind));
    else if (!sendOrgRow(session(), kind, row, editedColumns, flag, &error))
        showError(tr("Данные не сохранены. %1").arg(error));
    else
        endEditing();
    return !hasUnsavedEdits();
}

void CModOrgStructure::on_actCancel_triggered()
{
    const QModelIndex row = currentRow();
    const bool wasNew = isNewItemPending();
    const MDRData* stored = hasUnsavedEdits() ? tables.find(currentKind(), currentItem.key) : nullptr;
    endEditing();
    if (wasNew) {
        removeTreeRow(row);
    } else if (stored) {
        rewriteRow(row, stored);
        reloadPassport();
        loadDataPassport();
    }
}

bool CModOrgStructure::canDelete(const QModelIndex& row) const
{
    return !deleteQuestion(treeModel->kindOf(row)).isEmpty() && !treeModel->hasContents(row);
}

void CModOrgStructure::on_actDelete_triggered()
{
    if (!canDelete(currentRow()))
        return;
    deleteTarget = currentItem;
    deleteName = currentRow().data().toString();
    popUp(tr("Уведомление"), deleteQuestion(currentKind()).arg(quotedName(deleteName)), MessageIconNotice, MessageYesNo,
          SLOT(delete_object_message(QAbstractButton*)));
}

// The question is not modal: by now another row may be current, and the item may be gone or have got contents, also
// by what still waits in the queue, which is therefore taken in first.
void CModOrgStructure::delete_object_message(QAbstractButton* button)
{
    if (!treeModel || PopMessageBoxCreate()->ButtonRole(button) != QDialogButtonBox::YesRole)
        return;
    const bool editsTarget = hasUnsavedEdits() && deleteTarget == currentItem;
    MessageOn();
    const QModelIndex row = treeModel->rowOf(deleteTarget);
    if (row.isValid()) {
        if (deleteItem(row) && deleteTarget == currentItem)
            on_actCancel_triggered();
    } else if (!editsTarget) { // else the end of its edit has said so
        showNotice(tr("Удаляемый объект \"%1\" удален из структуры на другом рабочем месте. Изменения не сохранены.")
                       .arg(quotedName(deleteName)));
    }
}

// False when the item stays and so should a pending edit of it.
bool CModOrgStructure::deleteItem(const QModelIndex& row)
{
    const OrgItemType kind = treeModel->kindOf(row);
    QString error;
    if (kind == OrgItemType::Role) {
        showNotice(tr("Удаление роли не может быть сохранено в этом окне. Роль не удалена."));
        return true;
    }
    if (treeModel->hasContents(row))
        error = tr("В нем появились вложенные объекты.");
    else if (sendOrgDeletion(session(), tables, kind, treeModel->getItemKeyLink(row), &error))
        return true;
    showError(tr("Объект \"%1\" не удален. %2").arg(quotedName(row.data().toString()), error));
    return false;
}

void CModOrgStructure::showError(const QString& text, const QString& field)
{
    errorField = field;
    popUp(tr("Ошибка"), text, MessageIconError, MessageOk, SLOT(common_error_message(QAbstractButton*)));
}

void CModOrgStructure::common_error_message(QAbstractButton* /*button*/)
{
    if (errorField.isEmpty() || !mainPassport)
        return;
    activateWindow();
    ui->propWidget->setCurrentWidget(ui->tabProp);
    mainPassport->showEditor(errorField);
}

void CModOrgStructure::showNotice(const QString& text)
{
    popUp(tr("Уведомление"), text, MessageIconNotice, MessageOk);
}
