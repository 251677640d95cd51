/*
 * Holds local copies of the server's folder, zone and zone object tables and keeps the tree model
 * in step with them. loadTables has to run first, because the row loaders use the field numbers
 * and search keys that it sets up. After that apply works a notification into the tables and notes
 * in m_stale which parents and items it touched, without changing the tree. updateTree then uses
 * up those notes: it refreshes the child lists concerned, or falls back to loadTree where rows
 * cannot be told apart by key. Checks for moves and edits read the same tables.
 */
#include "ZoneTables.h"

#include "CVrkCliMod.h"
#include "CVrkTools.h"
#include "CommonFunctions.h"
#include "FolderOrder.h"
#include "Notifications.h"
#include "ServerTables.h"

namespace {

// The search keys, in the order in which loadTables adds them.
enum TablesSearchKey : int { TablesByName = 1 };
// The numbers count from 1 in the lists that loadTables passes to setSearchKeys:
// "ParentKey;caption" is the third key for folders, hence 3. A key put in before it shifts the
// number.
enum FolderSearchKey : int { FoldersByOrder = 1, FoldersByParentAndCaption = 3 };
enum ZoneSearchKey : int { ZonesByFolder = 1, ZonesByName = 2 };
enum ObjectSearchKey : int { ObjectsByZone = 1, ObjectsByZoneAndObject = 2 };

constexpr char objectTable[] = "IdentifiedObject";
constexpr MDFieldDescriptor computedFields[] = {
    {"ClassName", 32, MDR_TEXT}, {"name_", 100, MDR_TEXT}, {"localName", 64, MDR_TEXT}};

// -1, which reads as null, for a missing field.
int fieldNumber(const MDArray* array, const char* name)
{
    const MDRField* field = MDRFldByName(array, name);
    return field ? field->number : -1;
}

// Copies the computed fields of zone objects from "IdentifiedObject" records, with the fields found once.
class ObjectNameCopy
{
public:
    ObjectNameCopy(const MDArray* objects, const MDArray* zoneObjects)
    {
        for (std::size_t i = 0; i < std::size(computedFields); ++i) {
            m_from[i] = fieldNumber(objects, computedFields[i].name);
            m_to[i] = fieldNumber(zoneObjects, computedFields[i].name);
        }
    }

    // A missing object clears the fields.
    void operator()(const MDRData* object, MDRData* zoneObject) const
    {
        for (std::size_t i = 0; i < std::size(computedFields); ++i)
            setFieldValue(zoneObject, m_to[i], valueOf(object, m_from[i]));
    }

private:
    int m_from[std::size(computedFields)];
    int m_to[std::size(computedFields)];
};

// Whether the bytes are ASCII that spells the text, which then needs no conversion. An empty text never is.
bool isAsciiCopy(std::string_view bytes, const QString& text)
{
    // The lengths must be compared first, as std::equal reads as many units of the text as there
    // are bytes.
    return !bytes.empty() && bytes.size() == static_cast<std::size_t>(text.size()) &&
           std::equal(bytes.begin(), bytes.end(), text.begin(), [](char byte, QChar unit) {
               return static_cast<uchar>(byte) < 0x80 && unit == QLatin1Char(byte);
           });
}

// Also tells a null from an empty text, and a number from its text.
bool isSameValue(const QVariant& left, const QVariant& right)
{
    return left.userType() == right.userType() && left.isNull() == right.isNull() && left == right;
}

QString captionOf(const MDRData* tableRecord)
{
    const QString singular = parseParams(textOf(tableRecord, "param"), "SingularCaption");
    return singular.isEmpty() ? textOf(tableRecord, "nameLoc") : singular;
}

QString duplicateMessage(ZoneItemType type)
{
    switch (type) {
    case ZoneItemType::Folder:
        return ZoneTables::tr(
            "Папка с таким наименованием уже существует в контексте данного родителя. Данные не сохранены.");
    case ZoneItemType::Zone: return ZoneTables::tr("Зона с таким именем уже существует. Данные не сохранены.");
    default: return ZoneTables::tr("Объект уже существует в данной зоне ответственности. Данные не сохранены.");
    }
}

} // namespace

