/*
 * Describes the windows that the random test drives: for each one, the changes another session may
 * make, the actions taken in the window itself, and the seeds that run by default. An action is a
 * function over a Run that draws a row and an edit, lets other changes in through meanwhile, then
 * fires or saves. It returns words for the log, or an empty string when the step could not be
 * taken. Most of the state is in the Run: the server, the window, the columns the action means to
 * write and the faults found. Expected values are read from the server after meanwhile, because
 * the window must act on what is stored at that moment.
 */
#include "KeptCurrent.h"
#include "PermissionsSteps.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>

namespace {

// The zones window.

const char* const folderMoves[] = {"actUp", "actDown", "actUpEnd", "actDownEnd"};

// Keys of the folders that share this one's parent, itself included, by stored order. ifnull turns
// a missing parent into an empty text, because in SQL a comparison with NULL is never true and the
// top folders would find no siblings.
QStringList foldersBeside(Run& run, const QString& key)
{
    const QString parent = run.field("ZoneFolder", key, "ifnull(ParentKey, '')");
    return run.server
        .query("SELECT KeyLink FROM ZoneFolder WHERE ifnull(ParentKey, '') = " + quoted(parent) + " ORDER BY order_")
        .split("; ");
}

/// Where a move takes a folder among its siblings as the server holds them; -1 when their order is not plain.
int placeAfterMove(Run& run, const QString& key, int move)
{
    // The second query compares the number of different orders with the number of rows. It gives 0
    // when two siblings share an order and also when one has none, since count(DISTINCT) passes
    // over NULL. In either case the sorted list does not settle a single place for the folder.
    const QStringList siblings = foldersBeside(run, key);
    const QString orders =
        run.server.query("SELECT count(DISTINCT order_) = count(*) FROM ZoneFolder WHERE ifnull(ParentKey, '') = " +
                         quoted(run.field("ZoneFolder", key, "ifnull(ParentKey, '')")));
    const int from = siblings.indexOf(key);
    if (from < 0 || orders != "1")
        return -1;
    // The array follows the order of folderMoves, so the two must change together. With four
    // siblings and the folder at place 1 it holds 0, 2, 0 and 3, so actDown gives 2. At either end
    // the clamps leave the folder where it is.
    const int last = siblings.size() - 1;
    const int places[] = {std::max(from - 1, 0), std::min(from + 1, last), 0, last};
    return places[move];
}

// Moves a folder by one of the four actions and checks the place it gets on the server. There is
// no save step: the order is read back from the server right after the action fires.
QString moveFolder(Run& run)
{
    if (const QString path = selectRow(run, "tvTree"); !path.isEmpty())
        run.meanwhile("at " + path);
    else
        return {};
    const int move = run.number(0, 3);
    // Read after meanwhile and not taken from the row selected above, so that the key, the
    // expected place and the action all concern the row that is current now.
    const QString key = keyOfRow(run.mine.view("tvTree")->currentIndex());
    run.intended = QStringList{"order_"};
    // Must be worked out before the action fires, since it reads the siblings as they stand before
    // the move.
    const int expected = placeAfterMove(run, key, move);
    const QString done = QString("%1 on %2").arg(folderMoves[move], key);
    if (!fire(run.mine, folderMoves[move]))
        return {};
    // The siblings are queried again, because the move has changed their order. An expected place
    // of -1 skips the check.
    if (expected >= 0 && foldersBeside(run, key).indexOf(key) != expected)
        run.fault(QString("zones: %1 left the folder at place %2, not %3,")
                      .arg(done)
                      .arg(foldersBeside(run, key).indexOf(key))
                      .arg(expected));
    return done;
}

// Drags one row of the tree onto another through the model's own drop methods, with no mouse
// involved. A pair that the model refuses counts as a step not taken.
QString dropZoneRow(Run& run)
{
    QAbstractItemModel* model = run.mine.view("tvTree")->model();
    const QModelIndex current = run.mine.view("tvTree")->currentIndex();
    // Half of the time the dragged row is the current one, whose sheet the window is showing. The
    // indexes are persistent so that they follow their rows if the model changes.
    const QPersistentModelIndex source = current.isValid() && run.chance(50) ? current : anyRow(run, "tvTree");
    const QPersistentModelIndex target = anyRow(run, "tvTree");
    const std::unique_ptr<QMimeData> mime(source.isValid() ? model->mimeData({source}) : nullptr);
    // Row and column of -1 mean a drop on the target itself and not between its children. The same
    // arguments go to dropMimeData below, so the question asked is about the drop that is made.
    if (!mime || !model->canDropMimeData(mime.get(), Qt::MoveAction, -1, -1, target))
        return {};
    // Put into words before the drop, which may move or remove the rows that the keys are read
    // from.
    const QString done = QString("drop %1 on %2").arg(keyOfRow(source), keyOfRow(target));
    run.intended = QStringList{"FolderKey", "ParentKey", "ZoneKey", "order_"};
    model->dropMimeData(mime.get(), Qt::MoveAction, -1, -1, target);
    return done;
}

// Types a new name or comment into the property sheet, with the name drawn in 70 of 100 cases.
// meanwhile stands between the typing and the save, so a change let in there meets an edit that is
// still unsaved.
QString editZoneRow(Run& run)
{
    const QString path = selectRow(run, "tvTree");
    const QString property = run.chance(70) ? "Наименование" : "Комментарий", text = run.freshName();
    if (path.isEmpty() || !run.mine.click("tvProp", property, 1) || !run.mine.type(text))
        return {};
    run.meanwhile(typed(property, text, path));
    return saving(run);
}

// The zones window. Folders, zones and the objects in zones can all come, go and change places
// under it.
Window zones()
{
    const QString folders = "SELECT KeyLink FROM ZoneFolder";
    // Orders already in use are among the choices, so two siblings can come to share one. That is
    // the case in which placeAfterMove gives no answer and moveFolder checks nothing.
    const QString orders = "SELECT order_ FROM ZoneFolder UNION SELECT 1000 UNION SELECT 2500";
    return {zonesScenario(),
            "tvTree",
            "actCancel",
            {"ZoneFolder", "Zone_", "ZoneObject"},
            {
                insertElsewhere("ZoneFolder", "caption",
                                {{"ParentKey", folders + " UNION SELECT 'NULL'"}, {"order_", orders}}),
                insertElsewhere("Zone_", "name_", {{"FolderKey", folders}}),
                insertElsewhere("Zone_", "comment", {{"FolderKey", folders}, {"name_", "Тёплая"}}),
                insertElsewhere(
                    "ZoneObject", nullptr,
                    {{"ZoneKey", "SELECT KeyLink FROM Zone_"}, {"ObjectKey", "SELECT KeyLink FROM IdentifiedObject"}}),
                removeElsewhere("Zone_"),
                removeElsewhere("ZoneFolder"),
                removeElsewhere("ZoneObject"),
                setElsewhere("ZoneObject", "exclude", "SELECT 0 UNION SELECT 1"),
            },
            {
                renameElsewhere("ZoneFolder", "caption"),
                renameElsewhere("Zone_", "name_"),
                setElsewhere("Zone_", "FolderKey", folders),
                setElsewhere("Zone_", "comment", "SELECT caption FROM ZoneFolder"),
                // Under a top folder or to the top, which can make no loop.
                setElsewhere("ZoneFolder", "ParentKey",
                             folders + " WHERE ParentKey IS NULL AND KeyLink <> %1 UNION SELECT 'NULL'"),
                setElsewhere("ZoneFolder", "order_", orders),
            },
            {
                editZoneRow,
                moveFolder,
                dropZoneRow,
                atOnce(editZoneRow, dropZoneRow),
                atOnce(moveFolder, moveFolder),
                deleting("tvTree", "actDelete"),
            },
            {1, 15, 27}};
}

// The organisation window.

QString editOrgRow(Run& run)
{
    // The sheet has a separate name editor for an organisation, a department and a role. The one
    // that is visible tells which kind of row was drawn, so the loop takes the first visible
    // editor and edits only that.
    const QString path = selectRow(run, "tvTree"), text = run.freshName();
    for (const char* field : {"nameorg", "namedep", "namerole"}) {
        auto* editor = run.mine.view("twProp")->findChild<QLineEdit*>(field);
        if (path.isEmpty() || !editor || !editor->isVisible())
            continue;
        // Qt gives keyboard focus only within the active window. Without this line setFocus would
        // merely be remembered, and the typed text could miss the editor.
        QApplication::setActiveWindow(run.mine.window());
        editor->setFocus();
        if (!run.mine.type(text))
            return {};
        run.meanwhile(typed(field, text, path));
        return saving(run);
    }
    // Reached when no row was selected or when the row has none of these three editors on show.
    return {};
}

// The organisation window. A record can leave it in two ways, by being marked in deleted_ or by
// being removed from its table, and the changes cover both: organisations are only marked, roles
// only removed, departments and workers either.
Window orgStructure()
{
    const QString orgs = "SELECT KeyLink FROM Organizations", departments = "SELECT KeyLink FROM Departments";
    return {orgStructureScenario(),
            "tvTree",
            "actCancel",
            {"Organizations", "Departments", "Roles", "Workers", "OrgTypes"},
            {
                renameElsewhere("Organizations", "name_"),
                renameElsewhere("Departments", "name_"),
                renameElsewhere("Workers", "lastName"),
                renameElsewhere("Roles", "name_"),
                renameElsewhere("OrgTypes", "name_"),
                insertElsewhere("Organizations", "name_",
                                {{"ParentKey", orgs + " UNION SELECT 'NULL'"},
                                 {"OrgTypeKey", "SELECT KeyLink FROM OrgTypes"},
                                 {"deleted_", "0"}}),
                insertElsewhere("Departments", "name_",
                                {{"ParentTableName", "Organizations"}, {"ParentKey", orgs}, {"deleted_", "0"}}),
                insertElsewhere("Workers", "lastName", {{"DepartmentKey", departments}, {"deleted_", "0"}}),
                insertElsewhere("Roles", "name_", {{"DepartmentKey", departments}}),
                setElsewhere("Organizations", "deleted_", "SELECT 1"),
                setElsewhere("Departments", "deleted_", "SELECT 1"),
                setElsewhere("Workers", "DepartmentKey", departments),
                setElsewhere("Workers", "deleted_", "SELECT 1"),
                removeElsewhere("Workers"),
                removeElsewhere("Roles"),
                removeElsewhere("Departments"),
            },
            {
                // Under a top organisation or to the top, which can make no loop.
                setElsewhere("Organizations", "ParentKey",
                             orgs + " WHERE ParentKey IS NULL AND KeyLink <> %1 UNION SELECT 'NULL'"),
                setElsewhere("Organizations", "OrgTypeKey", "SELECT KeyLink FROM OrgTypes"),
                setElsewhere("Organizations", "ControlZoneKey", "SELECT KeyLink FROM Zone_ UNION SELECT 'NULL'"),
                setElsewhere("Departments", "ParentKey", orgs),
                setElsewhere("Departments", "MenuFolderKey", "SELECT KeyLink FROM MenuFolder UNION SELECT 'NULL'"),
            },
            {
                editOrgRow,
                deleting("tvTree", "actDelete"),
                atOnce(editOrgRow, deleting("tvTree", "actDelete")),
            },
            {18, 27, 96}};
}

// The archive window.

/// Edits the name of one of the current group's flags, or moves it by priority, and saves.
QString editFlag(Run& run)
{
    // The flag list depends on the current group, so a row is selected first. A hidden list or one
    // without a model means that the row drawn has no flags to edit.
    QAbstractItemView* flags = run.mine.view("treeView_F");
    if (selectRow(run, "treeView").isEmpty() || !flags->isVisible() || !flags->model())
        return {};
    const QModelIndex flag = anyRow(run, "treeView_F");
    if (!run.mine.click(flags, flag.siblingAtColumn(1)))
        return {};
    // The key is read before the move, which can reorder the rows and leave this index on another
    // flag.
    const QString done = "flag " + keyOfRow(flag);
    if (run.chance(50)) {
        const char* move = run.chance(50) ? "moveUpAct" : "moveDownAct";
        if (!fire(run.mine, move))
            return {};
        run.intended = QStringList{"priority"};
        run.meanwhile(done + ' ' + move);
        return saving(run, "saveAct");
    }
    const QString text = run.freshName();
    // F2 opens the cell's editor and Return closes it with the new name. Only then does meanwhile
    // run, so other changes meet a finished edit that waits to be saved.
    run.mine.press(Qt::Key_F2);
    if (!run.mine.type(text))
        return {};
    run.mine.press(Qt::Key_Return);
    run.meanwhile(typed("name", text, done));
    return saving(run, "saveAct");
}

// The archive window, where flags and values hang on a group, and a group on an archive. Removing
// or moving a record higher up therefore touches rows that an edit may be resting on. Flag
// priorities can be set to one already in use, so editFlag may have to move a flag among equals.
Window archive()
{
    const QString archives = "SELECT KeyLink FROM Archives", groups = "SELECT KeyLink FROM MeasurementArchGroup";
    const char* ofGroup = "MeasurementArchGroupKey";
    return {
        archiveScenario(),
        "treeView",
        "cancelAct",
        {"Archives", "MeasurementArchGroup", "ArchiveGroupFlags", "ArchiveGroupValues"},
        {
            renameElsewhere("Archives", "nameLoc"),
            renameElsewhere("MeasurementArchGroup", "name_"),
            renameElsewhere("ArchiveGroupFlags", "name_"),
            insertElsewhere("Archives", "nameLoc", {{"type_", "2"}, {"cycleDaySign", "1"}}),
            insertElsewhere("MeasurementArchGroup", "name_", {{"ArchivesKey", archives}}),
            insertElsewhere("ArchiveGroupFlags", "name_",
                            {{ofGroup, groups}, {"bitNumber", "SELECT 5 UNION SELECT 6"}, {"priority", "3"}}),
            insertElsewhere("ArchiveGroupValues", "displayValue", {{ofGroup, groups}, {"archValue", "7"}}),
            removeElsewhere("MeasurementArchGroup"),
            removeElsewhere("Archives"),
            removeElsewhere("ArchiveGroupFlags"),
            removeElsewhere("ArchiveGroupValues"),
        },
        {
            renameElsewhere("Archives", "filePath"),
            renameElsewhere("MeasurementArchGroup", "comment"),
            setElsewhere("MeasurementArchGroup", "ArchivesKey", archives),
            setElsewhere("MeasurementArchGroup", "aggregatedData", "SELECT 0 UNION SELECT 1"),
            setElsewhere("Archives", "work_", "SELECT 0 UNION SELECT 1"),
            setElsewhere("Archives", "cycleMin", "SELECT 5 UNION SELECT 15"),
            setElsewhere("ArchiveGroupFlags", "priority", "SELECT priority FROM ArchiveGroupFlags UNION SELECT 9"),
            setElsewhere("ArchiveGroupFlags", "color", "SELECT 255 UNION SELECT 65280"),
        },
        {
            editingSheet("treeView", "treeView_2", {"Наименование", "Путь к файлам", "Имя файла архива"}, "saveAct"),
            editFlag,
            deleting("treeView", "deleteAct", QMessageBox::Ok),
            atOnce(editingSheet("treeView", "treeView_2", {"Наименование"}, "saveAct"),
                   deleting("treeView", "deleteAct", QMessageBox::Ok)),
        },
        {5, 12, 18}};
}

// The calculations window.

/// Turns a calculation of a group on or off, and saves.
QString toggleCalc(Run& run)
{
    // The check box is on show only for some rows; for the others the step is not taken. click
    // flips whatever state the box has, so the same step turns a calculation on or off.
    const QString path = selectRow(run, "treeView");
    auto* box = run.mine.child<QCheckBox>("checkBox");
    if (path.isEmpty() || !box->isVisible())
        return {};
    box->click();
    // Only work_ is meant to be written. Another column of the record may have changed meanwhile,
    // and the save has no business with it.
    run.intended = QStringList{"work_"};
    run.meanwhile("toggle " + path);
    return saving(run, "saveAct");
}

// The calculations window. A CalcNum record ties a calculation to a group and has no name of its
// own, hence the null name column in its insert. Changing its CalcCycleKey moves the calculation
// to another group while the window may be showing it.
Window calc()
{
    const QString cycles = "SELECT KeyLink FROM CalcGroup", calculations = "SELECT KeyLink FROM Calculations";
    return {calcScenario(),
            "treeView",
            "cancelAct",
            {"CalcGroup", "CalcNum"},
            {
                renameElsewhere("CalcGroup", "nameLoc"),
                insertElsewhere("CalcGroup", "nameLoc", {{"srvGroup", "1"}, {"work_", "1"}, {"cycleSec", "60"}}),
                insertElsewhere("CalcNum", nullptr,
                                {{"CalcCycleKey", cycles}, {"CalculationsKey", calculations}, {"work_", "1"}}),
                removeElsewhere("CalcGroup"),
                removeElsewhere("CalcNum"),
            },
            {
                setElsewhere("CalcGroup", "cycleSec", "SELECT 30 UNION SELECT 600"),
                setElsewhere("CalcGroup", "delay", "SELECT 0 UNION SELECT 10"),
                setElsewhere("CalcGroup", "work_", "SELECT 0 UNION SELECT 1"),
                setElsewhere("CalcNum", "CalcCycleKey", cycles),
                setElsewhere("CalcNum", "work_", "SELECT 0 UNION SELECT 1"),
            },
            {
                editingSheet("treeView", "treeView_2", {"Наименование"}, "saveAct"),
                toggleCalc,
                deleting("treeView", "deleteAct", QMessageBox::Yes),
                atOnce(toggleCalc, deleting("treeView", "deleteAct", QMessageBox::Yes)),
            },
            {11, 12, 40}};
}

// The permissions window.

/// Shows the page, then takes the action there.
Draw onPage(const char* mode, Draw action)
{
    // Captures by value, because the returned step runs long after this call has ended. If the
    // page cannot be shown, the action is not tried and the step counts as not taken.
    return [=](Run& run) { return run.mine.trigger(mode) ? action(run) : QString(); };
}

/// Ticks or unticks a group, member or operation of the current row, and saves.
QString toggleTick(Run& run, const char* table)
{
    // The tab is drawn among three, since ticks may stand on any of them. Rows without a check
    // state in column 1 are left out below, because Space would have nothing to flip there.
    const char* tab = run.oneOf(QVector<const char*>{propertiesTab, membersTab, operationsTab});
    QAbstractItemView* ticks = run.mine.view(tab);
    QModelIndexList rows;
    for (const QModelIndex& row : rowsBelow(ticks->model())) {
        if (row.siblingAtColumn(1).data(Qt::CheckStateRole).isValid())
            rows.append(row);
    }
    if (selectRow(run, table).isEmpty() || rows.isEmpty() || !run.mine.click(ticks, run.oneOf(rows)))
        return {};
    run.mine.press(Qt::Key_Space);
    run.intended = QStringList{"mask"};
    run.meanwhile(QString("tick %1 in %2").arg(currentPath(ticks), tab));
    return saving(run);
}

/// A password, a reset or an unblocking of the current user, which send the user's record.
Draw accountAction(const char* action, const QStringList& intended)
{
    // The early exit spells out QString() because the lambda's return type is deduced and must be
    // the same in each return.
    return [=](Run& run) {
        const QString path = selectRow(run, usersTable);
        if (path.isEmpty())
            return QString();
        run.meanwhile(QString("at %1").arg(path));
        run.intended = intended;
        // Entered before the action fires, since a modal dialog would hold up the action until it
        // is answered. Answers that the action did not use are forgotten afterwards, or they would
        // go to a later dialog.
        enterSecret(run.mine, "длинный пароль", "длинный пароль");
        const bool taken = fire(run.mine, action);
        run.mine.modals().forgetAnswers();
        answerPopUp(run.mine, QDialogButtonBox::Ok);
        return taken ? QString(action) : QString();
    };
}

/// A group's fields that a copy takes, and the operations that the group may use, as the server holds them.
QString copiedPart(Run& run, const QString& group)
{
    // The group's number is a bit position in a permission's mask. For number 3 and mask 12, 12 >>
    // 3 is 1 and the operation is listed; for number 1, 12 >> 1 is 6, whose lowest bit is 0, and
    // it is not. The keys are sorted so that two results can be compared as text. The name is left
    // out, so it plays no part in the comparison.
    const QString number = "(SELECT number_ FROM PermissionGroups WHERE KeyLink = " + quoted(group) + ")";
    return run.server.query("SELECT comment, category, ifnull(program, 0) FROM PermissionGroups WHERE KeyLink = " +
                            quoted(group)) +
           " operations " +
           run.server.query("SELECT KeyLink FROM Permissions WHERE mask >> " + number +
                            " & 1 AND KeyLink IN (SELECT KeyLink FROM Operations) ORDER BY KeyLink");
}

/// Copies a group and saves the copy, which must take what the server holds when the copy is made.
QString copyGroup(Run& run)
{
    const QString path = selectRow(run, groupsTable);
    if (path.isEmpty())
        return {};
    run.meanwhile("at " + path);
    // Looked up by the name the row had when it was selected. A rename let in by meanwhile can
    // leave this empty, and two groups of one name give two keys joined by "; ". The check below
    // passes over both cases, as the copied group is then not known for certain.
    const QString source = run.server.query("SELECT KeyLink FROM PermissionGroups WHERE nameLoc = " + quoted(path));
    const QString keys = "SELECT KeyLink FROM PermissionGroups ORDER BY KeyLink";
    const QStringList before = run.server.query(keys).split("; ");
    // Read right before the copy is made, because this is the state that the copy must take.
    const QString expected = copiedPart(run, source);
    if (!fire(run.mine, "actCopyGroup"))
        return {};
    const QString saved = saving(run);
    // What remains after the earlier keys are taken out are the groups added since. Only a single
    // new key can be taken for the copy: none means it was not stored, and several could include a
    // group from another session.
    QStringList added = run.server.query(keys).split("; ");
    for (const QString& key : before)
        added.removeOne(key);
    if (!source.isEmpty() && !source.contains("; ") && added.size() == 1 && copiedPart(run, added[0]) != expected)
        run.fault(QString("permissions: the copy of %1 took %2, where the server held %3,")
                      .arg(source, copiedPart(run, added[0]), expected));
    // Not empty even if nothing was saved, because the copy itself was made and belongs in the
    // log.
    return "copy, " + saved;
}

// The permissions window, which shows users and groups on separate pages, so its actions go
// through onPage. The last value is the page that both windows are brought to before they are
// compared, as the rows are matched in the users table and the random steps may have ended on the
// groups.
Window permissions()
{
    // Limits which users another session may remove: those marked as program are kept.
    const QString users = "SELECT KeyLink FROM Users WHERE NOT program";
    return {
        permissionsScenario(),
        usersTable,
        "actCancel",
        {"Users", "PermissionGroups", "Permissions", "Operations"},
        {
            renameElsewhere("Users", "lastName"),
            renameElsewhere("PermissionGroups", "nameLoc"),
            renameElsewhere("Operations", "nameLoc"),
            insertElsewhere("Users", "lastName",
                            // A login of its own, since the window tells users apart by it.
                            {{"login_", "SELECT 'login' || (max(rowid) + 1) FROM Users"}, {"program", "0"}}),
            insertElsewhere("PermissionGroups", "nameLoc",
                            {{"number_", "SELECT max(number_) + 1 FROM PermissionGroups"}, {"category", "1"}}),
            removeElsewhere("Users", users),
            removeElsewhere("PermissionGroups"),
        },
        {
            renameElsewhere("Users", "post"),
            renameElsewhere("Users", "department"),
            renameElsewhere("PermissionGroups", "comment"),
            setElsewhere("Permissions", "mask", "SELECT 2 UNION SELECT 4 UNION SELECT 12"),
            setElsewhere("Users", "MenuFolderKey", "SELECT KeyLink FROM MenuFolder UNION SELECT 'NULL'"),
        },
        {
            onPage("actUsers", editingSheet(usersTable, propertiesTab, {"Фамилия", "Должность", "Телефон"}, "actSave")),
            onPage("actGroups", editingSheet(groupsTable, propertiesTab, {"Наименование", "Примечание"}, "actSave")),
            onPage("actUsers", [](Run& run) { return toggleTick(run, usersTable); }),
            onPage("actGroups", [](Run& run) { return toggleTick(run, groupsTable); }),
            onPage("actUsers", deleting(usersTable, "actDelUser")),
            onPage("actGroups", copyGroup),
            onPage("actUsers", accountAction("actChangePsw", {"psw_log", "psw_ChgTime", "psw_CntFails"})),
            onPage("actUsers", accountAction("actResetPsw", {"psw_log", "psw_cmd", "psw_ChgTime", "psw_CntFails"})),
            onPage("actUsers", accountAction("actUnblockUser", {"psw_CntFails"})),
        },
        {1, 53, 55},
        "actUsers"};
}

} // namespace

// Built anew on each call. The test names its data rows after the scenario's module, so two
// windows of one module would be hard to tell apart in a report.
std::vector<Window> keptCurrentWindows()
{
    return {archive(), calc(), permissions(), zones(), orgStructure()};
}
