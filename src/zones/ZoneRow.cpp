/*
 * Maps a row of the zones tree to the server record that stores it. loadItemToTable picks the
 * loader by the row's type, and the loader appends a change under the row's key and fills the
 * fields of its table. The row's owner lands in ParentKey, FolderKey or ZoneKey, depending on the
 * kind.
 */
#include "ZoneRow.h"

#include "ChangeSets.h"

ZoneRow::ZoneRow(ZoneItemType type, const QString& key)
{
    values[KeyColumn] = key;
    values[TypeColumn] = static_cast<int>(type);
    values[IsNewColumn] = false;
}

const char* serverTableOf(ZoneItemType type)
{
    switch (type) {
    case ZoneItemType::Folder: return "ZoneFolder";
    case ZoneItemType::Zone: return "Zone_";
    default: return "ZoneObject";
    }
}

void loadFolderToTable(const ZoneRow& row, CMDArray& array, ChangeFlag flag)
{
    MDRData* record = addChange(array, row.key(), flag);
    setField(record, "caption", row[NameColumn]);
    // A top-level folder has no owner, and its record then gets no ParentKey at all; the other two
    // loaders pass the owner on as it is.
    if (row.owner().isValid())
        setField(record, "ParentKey", row.owner());
    setField(record, "order_", row[ZoneRow::Order]);
}

void loadZoneToTable(const ZoneRow& row, CMDArray& array, ChangeFlag flag)
{
    MDRData* record = addChange(array, row.key(), flag);
    setField(record, "name_", row[NameColumn]);
    setField(record, "comment", row[ZoneRow::Comment]);
    setField(record, "FolderKey", row.owner());
}

void loadZoneObjectToTable(const ZoneRow& row, CMDArray& array, ChangeFlag flag)
{
    MDRData* record = addChange(array, row.key(), flag);
    setField(record, "ZoneKey", row.owner());
    setField(record, "ObjectKey", row[ZoneRow::ObjectKey]);
    setField(record, "exclude", row[ZoneRow::Excluded]);
}

void loadItemToTable(const ZoneRow& row, CMDArray& array, ChangeFlag flag)
{
    switch (row.type()) {
    case ZoneItemType::Folder: return loadFolderToTable(row, array, flag);
    case ZoneItemType::Zone: return loadZoneToTable(row, array, flag);
    default: return loadZoneObjectToTable(row, array, flag);
    }
}