// Stops at the first request that fails and returns what failed with an error text; std::nullopt
// means that everything is loaded.
std::optional<ZoneTables::LoadFailure> ZoneTables::loadTables()
{
    QString error;
    if (!GetTableRecords(m_window->session(), "Tables", tblTables, &error))
        return {{"Tables", error}};
    if (!GetTableRecords(m_window->session(), "ZoneFolder", tblZoneFolder, &error))
        return {{"ZoneFolder", error}};
    if (!GetTableRecords(m_window->session(), "Zone_", tblZone, &error))
        return {{"Zone_", error}};
    if (!GetTableRecords(m_window->session(), "ZoneObject", tblZoneObject, &error))
        return {{"ZoneObject1", error}};
    // The computed fields have to exist before loadObjectNames fills them, before the search key
    // on "name_" is set and before findRowFields asks for their numbers.
    MDAFldAdd(tblZoneObject.arrayHandle, std::size(computedFields), computedFields);
    if (!loadObjectNames())
        return {{"LiteModel", tr("Ошибка при выполнении LiteModel")}};

    setSearchKeys(tblTables, {"nameLat"}, KeyIgnoreCase);
    setSearchKeys(tblZoneFolder, {"ParentKey;order_", "caption", "ParentKey;caption"}, KeyIgnoreCase);
    setSearchKeys(tblZone, {"FolderKey;name_", "name_"}, KeyIgnoreCase);
    setSearchKeys(tblZoneObject, {"ZoneKey;name_", "ZoneKey;ObjectKey"}, KeyIgnoreCase);
    findRowFields();
    return std::nullopt;
}

ZoneItemType ZoneTables::notifiedType(const TEventNciParse& event)
{
    for (const ZoneItemType type : {ZoneItemType::Folder, ZoneItemType::Zone, ZoneItemType::Object}) {
        if (event.isFor(serverTableOf(type)))
            return type;
    }
    return ZoneItemType::None;
}

// Changes the tables and the stale marks, not the tree, so several notifications can be applied
// before one updateTree. An event for another table, or with another code, gives Change::None.
ZoneTables::Change ZoneTables::apply(const TEventNciParse& event)
{
    const ZoneItemType type = notifiedType(event);
    if (type == ZoneItemType::None)
        return Change::None;
    switch (event.eventCode) {
    case EventInserted: return insertRecord(type, event);
    case EventUpdated: return updateRecord(type, event);
    case EventDeleted: return deleteRecord(type, event.key());
    default: return Change::None;
    }
}

void ZoneTables::loadTree(KeyedTreeModel* model)
{
    // A full rebuild covers whatever was marked, so the marks are dropped.
    m_stale = {};
    QSet<const MDRData*> loaded;
    model->rebuild([&](TabRec* root) { loadFolders(model, root, loaded); });
}

void ZoneTables::updateTree(KeyedTreeModel* model)
{
    // Rows are looked up by key alone, so a partial update needs folder and zone keys that do not
    // repeat.
    if (m_stale.all || !ownerKeysAreDistinct())
        return loadTree(model);
    const StaleRows stale = std::exchange(m_stale, {});
    if (stale.topLevel)
        updateChildren(model, QModelIndex(), stale.items);
    // Folders are finished before zones. While they are being done, a moved zone can have a row
    // under its old and its new folder at once; when zones are looked up by key, the old one is
    // gone.
    for (const auto& [type, keys] :
         {std::pair(ZoneItemType::Folder, &stale.folders), {ZoneItemType::Zone, &stale.zones}}) {
        for (const QString& key : *keys) {
            if (!updateChildrenOf(model, type, key, stale.items))
                return loadTree(model);
        }
    }
}

// Without a record the result is a default row, whose type reads as None; callers test for that.
ZoneRow ZoneTables::storedRow(ZoneItemType type, const QString& key) const
{
    const MDRData* record = findByKey(table(type), key);
    return record ? rowOf(type, record) : ZoneRow();
}

QVector<ZoneRow> ZoneTables::foldersIn(const QVariant& parentKey) const
{
    QVector<ZoneRow> folders;
    for (const MDRData* record : recordsWith(tblZoneFolder, FoldersByOrder, {parentKey}))
        folders.append(loadFolderRow(record));
    return folders;
}

