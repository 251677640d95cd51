#pragma once

// The kinds of row in the organisation tree, and how a row corresponds to a server record.

#include "KeyedTreeModel.h"
#include "MDRecord.h"

enum class OrgItemType : int {
    None = 0,
    Organization = 1,
    Department = 2,
    Folder = 3,
    Role = 4,
    Shift = 5,
    Worker = 6,
};

/// What a row stands for. An organisation and a department may share a key, so a row is known by both.
struct OrgItemId
{
    OrgItemType kind = OrgItemType::None;
    QString key;

    bool operator==(const OrgItemId& other) const { return kind == other.kind && key == other.key; }
    bool operator!=(const OrgItemId& other) const { return !(*this == other); }
};

/// The tree's columns after those of KeyedColumn.
namespace OrgColumn {
enum : int {
    ParentKey = 4,
    OrgTypeKey,
    ResolutionZoneKey,
    ControlZoneKey,
    MenuKey,
    UserKey,
    LastName,
    FirstName,
    MidName,
    SafetyGroup,
    ShiftStart,
    ShiftEnd,
    Count,
};
} // namespace OrgColumn

/// A column of a row, and the field of the record that it holds.
struct OrgField
{
    int column;
    const char* name;
};

/// What the three folders of a department hold, by row.
constexpr OrgItemType departmentFolders[] = {OrgItemType::Shift, OrgItemType::Role, OrgItemType::Worker};

/// The row, under a department, of the folder for this kind.
int folderRowOf(OrgItemType contents);
QString folderNameOf(OrgItemType contents);

/// The fields after the key; none for a folder.
const std::vector<OrgField>& orgFieldsOf(OrgItemType kind);
/// The field that names the record's parent: its organisation or department.
const char* parentFieldOf(OrgItemType kind);
/// The numbers of the kind's fields in the record's structure, in the order of orgFieldsOf; -1 for one it lacks.
std::vector<int> orgFieldNumbers(OrgItemType kind, const MDRData* record);
/// The columns of a stored record's row. A null field gives an invalid value, so that it is sent back as a null.
QVector<QVariant> orgRowValues(OrgItemType kind, const MDRData* record);
/// The same for one of many records of a table, whose fields were numbered once for all of them.
QVector<QVariant> orgRowValues(OrgItemType kind, const MDRData* record, const std::vector<int>& fieldNumbers);
/// The columns of a row that no record stands behind yet.
QVector<QVariant> newOrgRowValues(OrgItemType kind, const QString& key, const QVariant& parentKey);

/// Whether the kind's records can be marked deleted in their "deleted_"; roles and shifts cannot.
bool canBeMarkedDeleted(OrgItemType kind);
