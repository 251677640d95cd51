/*
 * Collects what the property sheet and the contact sheet show for a row of the tree, and draws it.
 * The constructors do all the reading from the tables; showIn works from the collected values
 * alone, so two passports can be compared without touching a sheet. OrgPassport follows a fixed
 * layout per kind and adds check boxes for the links between roles and workers. A kind without a
 * layout, such as a folder or a shift, gives an empty passport.
 */
#include "OrgSheets.h"

#include "CommonFunctions.h"

#include <map>

namespace {

using Editor = PassportEditorKind;

struct PassportLayout
{
    QString caption;
    std::vector<PassportField> fields;
};

// The order of the fields is the order of the rows on the sheet. The names identify rows in
// findPassportField, so they must stay unique within a kind.
std::map<OrgItemType, PassportLayout> passportLayouts()
{
    using namespace OrgColumn;
    const auto tr = [](const char* text) { return QObject::tr(text); };
    return {
        {OrgItemType::Organization,
         {tr("Организация"),
          {{"keyorg", tr("Идентификатор"), Editor::LineEdit, KeyColumn},
           {"parentorg", tr("Организация-родитель"), Editor::Reference, ParentKey},
           {"nameorg", tr("Наименование"), Editor::LineEdit, NameColumn},
           {"typeorg", tr("Тип"), Editor::Reference, OrgTypeKey},
           {"orgrezkey", tr("Зона ведения"), Editor::Reference, ResolutionZoneKey},
           {"orgcontkey", tr("Зона управления"), Editor::Reference, ControlZoneKey},
           {"orgmenukey", tr("Меню"), Editor::Reference, MenuKey}}}},
        {OrgItemType::Department,
         {tr("Структурное подразделение"),
          {{"keydep", tr("Идентификатор"), Editor::LineEdit, KeyColumn},
           {"deporg", tr("Организация"), Editor::Reference, ParentKey},
           {"namedep", tr("Наименование"), Editor::LineEdit, NameColumn},
           {"deprezkey", tr("Зона ведения"), Editor::Reference, ResolutionZoneKey},
           {"depcontkey", tr("Зона управления"), Editor::Reference, ControlZoneKey},
           {"depmenukey", tr("Меню"), Editor::Reference, MenuKey}}}},
        {OrgItemType::Role,
         {tr("Роль"),
          {{"keyrole", tr("Идентификатор"), Editor::LineEdit, KeyColumn},
           {"namerole", tr("Наименование"), Editor::LineEdit, NameColumn}}}},
        {OrgItemType::Worker,
         {tr("Сотрудник"),
          {{"keyworker", tr("Идентификатор"), Editor::LineEdit, KeyColumn},
           {"lastname", tr("Фамилия"), Editor::LineEdit, LastName},
           {"firstname", tr("Имя"), Editor::LineEdit, FirstName},
           {"midname", tr("Отчество"), Editor::LineEdit, MidName},
           {"safetygroup", tr("Группа ТБ"), Editor::SpinBox, SafetyGroup},
           {"userkey", tr("Пользователь ДАРНА"), Editor::Reference, UserKey},
           {"workermenukey", tr("Меню"), Editor::Reference, MenuKey}}}},
    };
}

const PassportLayout& layoutOf(OrgItemType kind)
{
    // Built at the first call and kept, so the captions stay in the language that was installed
    // then. Pointers and references into it remain valid.
    static const std::map<OrgItemType, PassportLayout> layouts = passportLayouts();
    static const PassportLayout none;
    const auto found = layouts.find(kind);
    return found == layouts.end() ? none : found->second;
}

QVariant holdsRole(const OrgTables& tables, const QVariant& workerKey, const QVariant& roleKey)
{
    const CMDArray& table = tables.tblWorkerRoles;
    std::vector<MDRData*> links = recordsWith(table, OrgKey::ByOwner, {workerKey, roleKey});
    // Both ends of the link must match exactly, or a link of a similar key would tick the box.
    keepExactKey(links, table, "WorkerKey", workerKey);
    keepExactKey(links, table, "RoleKey", roleKey);
    return !links.empty();
}

std::vector<MDRData*> contactsOf(const CMDArray& table, const QString& rowKey)
{
    std::vector<MDRData*> contacts = recordsWith(table, OrgKey::ByOwner, {rowKey});
    keepExactKey(contacts, table, "RowKey", rowKey);
    return contacts;
}

} // namespace

// The pointer leads into the static layouts and needs no release. Category and check box rows are
// not part of a layout, so their names give null.
const PassportField* findPassportField(OrgItemType kind, const QString& name)
{
    for (const PassportField& field : layoutOf(kind).fields) {
        if (name == field.name)
            return &field;
    }
    return nullptr;
}

QString nameFieldOf(OrgItemType kind)
{
    for (const PassportField& field : layoutOf(kind).fields) {
        // A worker's layout has no field for NameColumn, so its last name stands in as the name
        // field.
        if (field.column == NameColumn || field.column == OrgColumn::LastName)
            return field.name;
    }
    return {};
}