bool ZoneTables::hasChildren(const ZoneRow& row) const
{
    const QVariantList key{row.key()};
    // One value is given for a search key of two fields, so a child counts whatever its order or
    // name is.
    if (row.type() == ZoneItemType::Folder)
        return findRecord(tblZoneFolder, FoldersByOrder, key) || findRecord(tblZone, ZonesByFolder, key);
    return row.type() == ZoneItemType::Zone && findRecord(tblZoneObject, ObjectsByZone, key);
}

int ZoneTables::nextFolderOrder(const QVariant& parentKey) const
{
    const QVector<ZoneRow> folders = foldersIn(parentKey);
    // The folders come sorted by "order_", so the last one has the highest number. An empty parent
    // counts from 0.
    return folderOrderAfter(folders.isEmpty() ? 0 : folders.last()[ZoneRow::Order].toInt());
}

// Owners are matched without regard to letter case, as the tree matches them. A zone's name is unique over all
// folders, so no move can make it clash.
bool ZoneTables::allowsMove(ZoneItemType type, const QString& key, const QString& ownerKey, QString* error) const
{
    // An empty error with a false result means a move that is refused without a message: the item
    // or the new owner is missing, the owner stays the same, or a folder would land inside itself.
    // A text is given for a duplicate only.
    error->clear();
    ZoneRow moved = storedRow(type, key);
    if (moved.type() == ZoneItemType::None || !contains(moved.ownerType(), ownerKey))
        return false;
    if (moved.owner().toString().compare(ownerKey, Qt::CaseInsensitive) == 0)
        return false;
    if (type == ZoneItemType::Folder && isWithin(ownerKey, key))
        return false;
    // The row is a copy, so the stored record is untouched. With the new owner set, hasDuplicate
    // searches the destination and not the place that the item leaves.
    moved.setOwner(ownerKey);
    if (type != ZoneItemType::Zone && hasDuplicate(moved))
        *error = duplicateMessage(type);
    return error->isEmpty();
}

QString ZoneTables::goneInMove(ZoneItemType type, const QString& key, const QString& ownerKey) const
{
    // A temporary row serves just to ask which kind of item holds this one. The item is then
    // checked before its owner, and the first that is missing decides the message.
    const ZoneItemType ownerType = ZoneRow(type, key).ownerType();
    for (const auto& [each, eachKey] : {std::pair(type, key), {ownerType, ownerKey}}) {
        if (!contains(each, eachKey))
            return goneUnsavedMessage(each);
    }
    return {};
}

QString ZoneTables::goneMessage(ZoneItemType type)
{
    switch (type) {
    case ZoneItemType::Folder: return tr("Папка удалена на другом рабочем месте.");
    case ZoneItemType::Zone: return tr("Зона ответственности удалена на другом рабочем месте.");
    default: return tr("Объект зоны ответственности удален на другом рабочем месте.");
    }
}

bool ZoneTables::checkObjectName(const ZoneRow& row, QString* error) const
{
    const bool isObject = row.type() == ZoneItemType::Object;
    // The name of a zone object is copied from the object it refers to, so what has to be filled
    // in is the reference. Of several problems the first in the chain below is reported, and the
    // search for duplicates runs last, on a name that is neither blank nor unstorable.
    const QString name = isObject ? row[ZoneRow::ObjectKey].toString() : row.name();
    error->clear();
    if (isBlankName(name) && isObject)
        *error = tr("Свойство \"Объект\" не может быть пустым. Данные не сохранены.");
    else if (isBlankName(name))
        *error = tr("Свойство \"Наименование\" не может быть пустым. Данные не сохранены.");
    else if (!isServerText(name) || !isServerText(row[ZoneRow::Comment].toString()))
        *error = unstorableTextMessage();
    else if (hasDuplicate(row))
        *error = duplicateMessage(row.type());
    return error->isEmpty();
}

QString ZoneTables::classCaption(const QString& className) const
{
    auto known = m_classCaptions.find(className);
    if (known == m_classCaptions.end()) {
        const MDRData* record = findRecord(tblTables, TablesByName, {className});
        // A class without a record in "Tables" is shown by its own name, and that answer is
        // remembered as well.
        known = m_classCaptions.insert(className, record ? captionOf(record) : className);
    }
    return *known;
}

