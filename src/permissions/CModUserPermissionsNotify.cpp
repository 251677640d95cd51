// Applying the server's notifications. Each touches one row, and leaves the selection and pending edits alone.

#include "CModUserPermissions.h"

#include "AccountRules.h"
#include "CVrkTools.h"
#include "GroupRules.h"
#include "Notifications.h"

namespace {

// An insertion of a key that is known already updates it. False when the table has no such record afterwards.
bool changeRecord(const TEventNciParse& event, CMDArray& table)
{
    return updateBaseTable(event, &table) || (event.eventCode == EventInserted && insertToBaseTable(event, &table));
}

void deleteRecord(CMDArray& table, const QString& key)
{
    table.RecDel(findByKey(table, key));
}

} // namespace

bool CModUserPermissions::MessageData(MDXCliParam* message)
{
    const TEventNciParse event(message);
    if (event.eventCode == EventPasswordTry)
        onPasswordTry(event);
    else if (event.eventCode == EventRestructured)
        return true;
    else if (event.isFor("PermissionGroups")) {
        const QString line = noBitLine();
        applyToObject(event, m_PermissionGroups, m_GroupsCMDArray);
        followNoBitLine(line);
    } else if (event.isFor("Users"))
        applyToObject(event, m_Users, m_UsersProgramsCMDArray);
    else if (event.isFor("Operations"))
        applyToOperation(event);
    else if (event.isFor("Permissions"))
        UpdatePermissions(event);
    return true;
}

void CModUserPermissions::applyToObject(const TEventNciParse& event, CModelTable& table, CMDArray& view)
{
    const QString key = event.key();
    if (event.eventCode == EventDeleted)
        return deleteObject(key, table, view);
    const bool hadRow = findByKey(view, key);
    changeRecord(event, table.array);
    if (CModelTable* shown = m_LiteModel.GetTableByName(table.name))
        updateBaseTable(event, &shown->array);
    if (changeRecord(event, view))
        UpdateRecCMDArray(view, table, key);

    const MDRData* shown = findByKey(view, key);
    if (!hadRow && shown)
        showInserted(table, key);
    for (Page& page : m_Pages)
        page.table.UpdateRecord(shown);
    if (&table == &m_PermissionGroups)
        keepNewGroupNumberFree(key);
    m_Passport.UpdateTable(QString::fromStdString(table.name), key);
}

// Only the server can work out a view's computed fields. When it does not answer, the notified ones have to do.
void CModUserPermissions::UpdateRecCMDArray(CMDArray& view, const CModelTable& table, const QString& key)
{
    CVrkToolGetTableView tool(this);
    tool.table = QString::fromStdString(table.name);
    tool.keys = QStringList{key};
    const MDRData* fresh = tool.Perform(false) && tool.result() ? findByKey(*tool.result(), key) : nullptr;
    MDRData* record = findByKey(view, key);
    for (int field = 0; fresh && field < view.FldCount(); ++field)
        view.SetVal(record, field, valueOf(fresh, field));
    correctCategory(record);
}

// An account stays on the page that it first appears on. Failed tries are counted from here on for a user; a program
// that another workstation adds has no count until the window is opened again.
void CModUserPermissions::showInserted(const CModelTable& table, const QString& key)
{
    if (&table == &m_PermissionGroups)
        return m_TabGr_Groups.InsertRecTable(key);
    const bool program = boolOf(findByKey(m_UsersProgramsCMDArray, key), "program");
    (program ? m_TabGr_Programs : m_TabGr_Users).InsertRecTable(key);
    if (!program)
        countTries(key);
}

void CModUserPermissions::countTries(const QString& key)
{
    if (m_MaxPswTryCnt != 0 && !m_BlockedUsers.contains(key))
        setTries(key, 0);
}

void CModUserPermissions::setTries(const QString& key, int tries)
{
    m_BlockedUsers[key] = tries;
    for (const ModeGroup mode : {ModeUsers, ModePrograms})
        m_Pages[mode].table.UpdateTable(key);
    CheckLock(key);
}

// Another workstation may take the number of a group that is not saved yet; the two would then share all rights.
void CModUserPermissions::keepNewGroupNumberFree(const QString& notifiedKey)
{
    CMDArray& groups = m_PermissionGroups.array;
    MDRData* pending = m_NewRecord ? findByKey(groups, m_CurrentKey) : nullptr;
    if (!(groupBit(pending) & groupBit(findByKey(groups, notifiedKey))))
        return;
    const auto number = freeGroupNumber(groups, knownPermissions());
    setField(pending, "number_", number ? *number : QVariant());
}

// A group and an account may have one key: only the rows of the deleted record's own table go.
void CModUserPermissions::deleteObject(const QString& key, CModelTable& table, CMDArray& view)
{
    bool dropped = m_Passport.DelRecTable(QString::fromStdString(table.name), key);
    if (key == m_CurrentKey && &table == &tableOf(m_ModeGroup)) {
        dropped = isPending();
        Cancel();
        emit signClickCurrent();
    }
    for (const ModeGroup mode : {ModeGroups, ModeUsers, ModePrograms}) {
        if (&viewOf(mode) == &view)
            m_Pages[mode].table.DelRecTable(key);
    }
    deleteRecord(view, key);
    deleteRecord(table.array, key);
    // The groups that shared the deleted one's number have a bit of their own again.
    if (&table == &m_PermissionGroups)
        m_Passport.UpdateTable(QString::fromStdString(table.name), key);
    if (dropped)
        reportDroppedEdit();
}

void CModUserPermissions::applyToOperation(const TEventNciParse& event)
{
    if (event.eventCode != EventDeleted) {
        changeRecord(event, m_Operations.array);
        return m_Passport.UpdateTable("Operations", event.key());
    }
    const bool dropped = m_Passport.DelRecTable("Operations", event.key());
    deleteRecord(m_Operations.array, event.key());
    if (dropped)
        reportDroppedEdit();
}

void CModUserPermissions::UpdatePermissions(const TEventNciParse& event)
{
    if (event.eventCode == EventDeleted)
        deleteRecord(m_cmd_Permissions, event.key());
    else
        changeRecord(event, m_cmd_Permissions);
    m_Passport.UpdateTable("Permissions", event.key());
}

void CModUserPermissions::onPasswordTry(const TEventNciParse& event)
{
    const QString key = event.key();
    const auto tries = notifiedTries(fromServerText(event.tableText));
    if (!tries || !m_BlockedUsers.contains(key))
        return;
    setTries(key, *tries);
}

void CModUserPermissions::reportDroppedEdit()
{
    onPasspChanged();
    onSignMessage(tr("Запись удалена на другом рабочем месте. Ее несохраненные изменения отменены."));
}
