#pragma once

#include "Notifications.h"
#include "OrgItem.h"

#include <optional>

class CVrkCliMod;

/// Search keys of the tables below, after ByKeyLink.
namespace OrgKey {
enum : int {
    ByOwner = 1, // the parent, department, worker or other row that a record belongs to; then its name
    TablesByName = 1,
    FieldsByTableAndName = 1,
    OrganizationsByName = 2,
    MenusByOrder = 1,
    MenusByOrderAndParent = 2,
};
} // namespace OrgKey

/// The table that a department's "ParentTableName" names.
constexpr char departmentParentTable[] = "Organizations";

/// Keeps the records whose field holds exactly this key. The search keys here ignore letter case, but the server tells
/// keys apart by their bytes, and so must everything that finds a record's parent or owner. An invalid key keeps those
/// whose field is null.
void keepExactKey(std::vector<MDRData*>& records, const CMDArray& table, const char* field, const QVariant& key);

/// The organisation window's copies of the server tables. Only notifications change them.
class OrgTables
{
public:
    struct LoadFailure
    {
        QString source;
        QString text;
    };

    /// A table that the server does not have stays empty.
    std::optional<LoadFailure> loadTables1(CVrkCliMod* module);
    /// Applies an insertion, update or deletion. False when it changed nothing here.
    bool apply(const TEventNciParse& event);

    /// The kind of row that the notified table's records have in the tree; None for the other tables.
    static OrgItemType kindOf(const TEventNciParse& event);
    /// The server table of a kind of row.
    static const char* tableNameOf(OrgItemType kind);

    MDRData* find(OrgItemType kind, const QString& key) const { return findByKey(tableOf(kind), key); }
    /// The records of one kind under exactly this parent, by name and without the deleted. An invalid key is the top
    /// level.
    std::vector<MDRData*> childrenOf(const QVariant& parentKey, OrgItemType kind) const;
    /// What to show for the key in a reference column; nothing when no record has that key.
    std::optional<QString> referenceName(int column, const QString& key) const;

    CMDArray tblTables;
    CMDArray tblFields;
    CMDArray tblOrgTypes;
    CMDArray tblOrganizations;
    CMDArray tblZone;
    CMDArray tblMenuFolder;
    CMDArray tblDepartments;
    CMDArray tblRoles;
    CMDArray tblShifts;
    CMDArray tblShiftRoles;
    CMDArray tblWorkers; // with the computed field "FIO"
    CMDArray tblWorkerRoles;
    CMDArray tblUsers;
    CMDArray tblPhones;
    CMDArray tblEmails;

private:
    const CMDArray& tableOf(OrgItemType kind) const;
    bool addWorkerCaptions(CVrkCliMod* module, QString* error);
    void setCaption(MDRData* worker);
};
