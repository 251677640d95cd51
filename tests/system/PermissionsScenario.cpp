/*
 * Drives the user permissions window through the system tests: groups, users and programs, each on
 * a page with its own table of rows. permissionsScenario pairs each prepare step, which brings the
 * window to the record and may leave edits and ticks unsaved, with the press that stores or
 * deletes. For the comparisons, sheetText reads the tabs of the current row, and everything calls
 * it for the rows of all three pages. Server changes go by record key and window steps by visible
 * names or logins, so both have to match the demo data.
 */
#include "PermissionsSteps.h"
#include "Scenario.h"

namespace {

// The question belongs to the action, so the action comes first; if it cannot be triggered, no
// answer is given.
bool confirm(Workstation& mine, const char* action)
{
    return mine.trigger(action) && mine.answerPopUp(QDialogButtonBox::Ok);
}

// propertiesTab is read twice, once for its property table and once for its ticks, so that a
// change in either shows in the text. The function selects nothing and describes whichever record
// is current.
QString sheetText(Workstation& mine)
{
    QString text = tableText(mine.view(propertiesTab));
    for (const char* tab : {propertiesTab, membersTab, operationsTab})
        text += '\n' + ticksText(mine, tab);
    return text;
}

// A program that another workstation adds has no count of failed tries until the window is opened again, while a
// fresh window reads the count of every account: the added program's count is left out of the comparison.
QString withoutCountOfAddedProgram(QString tableText)
{
    // The parameter is a copy, so replacing in place leaves the caller's text alone. A text
    // without that exact run comes back unchanged.
    return tableText.replace("relay||0", "relay");
}

QString everything(Workstation& mine)
{
    // Each action must stand beside the table that it brings up, since the rows are then clicked
    // in that table.
    const std::pair<const char*, const char*> pages[] = {
        {"actGroups", groupsTable}, {"actUsers", usersTable}, {"actPrograms", programsTable}};
    QStringList lines;
    for (const auto& [mode, name] : pages) {
        // The results of trigger and click are not checked: if one fails, the walk goes on and
        // records whatever is showing.
        mine.trigger(mode);
        QAbstractItemView* table = mine.view(name);
        lines.append(withoutCountOfAddedProgram(tableText(table)));
        // The row count is read again on each turn, so rows that a click adds or drops are taken
        // into account.
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            mine.click(table, table->model()->index(row, 0));
            lines.append(sheetText(mine));
        }
    }
    return lines.join('\n');
}

bool changeElsewhere(TestServer& server)
{
    // A user's mask holds one bit, 1 << number_, for each group. 516 is 512 + 4, the bits of
    // numbers 9 and 2, and 520 is 512 + 8, numbers 9 and 3, so group-new with its number 9 is
    // inserted before both. The Permissions row of user-lanskaya has the user's own key and must
    // go with the user, or the first leftovers query would find it.
    return server.update("Users", "user-gromov", {{"lastName", "Абрамов"}}) &&
           server.insert("Users", "user-new", {{"login_", "new"}, {"lastName", "Дронов"}}) &&
           server.insert("Users", "program-new", {{"login_", "relay"}, {"program", true}}) &&
           server.remove("Users", "user-lanskaya") && server.remove("Permissions", "user-lanskaya") &&
           server.insert("PermissionGroups", "group-new", {{"nameLoc", "Гости"}, {"number_", 9}, {"category", 0}}) &&
           server.update("PermissionGroups", "group-viewers", {{"nameLoc", "Аудит"}, {"category", 2}}) &&
           server.remove("PermissionGroups", "group-admins") &&
           server.insert("Permissions", "user-new", {{"mask", 516}}) &&
           server.update("Permissions", "user-gromov", {{"mask", 520}}) &&
           server.insert("Operations", "op-new", {{"nameLoc", "Печать"}}) &&
           server.update("Operations", "op-view", {{"nameLoc", "Анализ схем"}}) &&
           server.remove("Operations", "op-export");
}

} // namespace