// The class as a record holds it: a null and an empty name read alike, as they do in classCaption.
QString ZoneTables::classCaptionOf(std::string_view className) const
{
    auto known = m_captionsByBytes.find(className);
    // The bytes are converted to text and looked up at their first appearance; later records of
    // the same class find the caption by the bytes alone.
    if (known == m_captionsByBytes.end())
        known = m_captionsByBytes.emplace(className, classCaption(fromServerText(className))).first;
    return known->second;
}

const CMDArray& ZoneTables::table(ZoneItemType type) const
{
    switch (type) {
    case ZoneItemType::Folder: return tblZoneFolder;
    case ZoneItemType::Zone: return tblZone;
    default: return tblZoneObject;
    }
}

bool ZoneTables::loadObjectNames()
{
    const std::vector<MDRData*> zoneObjects = allRecords(tblZoneObject);
    if (zoneObjects.empty())
        return true; // a request without keys would bring every object of the server
    CToolLiteModel tool(m_window);
    tool.tables = QStringList{objectTable};
    const int objectKey = fieldNumber(tblZoneObject.arrayHandle, "ObjectKey");
    // The keys of all zone objects go into a single request.
    for (const MDRData* record : zoneObjects)
        tool.keys.insertServerText(valueOf(record, objectKey).toBytes());
    if (!tool.Perform(false))
        return false;
    // A reply without the table still counts as success; the computed fields are then left as they
    // are.
    if (const CModelTable* objects = tool.model()->GetTableByName(objectTable)) {
        const KeyLinkIndex index(objects->array);
        const ObjectNameCopy copy(objects->array.arrayHandle, tblZoneObject.arrayHandle);
        // Walks the zone objects and not the objects, since one object may belong to several zones
        // and each of those records needs its own copy.
        for (MDRData* record : zoneObjects)
            copy(index.find(valueOf(record, objectKey).toBytes()), record);
    }
    return true;
}

// When the request fails, no name is better than the name of the object that the record referred to before.
void ZoneTables::fetchObjectName(MDRData* zoneObject, bool isAnotherObject)
{
    CToolRecByKey tool(m_window);
    tool.table = objectTable;
    tool.keys = QStringList{textOf(zoneObject, "ObjectKey")};
    const CMDArray* found = tool.Perform(false) ? tool.result() : nullptr;
    const MDRData* object = found ? findByKey(*found, tool.keys.first()) : nullptr;
    // Three outcomes: a found object is copied; with none found, a record that now refers to
    // another object has its names cleared, and one that refers to the same object keeps them.
    if (object || isAnotherObject)
        ObjectNameCopy(found ? found->arrayHandle : nullptr, tblZoneObject.arrayHandle)(object, zoneObject);
}

// A notification that changes a record but leaves it under another key is odd enough to have the tree loaded anew.
ZoneTables::Change ZoneTables::insertRecord(ZoneItemType type, const TEventNciParse& event)
{
    // Has to be read before the insert, which would make the answer true. If the insert is then
    // refused, a record that was there already needs nothing more, while one that was not there
    // has the whole tree marked stale.
    const bool existed = contains(type, event.key());
    if (!insertToBaseTable(event, &table(type))) {
        m_stale.all |= !existed;
        return Change::None;
    }
    MDRData* record = findByKey(table(type), event.key());
    // The computed fields are not part of the server's table, so a new record needs a request to
    // get its names.
    if (type == ZoneItemType::Object)
        fetchObjectName(record, true);
    countOwnerKey(type, record, 1);
    // A new folder marks the whole tree; a new zone or zone object marks just its holder and
    // itself.
    m_stale.all |= type == ZoneItemType::Folder;
    markParentStale(rowOf(type, record));
    m_stale.items.insert(keyOf(record));
    return Change::Inserted;
}

