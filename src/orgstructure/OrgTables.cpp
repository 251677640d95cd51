/*
 * Fills local copies of the server tables with one request and then keeps them current from
 * notifications. One list of tables ties each server name to its array, its search keys and its
 * kind of tree row, and loading, notifications and lookups by kind all work from it. Loading first
 * takes over the arrays, then rebuilds the workers with a computed caption, and sets the search
 * keys last, because one of them names that caption. A later notification changes the matching
 * array, and a worker's caption is then computed again.
 */
#include "OrgTables.h"

#include "CVrkCliMod.h"
#include "CVrkTools.h"
#include "CommonFunctions.h"
#include "ServerTables.h"

#include <array>

namespace {

// The size given to the computed field "FIO" when addWorkerCaptions adds it.
constexpr int captionSize = 60;

// What loading, notifications and tree lookups need to know of one server table.
struct TableInfo
{
    const char* name;
    // A pointer to member, so that one constant list serves whichever OrgTables object applies it.
    CMDArray OrgTables::*array;
    // Search keys behind the one by record key, each a list of fields parted by semicolons. Their
    // order gives the numbers in OrgKey, starting from 1.
    std::initializer_list<const char*> furtherKeys;
    // None marks a table whose records have no row of their own in the tree.
    OrgItemType kind = OrgItemType::None;
};

// The order of the keys must agree with OrgKey. For "Organizations", "ParentKey;name_" is number
// 1, ByOwner, and "name_" is number 2, OrganizationsByName; swapping them would make both searches
// use the wrong fields.
const TableInfo tableInfos[] = {
    {"Tables", &OrgTables::tblTables, {"nameLat"}},
    {"Fields", &OrgTables::tblFields, {"TablesKey;nameLat"}},
    {"OrgTypes", &OrgTables::tblOrgTypes, {"name_"}},
    {"Organizations", &OrgTables::tblOrganizations, {"ParentKey;name_", "name_"}, OrgItemType::Organization},
    {"Zone_", &OrgTables::tblZone, {}},
    {"MenuFolder",
     &OrgTables::tblMenuFolder,
     {"order_;caption", "order_;ParentKey;caption", "ParentKey;order_;caption"}},
    {"Departments", &OrgTables::tblDepartments, {"ParentTableName;ParentKey;name_"}, OrgItemType::Department},
    {"Roles", &OrgTables::tblRoles, {"DepartmentKey;name_"}, OrgItemType::Role},
    {"Shifts", &OrgTables::tblShifts, {"DepartmentKey;name_"}, OrgItemType::Shift},
    {"ShiftRoles", &OrgTables::tblShiftRoles, {"ShiftKey;RoleKey"}},
    {"Workers", &OrgTables::tblWorkers, {"DepartmentKey;FIO"}, OrgItemType::Worker},
    {"WorkerRoles", &OrgTables::tblWorkerRoles, {"WorkerKey;RoleKey"}},
    {"Users", &OrgTables::tblUsers, {}},
    {"Phones", &OrgTables::tblPhones, {"RowKey;number_;extensionNumber"}},
    {"Emails", &OrgTables::tblEmails, {"RowKey;email"}},
};

// Null for a notification about a table that is not kept here; callers must check.
const TableInfo* infoOf(const TEventNciParse& event)
{
    for (const TableInfo& info : tableInfos) {
        if (event.isFor(info.name))
            return &info;
    }
    return nullptr;
}

const TableInfo& infoOf(OrgItemType kind)
{
    // Neither kind identifies a table: None would match the first table without tree rows, and a
    // folder matches nothing, which leaves no element to return.
    Q_ASSERT(kind != OrgItemType::None && kind != OrgItemType::Folder);
    return *std::find_if(std::begin(tableInfos), std::end(tableInfos),
                         [kind](const TableInfo& info) { return info.kind == kind; });
}

OrgTables::LoadFailure loadFailure(const char* step, const QString& text)
{
    return {QString("CModOrgStructure::loadTables->") + step, text};
}

// Asks for all the tables in one request and hands the model over to the caller, who takes a null
// model for a failed request.
std::unique_ptr<CLiteModel> requestTables(CVrkCliMod* module)
{
    CToolLiteModel tool(module);
    for (const TableInfo& info : tableInfos)
        tool.tables.append(info.name);
    tool.Perform(false);
    return tool.takeModel();
}

// True only when the table changed. Other event codes, and the deletion of a record that is not
// here, give false.
bool applyTo(CMDArray& table, const TEventNciParse& event)
{
    if (event.eventCode == EventInserted)
        return insertToBaseTable(event, &table);
    if (event.eventCode == EventUpdated)
        return updateBaseTable(event, &table);
    MDRData* deleted = event.eventCode == EventDeleted ? findByKey(table, event.key()) : nullptr;
    if (deleted)
        table.RecDel(deleted);
    // After RecDel the pointer serves only as a flag and must not be followed.
    return deleted;
}

// Keeps two cases apart: no record with this key gives nothing, while a record without a name
// gives an empty text.
std::optional<QString> nameIn(const CMDArray& table, const QString& key, const char* field)
{
    const MDRData* record = findByKey(table, key);
    return record ? std::optional(textOf(record, field)) : std::nullopt;
}

/// The fields that a worker's short caption is made of, and the one that holds it.
struct CaptionFields
{
    // Looks the fields up by name once, so that many records can share the result. "FIO" must
    // already have been added to the array.
    explicit CaptionFields(const CMDArray& workers)
        : lastName(MDRFldByName(workers.arrayHandle, "lastName")),
          firstName(MDRFldByName(workers.arrayHandle, "firstName")),
          patronymic(MDRFldByName(workers.arrayHandle, "patronymicName")),
          caption(MDRFldByName(workers.arrayHandle, "FIO"))
    {}