// A null text would make a null value, which the sheet shows as no reference at all, with nothing to clear.
QString referenceText(const QString& name)
{
    return isBlankName(name) ? QObject::tr("(без названия)") : name;
}

OrgPassport::OrgPassport(const OrgTables& tables, OrgItemType kind, const TabRec& item)
{
    const PassportLayout& layout = layoutOf(kind);
    if (layout.fields.empty())
        return;
    // A row without an editor is a category heading. It goes in first, so that the fields have a
    // category to stand under.
    m_rows.push_back({"properties", layout.caption});
    for (const PassportField& field : layout.fields)
        addField(tables, field, item.data(field.column));
    if (kind == OrgItemType::Role)
        addWorkersOfRole(tables, item);
    else if (kind == OrgItemType::Worker)
        addRolesOfWorker(tables, item);
}

// Draws the rows in order, each editor row under the latest category before it. Unlike the contact
// sheet, it does not clear what is there.
void OrgPassport::showIn(MainPassport& sheet) const
{
    QTreeWidgetItem* category = nullptr;
    for (const Row& row : m_rows) {
        if (!row.editor) {
            category = sheet.addCategoryRow(row.name, row.caption);
            continue;
        }
        QTreeWidgetItem* item = sheet.addEditorRow(row.name, row.caption, *row.editor, category, row.readOnly);
        // Without a value the row is drawn but left unset, which happens to a reference whose
        // record has no name to offer. An invalid QVariant is still a value and is passed on.
        if (row.value)
            sheet.setRowValue(item, *row.value);
        if (row.isFixedReference)
            sheet.disableButtons(item);
    }
    sheet.expandAllPassport();
}

bool OrgPassport::Row::operator==(const Row& other) const
{
    // The editor and the flags are left out because the layout fixes them for a given name. What
    // can differ between two passports is which rows they have and what those show.
    return name == other.name && caption == other.caption && value == other.value;
}

void OrgPassport::addField(const OrgTables& tables, const PassportField& field, const QVariant& value)
{
    const bool isReference = field.editor == Editor::Reference;
    // The key and the references cannot be typed into; the text of a reference is a name looked up
    // from its key.
    Row row{field.name, field.caption, field.editor, isReference || field.column == KeyColumn, value};
    row.isFixedReference = field.isFixedReference();
    // Three outcomes reach the sheet: an invalid value for no reference, a text for one that is
    // found, with a substitute if its name is blank, and nullopt for a key that the tables do not
    // know.
    if (isReference && value.isValid()) {
        const std::optional<QString> name = tables.referenceName(field.column, value.toString());
        row.value = name ? std::optional<QVariant>(referenceText(*name)) : std::nullopt;
    }
    m_rows.push_back(row);
}

// Lists all workers of the role's own department, ticked or not, so that the role can be given as
// well as taken away. The row's name carries the worker's key: key 17 gives "user_17".
void OrgPassport::addWorkersOfRole(const OrgTables& tables, const TabRec& role)
{
    m_rows.push_back({"workers", QObject::tr("Пользователи")});
    for (const MDRData* worker : tables.childrenOf(role.data(OrgColumn::ParentKey), OrgItemType::Worker)) {
        m_rows.push_back({"user_" + keyOf(worker), textOf(worker, "FIO"), Editor::CheckBox, false,
                          holdsRole(tables, keyOf(worker), role.data(KeyColumn))});
    }
}

// The mirror image of addWorkersOfRole, with the roles of the worker's department. holdsRole still
// takes the worker first.
void OrgPassport::addRolesOfWorker(const OrgTables& tables, const TabRec& worker)
{
    m_rows.push_back({"roles", QObject::tr("Роли")});
    for (const MDRData* role : tables.childrenOf(worker.data(OrgColumn::ParentKey), OrgItemType::Role)) {
        m_rows.push_back({"role_" + keyOf(role), textOf(role, "name_"), Editor::CheckBox, false,
                          holdsRole(tables, worker.data(KeyColumn), keyOf(role))});
    }
}

OrgContacts::OrgContacts(const OrgTables& tables, const QString& rowKey)
{
    for (const MDRData* phone : contactsOf(tables.tblPhones, rowKey)) {
        // The type decides which field holds the number: an internal phone has it in
        // extensionNumber, any other in number_.
        const int kind = intOf(phone, "type_");
        m_phones.emplace_back(kind, keyOf(phone), textOf(phone, kind == InternalPhone ? "extensionNumber" : "number_"));
    }
    for (const MDRData* email : contactsOf(tables.tblEmails, rowKey))
        m_emails.emplace_back(keyOf(email), textOf(email, "email"));
}

void OrgContacts::showIn(DataPassport& sheet) const
{
    // Emptied first, since the rows below are only added and would otherwise follow those of the
    // item shown before.
    sheet.clearPassport();
    for (const auto& [kind, key, number] : m_phones)
        sheet.addPhoneRow(kind, key, number);
    for (const auto& [key, address] : m_emails)
        sheet.addEmailRow(key, address);
    sheet.expandAllPassport();
}
