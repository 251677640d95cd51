// Checking and sending what is pending, and dropping it.

#include "CModUserPermissions.h"

#include "AccountRules.h"
#include "ChangeSets.h"
#include "CommonFunctions.h"
#include "GroupRules.h"
#include "OpenEditor.h"
#include "ServerTables.h"

#include <QScopedValueRollback>

namespace {

MDRData* changedObject(const VrkPassport::Changes& changes)
{
    return MDARec(changes.object.array.arrayHandle, ByKeyLink, 0);
}

bool sendAsBlock(CVrkCliSes* session, const BlockParts& parts, QString* error)
{
    ServerReply reply(session);
    session->BlockBeg();
    for (const auto& [table, records] : parts) {
        if (records->RecCount() > 0)
            session->SqlUpdate(table.c_str(), records->arrayHandle, true, nullptr);
    }
    return endBlock(session, error, reply.slot(), GetStringDescriptionError);
}

BlockParts partsOf(const VrkPassport::Changes& changes)
{
    return {{changes.object.name, &changes.object.array}, {"Permissions", &changes.permissions}};
}

// A program starts without a password.
void setFirstPassword(MDRData* account, const QByteArray& hash)
{
    if (hash.isEmpty())
        MDRSetUser(FieldRef("psw_log").in(account), account, 0);
    else
        setField(account, "psw_log", hash);
    setField(account, "psw_ChgTime", passwordTimeNow());
}

} // namespace

QString GetStringDescriptionError(int code)
{
    switch (code) {
    case 1: return "Параметр (%s) содержит некорректные данные. Запрос не выполнен";
    case 2: return "Ошибка при выполнении запроса. Запрос не выполнен";
    case 3: return "Ошибка при обработке блочного запроса. Запрос не выполнен";
    case 4: return "Недостаточно прав доступа. Запрос не выполнен";
    default: return "Описание ошибки не найдено. Запрос не выполнен";
    }
}

CModUserPermissions::SaveResult CModUserPermissions::onActSave_Triggered()
{
    const QScopedValueRollback saving(m_Saving, true);
    commitOpenEditors(this);
    onPasspChanged();
    // A mask is written whole: a notification that still waits would have its bits overwritten.
    if (isPending())
        MessageGet();
    if (!isPending())
        return SaveResult::Saved;

    auto changes = checkedChanges();
    QByteArray passwordHash;
    // Notifications come in while the dialog is open, and more may wait, so the changes are collected and checked
    // again after it, on what the server holds.
    if (changes && m_NewRecord && m_ModeGroup == ModeUsers) {
        const bool entered = GetPswPassword(passwordHash, tr("Предупреждение"));
        MessageGet();
        changes = entered ? checkedChanges() : nullptr;
    }
    if (!changes)
        return SaveResult::Refused;
    const QString newProgram = m_NewRecord && m_ModeGroup == ModePrograms ? m_CurrentKey : QString();
    flagChanges(*changes, passwordHash);
    if (!sendBlock(partsOf(*changes)))
        return SaveResult::Failed;
    // The program was added here, so its failed tries are followed as those of a program known from the start.
    if (!newProgram.isEmpty())
        countTries(newProgram);
    return SaveResult::Saved;
}

std::unique_ptr<VrkPassport::Changes> CModUserPermissions::checkedChanges()
{
    auto changes = m_Passport.GetNewValuesFull(m_NewRecord);
    MDRData* object = changes ? changedObject(*changes) : nullptr;
    if (object && !(m_ModeGroup == ModeGroups ? checkGroup(object) : checkAccount(object)))
        return nullptr;
    return changes;
}