    const MDRField* lastName;
    const MDRField* firstName;
    const MDRField* patronymic;
    const MDRField* caption;
};

std::string_view bytesIn(const MDRData* record, const MDRField* field)
{
    MDRVar value;
    MDRGetVal(field, record, &value);
    return value.toBytes();
}

/// What a byte becomes when its text is read and stored again: "?" where the encoding has no character.
char storedAgain(char byte)
{
    // Built on the first call and then kept: the round trip through the encoding runs once for
    // each of the 256 codes, and after that a byte costs one lookup.
    static const auto table = [] {
        std::array<char, 256> bytes{};
        for (int code = 0; code < 256; ++code) {
            const char original = static_cast<char>(code);
            bytes[code] = toServerText(fromServerText(std::string_view(&original, 1))).at(0);
        }
        return bytes;
    }();
    // Where char is signed, a byte such as 0xC0 is negative and would index before the table
    // without this cast.
    return table[static_cast<uchar>(byte)];
}

/// The caption as it reads when stored: "?" in place of a byte that the encoding has no character for.
std::string shortCaption(const MDRData* worker, const CaptionFields& fields)
{
    std::string caption = workerShortCaption(bytesIn(worker, fields.lastName), bytesIn(worker, fields.firstName),
                                             bytesIn(worker, fields.patronymic));
    std::transform(caption.begin(), caption.end(), caption.begin(), storedAgain);
    return caption;
}

// Overwrites "FIO" from the name parts that the record holds now, so those must be set first.
void setCaption(MDRData* worker, const CaptionFields& fields)
{
    const std::string caption = shortCaption(worker, fields);
    const MDRVar value = MDRVar::ofBytes(caption);
    MDRSetVal(fields.caption, worker, &value);
    MDRSetUser(fields.caption, worker, 1);
}

} // namespace

void keepExactKey(std::vector<MDRData*>& records, const CMDArray& table, const char* field, const QVariant& key)
{
    const MDRField* found = MDRFldByName(table.arrayHandle, field);
    // Converted once, before the loop, so that each record needs only a comparison of bytes.
    const QByteArray bytes = key.isValid() ? toServerText(key.toString()) : QByteArray();
    const auto namesAnother = [&](const MDRData* record) {
        MDRVar value;
        MDRGetVal(found, record, &value);
        // When either side is missing, the record stays only if both are: an invalid key drops a
        // record whose field is filled, and a valid key drops one whose field is null.
        if (!value.hasValue() || !key.isValid())
            return value.hasValue() != key.isValid();
        // A search key takes "ab" and "AB" for the same owner; their bytes differ, so the record
        // is dropped here.
        return !value.isBytes() || value.toBytes() != viewOf(bytes);
    };
    // Removal keeps the order of the rest, so records sorted by name stay sorted.
    records.erase(std::remove_if(records.begin(), records.end(), namesAnother), records.end());
}

std::optional<OrgTables::LoadFailure> OrgTables::loadTables1(CVrkCliMod* module)
{
    const std::unique_ptr<CLiteModel> model = requestTables(module);
    if (!model)
        return loadFailure("LiteModel", QObject::tr("Ошибка при выполнении LiteModel"));
    for (const TableInfo& info : tableInfos) {
        if (CModelTable* loaded = model->GetTableByName(info.name))
            (this->*info.array).TakeFrom(loaded->array);
    }
    // Must come before the search keys are set: this rebuilds the array of workers, and their key
    // "DepartmentKey;FIO" needs the field added here.
    if (QString error; !addWorkerCaptions(module, &error))
        return loadFailure("Workers", error);
    for (const TableInfo& info : tableInfos)
        setSearchKeys(this->*info.array, info.furtherKeys, KeyIgnoreCase);
    return std::nullopt;
}

