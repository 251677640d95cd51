#pragma once

// An item of the zones tree as a row of values, and the server record that stores it.

#include "KeyedTreeModel.h"
#include "RecordFields.h"

enum class ZoneItemType : int { None = 0, Folder = 1, Zone = 2, Object = 3 };

/// What a tree row stands for. Keys made by hand may be shared by items of two tables, so a row is known by both.
struct ZoneItemId
{
    ZoneItemType type = ZoneItemType::None;
    QString key;

    bool isEmpty() const { return key.isEmpty(); }
    bool operator==(const ZoneItemId& other) const { return type == other.type && key == other.key; }
    bool operator!=(const ZoneItemId& other) const { return !(*this == other); }
};

/// A folder, zone or zone object. A column that its kind does not use stays invalid, and so does a null.
struct ZoneRow
{
    /// These follow the columns of KeyedColumn.
    enum Column : int { ParentKey = 4, Order, Comment, Excluded, ZoneKey, ObjectKey, ClassName, ColumnCount };

    ZoneRow() = default;
    ZoneRow(ZoneItemType type, const QString& key);
    explicit ZoneRow(QVector<QVariant> columnValues) : values(std::move(columnValues)) {}

    QVariant& operator[](int column) { return values[column]; }
    const QVariant& operator[](int column) const { return values[column]; }

    ZoneItemType type() const { return static_cast<ZoneItemType>(values[TypeColumn].toInt()); }
    QString key() const { return values[KeyColumn].toString(); }
    ZoneItemId id() const { return {type(), key()}; }
    QString name() const { return values[NameColumn].toString(); }
    bool isNew() const { return values[IsNewColumn].toBool(); }
    /// The key of the folder or zone that holds the item; invalid at the top level.
    QVariant owner() const { return values[ownerColumn()]; }
    void setOwner(const QVariant& key) { values[ownerColumn()] = key; }
    ZoneItemType ownerType() const
    {
        return type() == ZoneItemType::Object ? ZoneItemType::Zone : ZoneItemType::Folder;
    }

    QVector<QVariant> values = QVector<QVariant>(ColumnCount);

private:
    Column ownerColumn() const { return type() == ZoneItemType::Object ? ZoneKey : ParentKey; }
};

/// The server table that stores this kind of item.
const char* serverTableOf(ZoneItemType type);

// These append the row's full record to a change array that has the structure of its table.
void loadFolderToTable(const ZoneRow& row, CMDArray& array, ChangeFlag flag);
void loadZoneToTable(const ZoneRow& row, CMDArray& array, ChangeFlag flag);
void loadZoneObjectToTable(const ZoneRow& row, CMDArray& array, ChangeFlag flag);
/// The one of them that fits the row's kind.
void loadItemToTable(const ZoneRow& row, CMDArray& array, ChangeFlag flag);