ZoneTables::Change ZoneTables::updateRecord(ZoneItemType type, const TEventNciParse& event)
{
    // A copy of the values, taken before the update overwrites the record; the comparisons below
    // depend on it. If the update fails, the tree is marked only when the record was known.
    const ZoneRow before = storedRow(type, event.key());
    if (!updateBaseTable(event, &table(type))) {
        m_stale.all |= before.type() != ZoneItemType::None;
        return Change::None;
    }
    // Read before fetchObjectName, so the name and class in this row may be out of date. What is
    // used of it below is the key, the owner, the order and the object key.
    const ZoneRow after = storedRow(type, event.key());
    if (type == ZoneItemType::Object)
        fetchObjectName(findByKey(tblZoneObject, event.key()), after[ZoneRow::ObjectKey] != before[ZoneRow::ObjectKey]);
    // A folder that changes its parent or its order has the whole tree loaded anew. One that
    // changes only its caption is updated in its row.
    m_stale.all |= type == ZoneItemType::Folder && !(isSameValue(after.owner(), before.owner()) &&
                                                     isSameValue(after[ZoneRow::Order], before[ZoneRow::Order]));
    // Both holders are marked, because the old one has to lose the row and the new one to gain it:
    // a zone moved from folder A to B marks A and B. If it did not move, the set keeps the one
    // key.
    markParentStale(before);
    markParentStale(after);
    m_stale.items.insert(after.key());
    // Zones and zone objects leave Order invalid in both rows, so for them the owner alone
    // decides.
    const bool moved = after.owner() != before.owner() || after[ZoneRow::Order] != before[ZoneRow::Order];
    return moved ? Change::Moved : Change::Edited;
}

ZoneTables::Change ZoneTables::deleteRecord(ZoneItemType type, const QString& key)
{
    MDRData* record = findByKey(table(type), key);
    if (!record)
        return Change::None;
    // Marking and counting read the record, so they come before RecDel. The key is not added to
    // the stale items: the row disappears when its holder's children are updated.
    m_stale.all |= type == ZoneItemType::Folder;
    markParentStale(rowOf(type, record));
    countOwnerKey(type, record, -1);
    table(type).RecDel(record);
    return Change::Deleted;
}

void ZoneTables::markParentStale(const ZoneRow& row)
{
    const QVariant owner = row.owner();
    switch (row.type()) {
    case ZoneItemType::Folder:
        if (owner.isValid())
            m_stale.folders.insert(owner.toString());
        else
            m_stale.topLevel = true;
        break;
    case ZoneItemType::Zone:
        // A zone without a folder is not shown in the tree, so unlike a top-level folder it leaves
        // nothing to mark.
        if (owner.isValid())
            m_stale.folders.insert(owner.toString());
        break;
    case ZoneItemType::Object:
        if (owner.isValid())
            m_stale.zones.insert(owner.toString());
        break;
    default: break;
    }
}

// An empty key names no row, so an item under it cannot be found: it counts as shared.
void ZoneTables::countOwnerKey(ZoneItemType type, const MDRData* record, int step)
{
    // Until the first full count there is no map, and nothing needs counting: that count will read
    // the tables with this change in them. Zone objects hold no children, so their keys do not
    // matter here.
    if (!m_ownerKeys || type == ZoneItemType::Object)
        return;
    const QString key = keyOf(record);
    int& count = (*m_ownerKeys)[key.toCaseFolded()];
    const auto shared = [&] { return count > (key.isEmpty() ? 0 : 1); };
    // m_sharedOwnerKeys is the number of keys that count as shared, so the key's old state is
    // taken out and its new one put in. When zone "7" joins folder "7", the count goes from 1 to 2
    // and the total rises by one; a third "7" takes one out and puts one back. One empty key is
    // enough to raise it.
    m_sharedOwnerKeys -= shared();
    count += step;
    m_sharedOwnerKeys += shared();
}

bool ZoneTables::ownerKeysAreDistinct()
{
    if (!m_ownerKeys) {
        // The map must exist before the loop, as countOwnerKey returns at once without it. From
        // then on insertRecord and deleteRecord keep the counts up to date.
        m_ownerKeys.emplace();
        for (const ZoneItemType type : {ZoneItemType::Folder, ZoneItemType::Zone}) {
            for (const MDRData* record : allRecords(table(type)))
                countOwnerKey(type, record, 1);
        }
    }
    return m_sharedOwnerKeys == 0;
}

