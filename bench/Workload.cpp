/*
 * Describes, for each benchmarked window, the tables it loads, an SQL script that fills the
 * database and the changes that a burst makes. Scripts compute record keys in SQL with keySql and
 * changes compute them in C++ with key; the two give the same text for the same letter and number,
 * so a change can address a generated row without a lookup. The ranges used by the changes
 * therefore depend on the row counts of the full-size scripts, with divisor 1. The descriptions
 * are gathered in one list, built once.
 */
#include "Workload.h"

namespace {

/// A statement that inserts `count` rows into `target`, a table with or without a column list.
/// The expressions in `values` may use the row's number, i, which counts from 0.
QString rows(const QString& target, int count, const QString& values)
{
    // The count goes in before the rest is joined on, so percent signs in the values stay
    // untouched. Row 0 comes from the first SELECT unconditionally: a count of 3 gives i = 0, 1,
    // 2, but a count of 0 still gives one row.
    return QString("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) ").arg(count) +
           "INSERT INTO " + target + " SELECT " + values + " FROM n;\n";
}

// Keys are as long and as scattered as real ones, since that decides what sorting and comparing them costs.
// `kind` is a letter that tells the tables apart.
constexpr qint64 keyFactor = 2654435761, keyModulus = 4294967296;

/// The SQL for the key of the record whose number the expression gives.
QString keySql(char kind, const QString& number = "i")
{
    // The expression stands in parentheses because callers pass ones such as i / 10 - 1. arg fills
    // the lowest-numbered marker first, so %1 and %2 are taken and %08 is left for SQLite's
    // printf; another arg on the result would replace it.
    return "printf('%08X" + QString(24, kind) + "', (" + number +
           QString(") * %1 % %2)").arg(keyFactor).arg(keyModulus);
}

// Must match keySql to the character. Number 1 gives 9E3779B1 and number 2 gives 3C6EF362, each
// followed by the letter 24 times. As the factor is odd, numbers below the modulus do not collide.
QString key(char kind, int number)
{
    return QString::asprintf("%08llX", number * keyFactor % keyModulus) + QString(24, kind);
}

QString archiveScript(int divisor)
{
    const int archives = 200 / divisor, groups = 10000 / divisor;
    // At full size group 203 falls to archive 3 by the remainder of 200, and flags 4 to 7 fall to
    // group 1 by the integer division.
    return rows("Archives (KeyLink, nameLoc, filePath, archiveName, type_, work_, cycleMin, depthDay)", archives,
                keySql('A') + ", 'Архив ' || i, 'C:\\Arch\\', 'arch' || i, 2, 1, 60, 366") +
           rows("MeasurementArchGroup (KeyLink, name_, ArchivesKey, aggregatedData)", groups,
                keySql('G') + ", 'Группа ' || i, " + keySql('A', "i % " + QString::number(archives)) + ", 0") +
           rows("ArchiveGroupFlags", 4 * groups,
                keySql('F') + ", " + keySql('G', "i / 4") + ", i % 4, i % 4, 'Флаг ' || i, 255, '!'");
}

Change archiveChange(int i)
{
    const QString name = QString("Изменение %1").arg(i);
    switch (i % 8) {
    case 0: return {ChangeInsert, "Archives", key('N', i), {{"nameLoc", name}}};
    case 1: return {ChangeUpdate, "Archives", key('A', i / 8), {{"nameLoc", name}}};
    case 2:
        return {ChangeInsert, "MeasurementArchGroup", key('N', i), {{"name_", name}, {"ArchivesKey", key('A', i / 8)}}};
    case 3: return {ChangeUpdate, "MeasurementArchGroup", key('G', i), {{"name_", name}}};
    // Deletes the group that was inserted two changes earlier: i = 12 removes N 10, which i = 10
    // added, so the changes have to be applied in order.
    case 4: return {ChangeDelete, "MeasurementArchGroup", key('N', i - 2)};
    case 5:
        return {ChangeInsert,
                "ArchiveGroupFlags",
                key('N', i),
                {{"MeasurementArchGroupKey", key('G', i)}, {"bitNumber", 9}}};
    case 6: return {ChangeUpdate, "ArchiveGroupFlags", key('F', i), {{"name_", name}}};
    default: return {ChangeDelete, "ArchiveGroupFlags", key('F', i)};
    }
}

Workload archiveWorkload()
{
    const QStringList tables{"Archives",           "MeasurementArchGroup", "ArchiveGroupFlags",
                             "ArchiveGroupValues", "Calculations",         "Fields"};
    return {"ArchEdit", "treeView", tables, archiveScript, archiveChange};
}

Workload calcWorkload()
{
    const auto script = [](int divisor) {
        const int groups = 1000 / divisor, calculations = 500 / divisor;
        return rows("Calculations", calculations, keySql('C') + ", 'f' || i, 'Расчет ' || i, 0, 'result = ' || i") +
               rows("CalcGroup", groups, keySql('G') + ", 'Группа ' || i, i % 2, 60, 1, 0") +
               rows("CalcNum", 10 * groups,
                    keySql('L') + ", " + keySql('G', QString("i % %1").arg(groups)) + ", " +
                        keySql('C', QString("i / 7 % %1").arg(calculations)) + ", i % 2");
    };
    const auto change = [](int i) -> Change {
        // Halving i keeps the number within the script's 500 calculations: i = 999 gives 499.
        const QVariantMap link{{"CalcCycleKey", key('G', i)}, {"CalculationsKey", key('C', i / 2)}};
        switch (i % 6) {
        case 0: return {ChangeInsert, "CalcGroup", key('H', i), {{"nameLoc", QString("Группа %1а").arg(i)}}};
        case 1: return {ChangeInsert, "CalcNum", key('M', i), link};
        case 2: return {ChangeUpdate, "CalcGroup", key('G', i), {{"nameLoc", QString("Бывшая %1").arg(i)}}};
        // One link further on than the group number, since link i already belongs to group i: for
        // i = 9, link 10 moves from group 10 to group 9.
        case 3: return {ChangeUpdate, "CalcNum", key('L', i + 1), link};
        // The offset keeps the deleted links, from 1004 up, clear of those that the updates above
        // touch, which end at 1000.
        case 4: return {ChangeDelete, "CalcNum", key('L', i + 1000)};
        default: return {ChangeDelete, "CalcGroup", key('G', i)};
        }
    };
    return {"PeriodicCalc", "treeView", {"CalcGroup", "CalcNum", "Calculations", "Fields"}, script, change};
}

// Ten departments to an organisation and ten workers to a department; a tenth of the organisations are top-level.
QString orgStructureScript(int divisor)
{
    const int organizations = 200 / divisor, departments = organizations * 10, workers = departments * 10;
    // Organisation 37 gets parent 30, while 30 itself has remainder 0 and, with no ELSE, a NULL
    // parent. The last statement gives role i to worker i * 10, the first one of department i.
    return rows("Organizations (KeyLink, ParentKey, name_, deleted_)", organizations,
                keySql('A') + ", CASE WHEN i % 10 THEN " + keySql('A', "i / 10 * 10") + " END, 'Филиал ' || i, 0") +
           rows("Departments (KeyLink, ParentTableName, ParentKey, name_, deleted_)", departments,
                keySql('B') + ", 'Organizations', " + keySql('A', "i / 10") + ", 'Служба ' || i, 0") +
           rows("Roles", departments, keySql('C') + ", " + keySql('B') + ", 'Диспетчер'") +
           rows("Workers", workers,
                keySql('D') + ", " + keySql('B', "i / 10") + ", 'Фамилия' || i, 'Имя', 'Отчество', 4, NULL, NULL, 0") +
           rows("WorkerRoles", departments, keySql('E') + ", " + keySql('D', "i * 10") + ", " + keySql('C'));
}

Change orgStructureChange(int i)
{
    switch (i % 5) {
    case 0: return {ChangeInsert, "Workers", key('F', i), {{"DepartmentKey", key('B', i)}, {"lastName", "Новиков"}}};
    case 1: return {ChangeUpdate, "Workers", key('D', i), {{"deleted_", true}}};
    // The remainder stays within the 200 organisations of the full script: department 12 moves
    // from organisation 1 to 12.
    case 2: return {ChangeUpdate, "Departments", key('B', i), {{"ParentKey", key('A', i % 200)}}};
    case 3: return {ChangeUpdate, "Organizations", key('A', i / 5), {{"name_", QString("Район %1").arg(i)}}};
    default: return {ChangeDelete, "Roles", key('C', i)};
    }
}

Workload orgStructureWorkload()
{
    const QStringList tables{"Tables",     "Fields",      "OrgTypes", "Organizations", "Zone_",
                             "MenuFolder", "Departments", "Roles",    "Shifts",        "ShiftRoles",
                             "Workers",    "WorkerRoles", "Users",    "Phones",        "Emails"};
    return {"OrgStructure", "tvTree", tables, orgStructureScript, orgStructureChange};
}

QString zonesScript(int divisor)
{
    const int folders = 500 / divisor, zones = 5000 / divisor, objects = 100000 / divisor;
    // Folders 0 to 9 have no parent; after them ten go under each earlier folder in turn, so
    // folder 57 lies in folder 4.
    const QString parent = "CASE WHEN i >= 10 THEN " + keySql('F', "i / 10 - 1") + " END";
    return rows("ZoneFolder", folders, keySql('F') + ", 'Папка ' || i, " + parent + ", (i % 10 + 1) * 1000") +
           rows("Zone_", zones, keySql('Z') + ", 'Зона ' || i, 'Комментарий ' || i, " + keySql('F', "i / 10")) +
           rows("IdentifiedObject", objects, keySql('O') + ", 'Class' || (i % 20), 'Объект ' || i, 'О-' || i") +
           rows("ZoneObject", objects,
                keySql('M') + ", " + keySql('Z', "i % " + QString::number(zones)) + ", " + keySql('O') + ", i % 7 = 0");
}

Change zonesChange(int i)
{
    switch (i % 5) {
    case 0:
        return {ChangeInsert, "ZoneObject", key('N', i), {{"ZoneKey", key('Z', i + 1)}, {"ObjectKey", key('O', i)}}};
    case 1: return {ChangeInsert, "Zone_", key('N', i), {{"name_", key('N', i)}, {"FolderKey", key('F', i / 2)}}};
    // Link i starts in zone i, so i + 1 is a real move.
    case 2: return {ChangeUpdate, "ZoneObject", key('M', i), {{"ZoneKey", key('Z', i + 1)}}};
    case 3: return {ChangeUpdate, "ZoneFolder", key('F', i / 2), {{"caption", QString("Район %1").arg(i)}}};
    default: return {ChangeDelete, "ZoneObject", key('M', i)};
    }
}

Workload zonesWorkload()
{
    return {"CfgZones",  "tvTree",    {"Tables", "ZoneFolder", "Zone_", "ZoneObject", "IdentifiedObject"},
            zonesScript, zonesChange, 1.2}; // a quarter of a million rows, with a search key more than the floor needs
}

QString permissionsScript(int divisor)
{
    const int accounts = 10000 / divisor, operations = 1000 / divisor;
    // Evaluated from left to right, so the result is even and lies between 2 and 2147483646, which
    // fits a signed 32-bit integer: row 0 gives 2 and row 1 gives 15840.
    const QString mask = "i * 7919 % 1073741823 * 2 + 2";
    // Permissions rows carry the key of the user or operation they belong to; that is how
    // permissionsChange reaches a user's mask with a U key.
    return "INSERT INTO System VALUES ('tries', 'MAX_PSW_TRY_CNT', '3'), ('days', 'MAX_PSW_DAYS', '90');\n" +
           rows("PermissionGroups", 31, keySql('G') + ", 'Группа ' || i, i + 1, 'Примечание', 1, 0, NULL") +
           rows("Users", accounts,
                keySql('U') + ", 'login' || i, 'Фамилия ' || (i * 7919 % 10007), 'Имя', 'Отчество', 'Служба ' || "
                              "(i % 50), '2-14', 'Инженер', NULL, i % 20 = 0, printf('%060d', i), NULL, "
                              "unixepoch() - i * 1000, i % 4, '10.0.0.0/8', NULL, NULL") +
           rows("Operations", operations, keySql('O') + ", 'Операция ' || i") +
           rows("Permissions", accounts, keySql('U') + ", " + mask + ", '$Tbl_Users', NULL") +
           rows("Permissions", operations, keySql('O') + ", " + mask + ", '$Tbl_Operations', NULL");
}

Change permissionsChange(int i)
{
    const QString name = QString("Новая %1").arg(i * 7919 % 1009);
    switch (i % 5) {
    case 0: return {ChangeInsert, "Users", key('N', i), {{"login_", QString("new%1").arg(i)}, {"lastName", name}}};
    case 1: return {ChangeUpdate, "Users", key('U', i), {{"lastName", name}}};
    case 2: return {ChangeDelete, "Users", key('U', i)};
    case 3: return {ChangeUpdate, "Permissions", key('U', i), {{"mask", i}}};
    default: return {ChangeUpdate, "Operations", key('O', i), {{"nameLoc", name}}};
    }
}

Workload permissionsWorkload()
{
    const QStringList tables{"Users", "Permissions", "PermissionGroups", "Operations", "System", "Fields"};
    return {"UserPermissions", "TV_Gr_Groups", tables, permissionsScript, permissionsChange};
}

} // namespace

const std::vector<Workload>& workloads()
{
    // Callers keep pointers and references to the elements, which stay valid because the list is
    // built at the first call and never altered.
    static const std::vector<Workload> all{archiveWorkload(), calcWorkload(), permissionsWorkload(), zonesWorkload(),
                                           orgStructureWorkload()};
    return all;
}
