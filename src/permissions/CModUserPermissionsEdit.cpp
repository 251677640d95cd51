// New records and deletions. A new record saves what is pending first, and stops unless that is stored; a deletion
// asks first, so that a cancelled question leaves the pending edits as they were, and then stores them in its block.

#include "CModUserPermissions.h"

#include "ChangeSets.h"
#include "GroupRules.h"

namespace {

// What `values` leaves out comes from the source, except the last field, which is not the window's to fill.
void addCopy(CMDArray& table, const QString& key, const MDRData* source, QVariantMap values)
{
    for (int field = KeyLinkField + 1; source && field < table.FldCount() - 1; ++field) {
        const QString name = MDRFldByNum(table.arrayHandle, field)->name.c_str();
        values.insert(name, values.value(name, variantOf(source, field)));
    }
    addInsertion(table, key, values);
}

QVariantMap initialGroupValues(int number, const MDRData* source)
{
    if (source)
        return {{"number_", number}, {"nameLoc", textOf(source, "nameLoc") + QObject::tr("-копия")}};
    return {{"number_", number},
            {"nameLoc", QObject::tr("Новая группа")},
            {"category", CategoryUsers},
            {"_category", usersCategoryText}};
}

} // namespace

void CModUserPermissions::AddNewGroup()
{
    if (const auto number = numberForNewGroup())
        addGroup(*number, {});
}

void CModUserPermissions::AddCopyGroup()
{
    const QString sourceKey = GetTabGroup()->currentKey();
    const auto number = numberForNewGroup();
    if (!number || !requirePermissions())
        return;
    const MDRData* source = findByKey(m_PermissionGroups.array, sourceKey);
    if (!sourceKey.isEmpty() && !source)
        return onSignMessage(tr("Группа удалена на другом рабочем месте. Копия не создана."));
    addGroup(*number, isNull(source, "nameLoc") ? QString() : sourceKey);
}

std::optional<int> CModUserPermissions::numberForNewGroup()
{
    if (onActSave_Triggered() != SaveResult::Saved)
        return std::nullopt;
    // The number, and a copy's fields and operations, come from what the server holds now.
    MessageGet();
    if (isGroupLimitReached(m_PermissionGroups.array))
        return std::nullopt;
    const auto number = freeGroupNumber(m_PermissionGroups.array, knownPermissions());
    if (!number)
        showError(tr("Ошибка"), tr("Нет свободного номера для новой группы"));
    return number;
}

void CModUserPermissions::addGroup(int number, const QString& sourceKey)
{
    const QString key = GenGuid32();
    const QVariantMap values = initialGroupValues(number, findByKey(m_PermissionGroups.array, sourceKey));
    for (CMDArray* table : {&m_GroupsCMDArray, &m_PermissionGroups.array})
        addCopy(*table, key, findByKey(*table, sourceKey), values);
    showNewRecord(key);
    if (!sourceKey.isEmpty())
        m_Passport.operationsModel().tickMembersOf(sourceKey);
}

void CModUserPermissions::AddNewUserProg()
{
    if (onActSave_Triggered() != SaveResult::Saved)
        return;
    const QString key = GenGuid32();
    for (CMDArray* table : {&m_UsersProgramsCMDArray, &m_Users.array})
        addInsertion(*table, key, {{"login_", ""}, {"program", m_ModeGroup == ModePrograms}});
    showNewRecord(key);
}

void CModUserPermissions::showNewRecord(const QString& key)
{
    m_NewRecord = true;
    GetTabGroup()->InsertRecTable(key);
    GetTabGroup()->setCurrentKey(key);
    showCurrentRow();
}

// The sheet must have let go of the record.
void CModUserPermissions::UndoTemporary()
{
    if (!std::exchange(m_NewRecord, false))
        return;
    GetTabGroup()->DelRecTable(m_CurrentKey);
    for (CMDArray* table : {&viewOf(m_ModeGroup), &tableOf(m_ModeGroup).array})
        table->RecDel(findByKey(*table, m_CurrentKey));
}

void CModUserPermissions::DelGroup()
{
    const QString key = GetTabGroup()->currentKey();
    if (!mayDelete(key))
        return;
    const bool used = IsObjectsInGroup(findByKey(m_PermissionGroups.array, key), m_cmd_Permissions);
    ask(key, tr("Подтверждение удаления"),
        used
            ? tr("Удаляемая группа содержит пользователей или объекты. Вы действительно хотите удалить группу доступа?")
            : tr("Вы действительно хотите удалить группу доступа?"),
        SLOT(confirmDelGroup(QAbstractButton*)));
}

void CModUserPermissions::DelUserProg()
{
    const QString key = GetTabGroup()->currentKey();
    if (!mayDelete(key))
        return;
    ask(key, tr("Подтверждение удаления"),
        m_ModeGroup == ModePrograms ? tr("Вы действительно хотите удалить программу?")
                                    : tr("Вы действительно хотите удалить пользователя?"),
        SLOT(confirmDelUserProg(QAbstractButton*)));
}

void CModUserPermissions::confirmDelGroup(QAbstractButton* button)
{
    if (const QString key = confirmedKey(button); mayDelete(key))
        sendDeletion(m_PermissionGroups, key);
}

void CModUserPermissions::confirmDelUserProg(QAbstractButton* button)
{
    if (const QString key = confirmedKey(button); mayDelete(key))
        sendDeletion(m_Users, key);
}

bool CModUserPermissions::mayDelete(const QString& key)
{
    return !key.isEmpty() && requirePermissions();
}

// Without the masks a deletion would leave rights behind, and a copy would get none.
bool CModUserPermissions::requirePermissions()
{
    if (!knownPermissions())
        showError(tr("Ошибка"), tr("Таблица прав не загружена. Откройте окно заново."));
    return knownPermissions();
}