Scenario permissionsScenario()
{
    Scenario scenario{};
    scenario.module = "UserPermissions";
    // Several steps name no row and act on the one that an earlier step left current: the password
    // reset follows the saving of the new program, and the unblocking and deletion of a user
    // follow the edit of gromov. Changing the order would aim them at other records.
    scenario.mainPath = {
        [](Workstation& mine) {
            return mine.trigger("actAddGroup") && toggle(mine, operationsTab, "Ручной ввод") && mine.trigger("actSave");
        },
        [](Workstation& mine) { return mine.click(groupsTable, "Диспетчеры") && confirm(mine, "actDelGroup"); },
        [](Workstation& mine) {
            return mine.trigger("actPrograms") && mine.trigger("actAddProgram") &&
                   editProperty(mine, "Имя программы", "meter") && toggle(mine, propertiesTab, "Службы обмена") &&
                   mine.trigger("actSave");
        },
        [](Workstation& mine) { return mine.trigger("actResetPsw"); },
        [](Workstation& mine) {
            return showUser(mine, "gromov") && editProperty(mine, "Должность", "Мастер") && mine.trigger("actSave");
        },
        [](Workstation& mine) { return confirm(mine, "actUnblockUser"); },
        [](Workstation& mine) { return confirm(mine, "actDelUser"); },
    };
    // Each deletion carries an edit that the user has not saved, which its block stores first.
    scenario.actions = {
        {"group deletion with a tick",
         [](Workstation& mine) {
             return mine.click(groupsTable, "Наблюдатели") && toggle(mine, operationsTab, "Телеуправление");
         },
         [](Workstation& mine) { return confirm(mine, "actDelGroup"); }},
        {"user deletion with an edit and a tick",
         [](Workstation& mine) {
             return showUser(mine, "gromov") && editProperty(mine, "Должность", editedText) &&
                    toggle(mine, propertiesTab, "Администраторы");
         },
         [](Workstation& mine) { return confirm(mine, "actDelUser"); }},
        {"program deletion with a tick",
         [](Workstation& mine) {
             return mine.trigger("actPrograms") && mine.click(programsTable, "exchange") &&
                    toggle(mine, propertiesTab, "Службы обмена");
         },
         [](Workstation& mine) { return confirm(mine, "actDelProgram"); }},
        // A Save stores the record and its ticks together, whether pressed or made by leaving the row.
        {"Save of a user with an edit and a tick",
         [](Workstation& mine) {
             // The edited post is a field of Users while the tick for a group is a bit in
             // Permissions, so a half-done Save could store one without the other.
             return showUser(mine, "gromov") && editProperty(mine, "Должность", editedText) &&
                    toggle(mine, propertiesTab, "Администраторы");
         },
         [](Workstation& mine) { return mine.trigger("actSave"); }},
        {"Save of a new group with a member and an operation",
         [](Workstation& mine) {
             // The new group gets a generated key, which differs from run to run, so
             // PermissionGroups.KeyLink is listed among the press's own values.
             return mine.trigger("actAddGroup") && toggle(mine, membersTab, "Громов А.И. (gromov)") &&
                    toggle(mine, operationsTab, "Ручной ввод");
         },
         [](Workstation& mine) { return mine.trigger("actSave"); },
         {"PermissionGroups.KeyLink"}},
        {"Save of a group's copy with a further operation",
         [](Workstation& mine) {
             // The copy is made and ticked here but stays unsaved, so the press has to store a
             // whole new group.
             return mine.click(groupsTable, "Наблюдатели") && mine.trigger("actCopyGroup") &&
                    toggle(mine, operationsTab, "Ручной ввод");
         },
         [](Workstation& mine) { return mine.trigger("actSave"); },
         {"PermissionGroups.KeyLink"}},
        {"Save of a new user with its password and a tick",
         [](Workstation& mine) {
             // The tick's Permissions row takes the generated key of the new user, which is why
             // Permissions.KeyLink is listed below beside Users.KeyLink.
             return mine.trigger("actUsers") && mine.trigger("actAddUser") &&
                    editProperty(mine, "Учетная запись", "orlov") && toggle(mine, propertiesTab, "Наблюдатели");
         },
         [](Workstation& mine) {
             // The password is supplied before the trigger, so that the answer is ready when the
             // Save opens its dialog.
             enterSecret(mine, "password1", "password1");
             return mine.trigger("actSave");
         },
         {"Users.KeyLink", "Users.psw_log", "Users.psw_ChgTime", "Permissions.KeyLink"}},
        {"Save of a group with a tick on leaving its row",
         [](Workstation& mine) {
             // The press for this one triggers no action: clicking another group leaves the edited
             // row, and that alone has to store the note and the tick.
             return mine.click(groupsTable, "Наблюдатели") && editProperty(mine, "Примечание", editedText) &&
                    toggle(mine, operationsTab, "Телеуправление");
         },
         [](Workstation& mine) { return mine.click(groupsTable, "Диспетчеры"); }},
        {"password change",
         [](Workstation& mine) { return showUser(mine, "lanskaya"); },
         [](Workstation& mine) {
             enterSecret(mine, "password1", "password1");
             return mine.trigger("actChangePsw");
         },
         {"Users.psw_log", "Users.psw_ChgTime"}},
    };
    // The first query finds permissions that belong to neither a user nor an operation. The second
    // finds mask bits without a group: with groups 0 and 2 the sum is 1 + 4 = 5, so a mask of 6
    // leaves 6 & ~5 = 2 and is reported. The sum equals the set of used bits only while group
    // numbers are distinct. Without groups it is NULL, and the query finds nothing.
    scenario.leftovers = QStringList{
        "SELECT KeyLink FROM Permissions WHERE KeyLink NOT IN (SELECT KeyLink FROM Users UNION SELECT KeyLink FROM "
        "Operations)",
        "SELECT KeyLink FROM Permissions WHERE mask & ~(SELECT sum(1 << number_) FROM PermissionGroups)"};
    scenario.showRecord = [](Workstation& mine) { return showUser(mine, "gromov"); };
    scenario.beginEdit = [](Workstation& mine) { return editProperty(mine, "Должность", editedText); };
    scenario.save = [](Workstation& mine) { return mine.trigger("actSave"); };
    // Reads by key the field that beginEdit types into, so the user is found whatever else has
    // been renamed.
    scenario.editedFieldQuery = "SELECT post FROM Users WHERE KeyLink = 'user-gromov'";
    scenario.changeElsewhere = changeElsewhere;
    scenario.deleteShown = [](TestServer& server) { return server.remove("Users", "user-gromov"); };
    scenario.shownText = sheetText;
    scenario.everything = everything;
    return scenario;
}