bool OrgTables::apply(const TEventNciParse& event)
{
    const TableInfo* info = infoOf(event);
    if (!info || !applyTo(this->*info->array, event))
        return false;
    // The caption is not a field of the server's, so it has to follow each inserted or changed
    // name here.
    if (info->kind == OrgItemType::Worker && event.eventCode != EventDeleted)
        setCaption(findByKey(tblWorkers, event.key()));
    return true;
}

OrgItemType OrgTables::kindOf(const TEventNciParse& event)
{
    const TableInfo* info = infoOf(event);
    return info ? info->kind : OrgItemType::None;
}

const char* OrgTables::tableNameOf(OrgItemType kind)
{
    return infoOf(kind).name;
}

std::vector<MDRData*> OrgTables::childrenOf(const QVariant& parentKey, OrgItemType kind) const
{
    // These values match the leading fields of the ByOwner key. Most kinds need the parent's key
    // alone, but the departments' key begins with "ParentTableName", so theirs are "Organizations"
    // and then the parent's key. The name, last in the search key, is left open.
    QVariantList owner{parentKey};
    if (kind == OrgItemType::Department)
        owner.prepend(departmentParentTable);
    const CMDArray& table = tableOf(kind);
    std::vector<MDRData*> records = recordsWith(table, OrgKey::ByOwner, owner);
    // The search ignored letter case and may have found another parent's records too.
    keepExactKey(records, table, parentFieldOf(kind), parentKey);
    // A missing "deleted_" counts as not deleted; found once, it serves every record of the table.
    const MDRField* deleted = canBeMarkedDeleted(kind) ? MDRFldByName(table.arrayHandle, "deleted_") : nullptr;
    if (deleted) {
        const auto isDeleted = [deleted](const MDRData* record) { return boolOf(record, deleted->number); };
        records.erase(std::remove_if(records.begin(), records.end(), isDeleted), records.end());
    }
    return records;
}

// Columns without a case of their own are looked up among the zones.
std::optional<QString> OrgTables::referenceName(int column, const QString& key) const
{
    switch (column) {
    case OrgColumn::ParentKey: return nameIn(tblOrganizations, key, "name_");
    case OrgColumn::OrgTypeKey: return nameIn(tblOrgTypes, key, "name_");
    case OrgColumn::MenuKey: return nameIn(tblMenuFolder, key, "caption");
    case OrgColumn::UserKey: return nameIn(tblUsers, key, "login_");
    default: return nameIn(tblZone, key, "name_");
    }
}

const CMDArray& OrgTables::tableOf(OrgItemType kind) const
{
    return this->*infoOf(kind).array;
}

// Notifications address fields by number, so the caption goes behind the fields of the server's own structure.
bool OrgTables::addWorkerCaptions(CVrkCliMod* module, QString* error)
{
    // Holds the loaded records while tblWorkers gets the server's structure again, this time with
    // room for the caption.
    CMDArray loaded;
    loaded.TakeFrom(tblWorkers);
    if (!GetTableStructure(module->session(), "Workers", tblWorkers, error))
        return false;
    addField(tblWorkers, "FIO", MDR_TEXT, captionSize);
    // Fields are found once for all the records, which share their array's structure.
    std::vector<std::pair<const MDRField*, const MDRField*>> fields;
    // Pairs fields by number, which relies on both arrays having the server's fields in the same
    // order. "FIO" comes behind them and has no counterpart: with 20 loaded fields, 0 to 19 are
    // copied and the caption is number 20.
    for (int field = 0; field < loaded.FldCount(); ++field)
        fields.emplace_back(MDRFldByNum(loaded.arrayHandle, field), MDRFldByNum(tblWorkers.arrayHandle, field));
    const CaptionFields captionFields(tblWorkers);
    for (const MDRData* source : allRecords(loaded)) {
        MDRData* worker = MDARecNew(tblWorkers.arrayHandle);
        for (const auto& [from, to] : fields) {
            MDRVar value;
            MDRGetVal(from, source, &value);
            // A value that cannot be set is passed over and does not fail the load.
            if (MDRSetVal(to, worker, &value) == MD_OK)
                MDRSetUser(to, worker, 1);
        }
        ::setCaption(worker, captionFields);
        // Posted only now, when the record has its caption as well.
        tblWorkers.RecPost(worker);
    }
    return true;
}

void OrgTables::setCaption(MDRData* worker)
{
    ::setCaption(worker, CaptionFields(tblWorkers));
}
