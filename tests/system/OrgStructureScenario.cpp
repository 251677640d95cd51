/*
 * Drives the organisation tree window through the system tests by filling in one Scenario. The
 * steps find rows of tvTree by the names in the demo data and work through the helpers of
 * OrgSteps.h, while the server-side changes address records by key. visitRows walks the whole tree
 * for the full text, and shownSheets gives the text of the current row both to it and to
 * shownText. The three change functions run in a fixed order, since changeStaff fills a department
 * that changeStructure inserts.
 */
#include "OrgSteps.h"
#include "Scenario.h"

using namespace org;

namespace {

QString shownSheets(Workstation& desk)
{
    return properties(desk) + ' ' + contacts(desk);
}

// Depth-first: a row's own line comes before the lines of the rows below it. An invalid parent
// stands for the top level, and a view without a model gives an empty text.
QString visitRows(Workstation& desk, const QModelIndex& parent)
{
    QAbstractItemView* view = desk.view("tvTree");
    QString text;
    for (int row = 0; view->model() && row < view->model()->rowCount(parent); ++row) {
        // If the click makes the model move or drop rows, the persistent index follows its row, or
        // turns invalid when the row is gone.
        const QPersistentModelIndex index = view->model()->index(row, 0, parent);
        desk.click(view, index);
        text += current(desk) + ": " + shownSheets(desk) + '\n';
        // An invalid parent would mean the top level, so descending from a lost row would start
        // the whole walk again inside itself.
        if (index.isValid())
            text += visitRows(desk, index);
    }
    return text;
}

// The steps build on one another: the second adds its department wherever the first left the
// window, and the fourth looks for the name that the third typed.
std::vector<Scenario::Step> mainPath()
{
    return {
        [](Workstation& desk) {
            return select(desk, "Южный филиал") && desk.trigger("actNewChildOrg") && desk.type("Участок") &&
                   pick(desk, "orgrezkey", "Промзона") && desk.trigger("actSave");
        },
        [](Workstation& desk) { return desk.trigger("actNewDepartment") && desk.trigger("actSave"); },
        [](Workstation& desk) { return typeInto(desk, "namedep", "Гараж") && desk.trigger("actSave"); },
        [](Workstation& desk) { return select(desk, "Гараж") && deleteCurrent(desk); },
        [](Workstation& desk) { return select(desk, "Ланская М.О.") && deleteCurrent(desk); },
    };
}

bool changeStructure(TestServer& server)
{
    // org-east comes first because org-north moves under it. Organisations and departments are
    // deleted by setting deleted_, so their rows stay in the table. The chain stops at the first
    // change that fails.
    return server.insert("Organizations", "org-east", {{"ParentKey", "org-grid"}, {"name_", "Восточный филиал"}}) &&
           server.update("Organizations", "org-north", {{"name_", "Ямальский филиал"}, {"ParentKey", "org-east"}}) &&
           server.update("Organizations", "org-south", {{"deleted_", true}}) &&
           server.insert("Departments", "dep-radio",
                         {{"ParentTableName", "Organizations"}, {"ParentKey", "org-north"}, {"name_", "Связь"}}) &&
           server.update("Departments", "dep-dispatch", {{"name_", "ЦУС"}, {"ParentKey", "org-plant"}}) &&
           server.update("Departments", "dep-crew", {{"deleted_", true}});
}

bool changeStaff(TestServer& server)
{
    // dep-radio must exist by now, and post-4 comes after the role and the worker that it links.
    // The shift and the role link are removed outright, while the worker is only flagged.
    return server.insert("Roles", "role-engineer", {{"DepartmentKey", "dep-radio"}, {"name_", "Инженер"}}) &&
           server.update("Roles", "role-senior", {{"name_", "Главный диспетчер"}}) &&
           server.remove("Shifts", "shift-night") &&
           server.insert("Workers", "worker-new", {{"DepartmentKey", "dep-radio"}, {"lastName", "Ежов"}}) &&
           server.update("Workers", "worker-gromov", {{"lastName", "Ясенев"}, {"DepartmentKey", "dep-radio"}}) &&
           server.update("Workers", "worker-veresov", {{"deleted_", true}}) &&
           server.insert("WorkerRoles", "post-4", {{"WorkerKey", "worker-new"}, {"RoleKey", "role-engineer"}}) &&
           server.remove("WorkerRoles", "post-2");
}

bool changeReferences(TestServer& server)
{
    return server.update("Zone_", "zone-ozernaya", {{"name_", "Приозерная"}}) &&
           server.remove("Zone_", "zone-industry") && server.update("OrgTypes", "type-branch", {{"name_", "Район"}}) &&
           server.update("MenuFolder", "menu-common", {{"caption", "Главное меню"}}) &&
           server.update("Users", "user-lanskaya", {{"login_", "maria"}}) &&
           server.insert("Phones", "phone-5", {{"RowKey", "org-north"}, {"type_", 1}, {"number_", "0005550111"}}) &&
           server.remove("Emails", "mail-1");
}

std::vector<Scenario::Action> actions()
{
    const auto deleting = [](Workstation& desk) { return deleteCurrent(desk); };
    // The third action leaves a typed name unsaved, so that its deletion meets a pending edit.
    return {
        {"deleting a worker with his role links", [](Workstation& desk) { return select(desk, "Ланская М.О."); },
         deleting},
        {"deleting a department", [](Workstation& desk) { return select(desk, "Выездная бригада"); }, deleting},
        {"deleting an organisation whose name is being edited",
         [](Workstation& desk) { return select(desk, "Южный филиал") && typeInto(desk, "nameorg", editedText); },
         [](Workstation& desk) { return desk.trigger("actDelete") && desk.answerPopUp(QDialogButtonBox::Yes); }},
    };
}

} // namespace

Scenario orgStructureScenario()
{
    Scenario scenario{};
    scenario.module = "OrgStructure";
    scenario.mainPath = mainPath();
    scenario.actions = actions();
    // The first two queries catch a worker's deletion stopped halfway from either side: the worker
    // flagged but his role links left, or the links gone but worker-lanskaya still there. The
    // third finds departments whose parent row does not exist.
    scenario.leftovers =
        QStringList{"SELECT WorkerKey FROM WorkerRoles JOIN Workers ON Workers.KeyLink = WorkerKey WHERE deleted_",
                    "SELECT KeyLink FROM Workers WHERE KeyLink = 'worker-lanskaya' AND NOT deleted_ "
                    "AND KeyLink NOT IN (SELECT WorkerKey FROM WorkerRoles)",
                    "SELECT KeyLink FROM Departments WHERE ParentKey NOT IN (SELECT KeyLink FROM Organizations)"};
    scenario.showRecord = [](Workstation& desk) { return select(desk, "Северный филиал"); };
    scenario.beginEdit = [](Workstation& desk) { return typeInto(desk, "nameorg", editedText); };
    scenario.save = [](Workstation& desk) { return desk.trigger("actSave"); };
    // The query goes by key because the edit replaces the very name by which showRecord finds the
    // row.
    scenario.editedFieldQuery = "SELECT name_ FROM Organizations WHERE KeyLink = 'org-north'";
    scenario.changeElsewhere = [](TestServer& server) {
        return changeStructure(server) && changeStaff(server) && changeReferences(server);
    };
    scenario.deleteShown = [](TestServer& server) {
        return server.update("Organizations", "org-north", {{"deleted_", true}});
    };
    scenario.shownText = shownSheets;
    scenario.everything = [](Workstation& desk) { return visitRows(desk, {}); };
    return scenario;
}
