/*
 * Checks the names of organisations and departments against the local tables, and sends
 * insertions, updates and deletions of rows to the server. The senders do not repeat the name
 * check, so it has to be made before sendOrgRow. Changes to one table go through sendRecords with
 * a callback that fills the change table; deleting a worker touches two tables and therefore runs
 * in a block of its own.
 */
#include "OrgChanges.h"

#include "ChangeSets.h"
#include "CommonFunctions.h"
#include "ServerTables.h"

namespace {

// An organisation's name is compared with the whole table, a department's only with those under
// the same parent.
std::vector<MDRData*> namesakesOf(const OrgTables& tables, OrgItemType kind, const TabRec& row)
{
    const QVariant name = row.data(NameColumn);
    if (kind == OrgItemType::Organization)
        return recordsWith(tables.tblOrganizations, OrgKey::OrganizationsByName, {name});
    const QVariant parentKey = row.data(OrgColumn::ParentKey);
    std::vector<MDRData*> namesakes =
        recordsWith(tables.tblDepartments, OrgKey::ByOwner, {departmentParentTable, parentKey, name});
    // Without this step, departments of a parent whose key the lookup merely takes as equal would
    // count as namesakes.
    keepExactKey(namesakes, tables.tblDepartments, "ParentKey", parentKey);
    return namesakes;
}

// A name that the item has already is no reason to refuse its other changes.
bool takesAnothersName(const OrgTables& tables, OrgItemType kind, const TabRec& row)
{
    const std::vector<MDRData*> namesakes = namesakesOf(tables, kind, row);
    const MDRData* stored = tables.find(kind, row.data(KeyColumn).toString());
    // If the item K1 is stored under this name already, it is among the namesakes and the name
    // passes, even when K2 shares it. A new row has no stored record in the list, so a single
    // namesake is enough to refuse it.
    return !namesakes.empty() && std::find(namesakes.begin(), namesakes.end(), stored) == namesakes.end();
}

QString faultOfName(const OrgTables& tables, OrgItemType kind, const TabRec& row)
{
    const QString name = row.data(NameColumn).toString();
    if (isBlankName(name))
        return QObject::tr("Свойство \"Наименование\" не может быть пустым. Данные не сохранены.");
    if (!isServerText(name))
        return unstorableTextMessage();
    if (!takesAnothersName(tables, kind, row))
        return {};
    return kind == OrgItemType::Organization
               ? QObject::tr("Организация с таким именем уже существует. Данные не сохранены.")
               : QObject::tr("Подразделение с таким именем уже существует в организации. Данные не сохранены.");
}

// An update carries the columns that the user changed and no others, so that what another workstation stored in the
// rest stays; their nulls too, so that a cleared reference reaches the server.
void loadRowToTable(OrgItemType kind, const TabRec& row, const QSet<int>& changed, CMDArray& changes, ChangeFlag flag)
{
    MDRData* record = addChange(changes, row.data(KeyColumn).toString(), flag);
    // With only NameColumn in the changed set, an update writes name_ alone, even if it is null.
    // An insertion ignores the set and leaves out columns that hold no value. Changed columns that
    // are not in orgFieldsOf are not sent.
    for (const OrgField& field : orgFieldsOf(kind)) {
        const QVariant value = row.data(field.column);
        if (flag == ChangeUpdate ? changed.contains(field.column) : value.isValid())
            setField(record, field.name, value);
    }
    // No column of the row holds this field, yet namesakesOf looks departments up by it, so a new
    // record has to receive it here.
    if (kind == OrgItemType::Department && flag == ChangeInsert)
        setField(record, "ParentTableName", departmentParentTable);
}

void markDeleted(CMDArray& changes, const QString& key)
{
    setField(addChange(changes, key, ChangeUpdate), "deleted_", true);
}

bool sendWorkerDeletion(CVrkCliSes* session, const OrgTables& tables, const QString& key, QString* error)
{
    CMDArray worker, links;
    // Both structures are fetched before the block is opened, so a failure can return without
    // leaving a block behind.
    if (!GetTableStructure(session, "Workers", worker, error) ||
        !GetTableStructure(session, "WorkerRoles", links, error))
        return false;
    markDeleted(worker, key);
    std::vector<MDRData*> workerLinks = recordsWith(tables.tblWorkerRoles, OrgKey::ByOwner, {key});
    keepExactKey(workerLinks, tables.tblWorkerRoles, "WorkerKey", key);
    // The links are deleted outright, whereas the worker's record stays and is only marked.
    for (const MDRData* link : workerLinks)
        addDeletion(links, keyOf(link));

    session->BlockBeg();
    if (!allRecords(links).empty())
        session->SqlUpdate("WorkerRoles", links.arrayHandle, true, nullptr);
    session->SqlUpdate("Workers", worker.arrayHandle, true, nullptr);
    ServerReply reply(session);
    return endBlock(session, error, reply.slot());
}

} // namespace

bool isStorable(OrgItemType kind)
{
    return kind == OrgItemType::Organization || kind == OrgItemType::Department;
}

// The error is overwritten on success too, with an empty text, and that emptiness is the result.
bool checkObjectName(const OrgTables& tables, OrgItemType kind, const TabRec& row, QString* error)
{
    *error = faultOfName(tables, kind, row);
    return error->isEmpty();
}

bool sendOrgRow(CVrkCliSes* session, OrgItemType kind, const TabRec& row, const QSet<int>& changed, ChangeFlag flag,
                QString* error)
{
    // Captures by reference, so it may be used only while this call lasts.
    const auto write = [&](CMDArray& changes) { loadRowToTable(kind, row, changed, changes, flag); };
    return sendRecords(session, OrgTables::tableNameOf(kind), write, error);
}

bool sendOrgDeletion(CVrkCliSes* session, const OrgTables& tables, OrgItemType kind, const QString& key, QString* error)
{
    if (kind == OrgItemType::Worker)
        return sendWorkerDeletion(session, tables, key, error);
    const auto write = [&](CMDArray& changes) { markDeleted(changes, key); };
    return sendRecords(session, OrgTables::tableNameOf(kind), write, error);
}