bool CModUserPermissions::checkGroup(MDRData* group)
{
    if (isBlankName(textOf(group, "nameLoc")))
        showError(tr("Ошибка"), tr("Не введено наименование группы"));
    else if (!CheckNameField(group, m_PermissionGroups.array))
        showError(tr("Ошибка"), tr("Группа с таким же наименованием уже существует"));
    else if (!CheckAndSetCategory(group))
        popUp(tr("Ошибка"), tr("Выберите категорию группы"), MessageIconError, MessageClose);
    else if (m_NewRecord && !groupBit(group))
        showError(tr("Ошибка"), tr("Нет свободного номера для новой группы"));
    else
        return true;
    return false;
}

bool CModUserPermissions::checkAccount(const MDRData* account)
{
    QString error;
    const bool accepted = CheckLoginField(account, m_Users.array, error);
    if (!accepted)
        showError(tr("Ошибка"), error);
    return accepted;
}

void CModUserPermissions::flagChanges(VrkPassport::Changes& changes, const QByteArray& passwordHash)
{
    CheckAndDelRecPermission(changes.permissions, m_cmd_Permissions);
    MDRData* object = changedObject(changes);
    if (!object)
        return;
    if (!m_NewRecord) {
        MDRSetFlags(object, ChangeUpdate);
        return;
    }
    flagAsInsertion(object);
    if (m_ModeGroup != ModeGroups)
        setFirstPassword(object, passwordHash);
}

// What is pending is stored in the deletion's block: alone, it would stay when the deletion fails, with a right
// ticked for the group that the user meant to delete. The rights go in the block too, or they would pass to the next
// group with that number.
void CModUserPermissions::sendDeletion(const CModelTable& table, const QString& key)
{
    const QScopedValueRollback saving(m_Saving, true);
    commitOpenEditors(this);
    onPasspChanged();
    MessageGet(); // a mask may just have got the group's bit
    // A new account's password is asked by its Save, which therefore stays a block of its own.
    if (m_NewRecord && onActSave_Triggered() != SaveResult::Saved)
        return;
    const MDRData* record = findByKey(table.array, key);
    if (!record) {
        return onSignMessage(&table == &m_PermissionGroups ? tr("Группа удалена на другом рабочем месте.")
                                                           : tr("Учетная запись удалена на другом рабочем месте."));
    }
    auto pending = isPending() ? checkedChanges() : std::make_unique<VrkPassport::Changes>();
    if (!pending)
        return;
    flagChanges(*pending, {});
    CMDArray deletion;
    deletion.CopyFrom(&table.array, CopyStructure);
    addDeletion(deletion, key);
    CMDArray& masks = pending->permissions;
    if (masks.FldCount() == 0)
        masks.CopyFrom(&m_cmd_Permissions, CopyStructure);
    if (&table == &m_PermissionGroups) {
        UpdateMasks(record, m_PermissionGroups.array, m_cmd_Permissions, masks);
    } else {
        if (MDRData* ticked = findByKey(masks, key))
            masks.RecDel(ticked);
        if (findByKey(m_cmd_Permissions, key))
            addDeletion(masks, key);
    }
    BlockParts parts = partsOf(*pending);
    parts.push_back({table.name, &deletion});
    sendBlock(parts);
}

// A failure leaves the sheet, the ticks and a new record's row as they were, so that the user can send them again or
// cancel them. What comes in meanwhile reaches them as it reaches any pending edit.
bool CModUserPermissions::sendBlock(const BlockParts& parts)
{
    const QString wantedKey = GetTabGroup()->currentKey();
    QString error;
    if (!sendAsBlock(session(), parts, &error)) {
        showError(tr("Ошибка изменения данных"), error);
        return false;
    }
    Cancel();
    // What the user does next must build on what was just stored; a new record's row comes back here too.
    MessageGet();
    GetTabGroup()->setCurrentKey(wantedKey);
    showCurrentRow();
    return true;
}

void CModUserPermissions::onActCancel_Triggered()
{
    Cancel();
    showCurrentRow();
}

void CModUserPermissions::Cancel()
{
    discardOpenEditors(this);
    m_Passport.ClearAll();
    UndoTemporary();
    m_CurrentKey.clear();
    onPasspChanged();
}