// False when the key finds a row of another kind, which may hide the item's own row.
bool ZoneTables::updateChildrenOf(KeyedTreeModel* model, ZoneItemType type, const QString& key,
                                  const QSet<QString>& staleItems) const
{
    const QModelIndex row = model->findIndexByKey(key);
    if (!row.isValid())
        return true; // nothing shows under an item that the tree leaves out
    // The keys of zone objects are not counted by countOwnerKey, so an object may still have the
    // key of a folder or zone and be found in its place. updateTree then loads everything.
    if (model->getItemType(row) != static_cast<int>(type))
        return false;
    updateChildren(model, row, staleItems);
    return true;
}

// A row of an item that has not changed keeps its values and its subtree, which is up to date unless its own
// children are stale too. Most rows stay where they are: only from the first that does not are the others looked up.
void ZoneTables::updateChildren(KeyedTreeModel* model, const QModelIndex& parent, const QSet<QString>& staleItems) const
{
    const TabRec* item = model->getItem(parent);
    const auto keyAt = [&](int row) { return item->child(row)->columnValues[KeyColumn].toString(); };
    const std::vector<ChildRecord> wanted = childRecordsOf(item);
    QSet<QString> wantedLater;          // of the records not placed yet
    QHash<QString, TabRec*> shownLater; // of the rows not placed yet
    bool inPlace = true;
    for (int row = 0; row < static_cast<int>(wanted.size()); ++row) {
        const ChildRecord& child = wanted[row];
        if (inPlace && row < item->childCount() && keyAt(row) == child.key) {
            updateValues(model, item->child(row), child, staleItems);
            continue;
        }
        // Runs once, at the first row out of place, and removes the later rows that are no longer
        // wanted or repeat a key. It goes from the last row up, so a removal does not shift the
        // rows still to be visited. Shown A B C D and wanted A C E D: A is in place, B is removed,
        // C and D are kept for reuse, C takes row 1, E is inserted at row 2 and D ends at row 3.
        if (std::exchange(inPlace, false)) {
            for (auto later = wanted.begin() + row; later != wanted.end(); ++later)
                wantedLater.insert(later->key);
            for (int later = item->childCount() - 1; later >= row; --later) {
                if (!wantedLater.contains(keyAt(later)) || shownLater.contains(keyAt(later)))
                    model->removeRows(later, 1, parent);
                else
                    shownLater.insert(keyAt(later), item->child(later));
            }
        }
        wantedLater.remove(child.key);
        if (TabRec* existing = shownLater.take(child.key)) {
            // The rows above this one are already placed, so a reused row is either here or
            // further down. It moves together with its subtree.
            model->moveSiblingItem(existing->childNumber(), row, parent);
            updateValues(model, existing, child, staleItems);
        } else {
            // The new row gets its whole subtree from the tables, which is also how a zone moved
            // here from another folder regains its objects.
            model->insertItem(parent, row, rowOf(child.type, child.record).values,
                              [&](TabRec* added) { loadChildren(model, added, child.record); });
        }
    }
    // Needed when the wanted list is just the start of the shown one, since then no row was out of
    // place: shown A B C and wanted A B leaves one extra row at 2.
    if (const int extra = item->childCount() - static_cast<int>(wanted.size()); extra > 0)
        model->removeRows(static_cast<int>(wanted.size()), extra, parent);
}

void ZoneTables::updateValues(KeyedTreeModel* model, TabRec* shown, const ChildRecord& child,
                              const QSet<QString>& staleItems) const
{
    // The set mixes the keys of all kinds. A key shared with an item of another kind costs a
    // comparison and does no harm, as the row is rewritten only if a value differs.
    if (!staleItems.contains(child.key))
        return;
    const ZoneRow values = rowOf(child.type, child.record);
    if (!std::equal(values.values.begin(), values.values.end(), shown->columnValues.begin(), shown->columnValues.end(),
                    isSameValue))
        model->setItemValues(model->indexOfItem(shown), values.values);
}

