/*
 * Translates between rows of the organisation tree and server records. One list of columns and
 * field names per kind drives reading in orgRowValues and also writing in OrgChanges.cpp, so a
 * change to it affects both. Stored and new rows alike start from blankRow, where columns that
 * nobody fills stay invalid and count as null.
 */
#include "OrgItem.h"

#include "RecordFields.h"

#include <map>

namespace {

// Kinds without a case of their own, a shift included, get the name of a new worker.
QString defaultNameOf(OrgItemType kind)
{
    switch (kind) {
    case OrgItemType::Organization: return QObject::tr("Новая организация");
    case OrgItemType::Department: return QObject::tr("Новое подразделение");
    case OrgItemType::Role: return QObject::tr("Новая роль");
    default: return QObject::tr("Новый сотрудник");
    }
}

QVector<QVariant> blankRow(OrgItemType kind, const QString& key, bool isNew)
{
    // Sized for columns 0 to 15, so that any OrgColumn can be assigned by index, whether or not
    // the kind uses it.
    QVector<QVariant> values(OrgColumn::Count);
    values[KeyColumn] = key;
    values[TypeColumn] = static_cast<int>(kind);
    values[IsNewColumn] = isNew;
    return values;
}

} // namespace

int folderRowOf(OrgItemType contents)
{
    const auto first = std::begin(departmentFolders);
    // The position in departmentFolders is the row: Shift 0, Role 1, Worker 2. A kind without a
    // folder gives 3, one past the last.
    return static_cast<int>(std::find(first, std::end(departmentFolders), contents) - first);
}

QString folderNameOf(OrgItemType contents)
{
    switch (contents) {
    case OrgItemType::Shift: return QObject::tr("Смены");
    case OrgItemType::Role: return QObject::tr("Роли");
    default: return QObject::tr("Сотрудники");
    }
}

const std::vector<OrgField>& orgFieldsOf(OrgItemType kind)
{
    using namespace OrgColumn;
    static const std::vector<OrgField> none;
    // Built once and kept for the life of the program, so callers may hold on to the returned
    // reference.
    static const std::map<OrgItemType, std::vector<OrgField>> fields{
        {OrgItemType::Organization,
         {{NameColumn, "name_"},
          {ParentKey, "ParentKey"},
          {OrgTypeKey, "OrgTypeKey"},
          {ResolutionZoneKey, "ResolutionZoneKey"},
          {ControlZoneKey, "ControlZoneKey"},
          {MenuKey, "MenuFolderKey"}}},
        {OrgItemType::Department,
         {{NameColumn, "name_"},
          {ParentKey, "ParentKey"},
          {ResolutionZoneKey, "ResolutionZoneKey"},
          {ControlZoneKey, "ControlZoneKey"},
          {MenuKey, "MenuFolderKey"}}},
        {OrgItemType::Role, {{NameColumn, "name_"}, {ParentKey, "DepartmentKey"}}},
        {OrgItemType::Shift,
         {{NameColumn, "name_"}, {ParentKey, "DepartmentKey"}, {ShiftStart, "startTime"}, {ShiftEnd, "endTime"}}},
        {OrgItemType::Worker,
         {{NameColumn, "FIO"},
          {ParentKey, "DepartmentKey"},
          {MenuKey, "MenuFolderKey"},
          {UserKey, "UserKey"},
          {LastName, "lastName"},
          {FirstName, "firstName"},
          {MidName, "patronymicName"},
          {SafetyGroup, "numberSafetyGroup"}}},
    };
    const auto found = fields.find(kind);
    return found == fields.end() ? none : found->second;
}

const char* parentFieldOf(OrgItemType kind)
{
    // Has to agree with the field that orgFieldsOf pairs with the ParentKey column of the same
    // kind.
    return kind == OrgItemType::Organization || kind == OrgItemType::Department ? "ParentKey" : "DepartmentKey";
}

std::vector<int> orgFieldNumbers(OrgItemType kind, const MDRData* record)
{
    std::vector<int> numbers;
    for (const OrgField& field : orgFieldsOf(kind)) {
        const MDRField* found = FieldRef(field.name).in(record);
        // A missing field still takes a place, because orgRowValues pairs numbers and fields by
        // position.
        numbers.push_back(found ? found->number : -1);
    }
    return numbers;
}

QVector<QVariant> orgRowValues(OrgItemType kind, const MDRData* record)
{
    return orgRowValues(kind, record, orgFieldNumbers(kind, record));
}

QVector<QVariant> orgRowValues(OrgItemType kind, const MDRData* record, const std::vector<int>& fieldNumbers)
{
    QVector<QVariant> values = blankRow(kind, keyOf(record), false);
    const std::vector<OrgField>& fields = orgFieldsOf(kind);
    // The numbers must come from the same kind and table structure. For a role, entry 0 fills
    // NameColumn from name_ and entry 1 fills ParentKey from DepartmentKey.
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[fields[i].column] = variantOf(record, fieldNumbers[i]);
    return values;
}

QVector<QVariant> newOrgRowValues(OrgItemType kind, const QString& key, const QVariant& parentKey)
{
    // Apart from the name and the parent the columns stay invalid, so an insertion leaves their
    // fields out.
    QVector<QVariant> values = blankRow(kind, key, true);
    values[NameColumn] = defaultNameOf(kind);
    values[OrgColumn::ParentKey] = parentKey;
    return values;
}

bool canBeMarkedDeleted(OrgItemType kind)
{
    // Names just the two exceptions, so a folder also answers true; ask only about kinds that have
    // records.
    return kind != OrgItemType::Role && kind != OrgItemType::Shift;
}