// The children as loadTree gives them: the parents' keys being distinct, a folder is found under one row only.
std::vector<ZoneTables::ChildRecord> ZoneTables::childRecordsOf(const TabRec* parent) const
{
    std::vector<ChildRecord> children;
    const auto add = [&](ZoneItemType type, const CMDArray& records, int key, const QVariant& parentKey) {
        for (const MDRData* record : recordsWith(records, key, {parentKey}))
            children.push_back({type, record, keyOf(record)});
    };
    // The root is the item without a parent. Its key is invalid, which selects the folders that
    // have no ParentKey.
    const QVariant key = parent->parent() ? parent->data(KeyColumn) : QVariant();
    switch (parent->parent() ? static_cast<ZoneItemType>(parent->data(TypeColumn).toInt()) : ZoneItemType::None) {
    case ZoneItemType::None: add(ZoneItemType::Folder, tblZoneFolder, FoldersByOrder, key); break;
    case ZoneItemType::Folder:
        // Subfolders before zones, each in search-key order, just as loadFolders appends them. If
        // the two orders differed, an update would rearrange rows that a full load had placed.
        add(ZoneItemType::Folder, tblZoneFolder, FoldersByOrder, key);
        add(ZoneItemType::Zone, tblZone, ZonesByFolder, key);
        break;
    case ZoneItemType::Zone: add(ZoneItemType::Object, tblZoneObject, ObjectsByZone, key); break;
    default: break;
    }
    return children;
}

void ZoneTables::loadChildren(KeyedTreeModel* model, TabRec* item, const MDRData* record) const
{
    switch (static_cast<ZoneItemType>(item->data(TypeColumn).toInt())) {
    case ZoneItemType::Folder: {
        // The folder itself counts as loaded from the start, so a ring of parents that leads back
        // to it does not show it again inside itself.
        QSet<const MDRData*> loaded{record};
        loadFolders(model, item, loaded);
        loadZones(model, item);
        break;
    }
    case ZoneItemType::Zone: loadZoneObjects(model, item); break;
    default: break;
    }
}

// Parents are matched without regard to letter case, so a folder can turn up among its own descendants:
// `loaded` ends that recursion.
void ZoneTables::loadFolders(KeyedTreeModel* model, TabRec* parent, QSet<const MDRData*>& loaded) const
{
    const QVariant parentKey = parent->parent() ? parent->data(KeyColumn) : QVariant();
    for (const MDRData* record : recordsWith(tblZoneFolder, FoldersByOrder, {parentKey})) {
        if (loaded.contains(record))
            continue;
        // Marked before going down, so that the descendants already see it.
        loaded.insert(record);
        TabRec* folder = model->appendItem(parent, loadFolderRow(record).values);
        loadFolders(model, folder, loaded);
        loadZones(model, folder);
    }
}

void ZoneTables::loadZones(KeyedTreeModel* model, TabRec* folder) const
{
    for (const MDRData* record : recordsWith(tblZone, ZonesByFolder, {folder->data(KeyColumn)}))
        loadZoneObjects(model, model->appendItem(folder, loadZoneRow(record).values));
}

void ZoneTables::loadZoneObjects(KeyedTreeModel* model, TabRec* zone) const
{
    // The zone's key is handed to each row, so that loadZoneObjectRow can reuse it.
    const QVariant zoneKey = zone->data(KeyColumn);
    for (const MDRData* record : recordsWith(tblZoneObject, ObjectsByZone, {zoneKey}))
        model->appendItem(zone, loadZoneObjectRow(record, zoneKey).values);
}

// Finds the field numbers once, so that building a row for each record needs no search by field
// name. The numbers hold for the tables as loadTables has set them up.
void ZoneTables::findRowFields()
{
    const auto in = [](const CMDArray& table, const char* name) { return fieldNumber(table.arrayHandle, name); };
    m_fields.caption = in(tblZoneFolder, "caption");
    m_fields.parentKey = in(tblZoneFolder, "ParentKey");
    m_fields.order = in(tblZoneFolder, "order_");
    m_fields.zoneName = in(tblZone, "name_");
    m_fields.folderKey = in(tblZone, "FolderKey");
    m_fields.comment = in(tblZone, "comment");
    m_fields.objectName = in(tblZoneObject, "name_");
    m_fields.exclude = in(tblZoneObject, "exclude");
    m_fields.zoneKey = in(tblZoneObject, "ZoneKey");
    m_fields.objectKey = in(tblZoneObject, "ObjectKey");
    m_fields.className = in(tblZoneObject, "ClassName");
}

ZoneRow ZoneTables::rowOf(ZoneItemType type, const MDRData* record) const
{
    switch (type) {
    case ZoneItemType::Folder: return loadFolderRow(record);
    case ZoneItemType::Zone: return loadZoneRow(record);
    case ZoneItemType::Object: return loadZoneObjectRow(record);
    default: return {};
    }
}

ZoneRow ZoneTables::loadFolderRow(const MDRData* record) const
{
    ZoneRow row(ZoneItemType::Folder, keyOf(record));
    row[NameColumn] = textOf(record, m_fields.caption);
    row[ZoneRow::ParentKey] = variantOf(record, m_fields.parentKey);
    row[ZoneRow::Order] = intOf(record, m_fields.order);
    return row;
}

ZoneRow ZoneTables::loadZoneRow(const MDRData* record) const
{
    ZoneRow row(ZoneItemType::Zone, keyOf(record));
    row[NameColumn] = textOf(record, m_fields.zoneName);
    // A zone's FolderKey goes into the column that folders use for their parent, so ZoneRow::owner
    // reads both alike.
    row[ZoneRow::ParentKey] = variantOf(record, m_fields.folderKey);
    row[ZoneRow::Comment] = variantOf(record, m_fields.comment);
    return row;
}

ZoneRow ZoneTables::loadZoneObjectRow(const MDRData* record, const QVariant& zoneKey) const
{
    ZoneRow row(ZoneItemType::Object, keyOf(record));
    row[NameColumn] = textOf(record, m_fields.objectName);
    row[ZoneRow::Excluded] = boolOf(record, m_fields.exclude);
    // A record that spells the zone's key the same way shares the zone's value instead of
    // converting its own. Matching ignores letter case, so zone "AB1" may also hold a record with
    // "ab1"; that one keeps its own spelling. A call without a zone key converts as well.
    const bool isZonesKey = isAsciiCopy(valueOf(record, m_fields.zoneKey).toBytes(), zoneKey.toString());
    row[ZoneRow::ZoneKey] = isZonesKey ? zoneKey : variantOf(record, m_fields.zoneKey);
    row[ZoneRow::ObjectKey] = variantOf(record, m_fields.objectKey);
    row[ZoneRow::ClassName] = classCaptionOf(valueOf(record, m_fields.className).toBytes());
    return row;
}

// Stored folders may already form a ring.
bool ZoneTables::isWithin(QString folderKey, const QString& subtreeKey) const
{
    // Climbs from the folder to the top and collects the keys on the way, the starting one
    // included. With C in B and B in A, starting at C gives C, B, A, so A cannot go into C, nor C
    // into itself. A folder that is not stored has no owner, which ends the climb.
    QSet<QString> path;
    while (!folderKey.isEmpty() && !path.contains(folderKey)) {
        path.insert(folderKey);
        folderKey = storedRow(ZoneItemType::Folder, folderKey).owner().toString();
    }
    return path.contains(subtreeKey);
}

bool ZoneTables::isCutOff(QString folderKey) const
{
    // The same climb, but it looks for a gap: true as soon as a key on the way has no stored
    // folder. Reaching the top or going round a ring gives false.
    QSet<QString> path;
    while (!folderKey.isEmpty() && !path.contains(folderKey)) {
        if (!contains(ZoneItemType::Folder, folderKey))
            return true;
        path.insert(folderKey);
        folderKey = storedRow(ZoneItemType::Folder, folderKey).owner().toString();
    }
    return false;
}

bool ZoneTables::hasDuplicate(const ZoneRow& row) const
{
    const auto namesakes = namesakesOf(row);
    // The item's own record is passed over, so saving it under an unchanged name is no clash.
    return std::any_of(namesakes.begin(), namesakes.end(),
                       [&](const MDRData* record) { return keyOf(record) != row.key(); });
}

// What must be unique depends on the kind: a caption within its parent folder, a zone's name among
// all zones, an object within its zone. The search keys ignore letter case, so "North" and "north"
// are namesakes.
std::vector<MDRData*> ZoneTables::namesakesOf(const ZoneRow& row) const
{
    switch (row.type()) {
    case ZoneItemType::Folder: return recordsWith(tblZoneFolder, FoldersByParentAndCaption, {row.owner(), row.name()});
    case ZoneItemType::Zone: return recordsWith(tblZone, ZonesByName, {row.name()});
    default: return recordsWith(tblZoneObject, ObjectsByZoneAndObject, {row.owner(), row[ZoneRow::ObjectKey]});
    }
}
