/*
 * Describes the archive editor to the shared scenario tests: a path of user steps, presses with
 * pending edits beside them, changes made from another workstation, and ways to read what the
 * window shows. archiveScenario() puts these together as functions and queries, and nothing runs
 * until the scenario is used. The steps give false as soon as one part cannot be done, and they
 * rely on the names and keys of the records in the database.
 */
#include "OpenEditor.h"
#include "Scenario.h"

#include <QTabWidget>
#include <QTextEdit>

namespace {

bool addNamed(Workstation& mine, const char* action, const QString& name)
{
    // The name has to be queued before the trigger, as the dialog opens during it. If no dialog
    // comes, the answer stays in the queue for a later one.
    mine.modals().enter(name);
    return mine.trigger(action);
}

bool deleteConfirmed(Workstation& mine, const char* action)
{
    mine.modals().answer(QMessageBox::Ok);
    return mine.trigger(action);
}

// Goes by row number where Workstation::edit() goes by the text in column 0, so it can also fill a
// row whose text is not known, or column 0 itself. Only top-level rows are reached, and a row out
// of range gives false.
bool editCell(Workstation& mine, const char* viewName, int row, int column, const QString& text)
{
    QAbstractItemView* view = mine.view(viewName);
    if (!view->model() || !mine.click(view, view->model()->index(row, column)))
        return false;
    mine.press(Qt::Key_F2);
    const bool typed = mine.type(text);
    mine.press(Qt::Key_Return);
    return typed;
}

std::vector<Scenario::Step> mainPath()
{
    // The order matters, as steps build on each other: the archive named in the first step is the
    // one that the seventh clicks and deletes, and the value added in the fifth is saved in the
    // sixth before its deletion is asked for.
    return {
        [](Workstation& mine) { return addNamed(mine, "addArchAct", "Новый"); },
        [](Workstation& mine) { return mine.edit("treeView_2", "Имя файла архива", "new") && mine.trigger("saveAct"); },
        [](Workstation& mine) { return addNamed(mine, "addGroupAct", "Новая") && mine.click("treeView", "Новая"); },
        [](Workstation& mine) { return editCell(mine, "treeView_F", 0, 1, "Сбой"); },
        [](Workstation& mine) { return mine.trigger("addValueAct") && editCell(mine, "treeView_Fmt", 0, 0, "7"); },
        [](Workstation& mine) { return mine.trigger("saveAct") && deleteConfirmed(mine, "delValueAct"); },
        [](Workstation& mine) { return mine.click("treeView", "Новый") && deleteConfirmed(mine, "deleteAct"); },
        [](Workstation& mine) { return mine.click("treeView", "Телесигналы") && deleteConfirmed(mine, "deleteAct"); },
    };
}

/// Shows the record and leaves an edit of it pending, which the press that follows must carry in its block.
bool editPending(Workstation& mine, const QString& record, const char* view, const QString& row)
{
    // The edit ends with Enter but without "saveAct", so it is left in the window's data and not
    // yet stored.
    return mine.click("treeView", record) && mine.edit(view, row, editedText);
}

// Each press stores the records that it makes or deletes together with the pending edits of their tables.
std::vector<Scenario::Action> actions()
{
    // The edits touch flag "1" and format "0", while the presses that clear and delete take flag
    // "0" and format "1". So the pending change and the deletion concern different records of one
    // table.
    const auto pendingFlag = [](Workstation& mine) { return editPending(mine, "Телеизмерения", "treeView_F", "1"); };
    const auto pendingFormat = [](Workstation& mine) { return editPending(mine, "Телесигналы", "treeView_Fmt", "0"); };
    return {
        {"add an archive", [](Workstation& mine) { return editPending(mine, "События", "treeView_2", "Наименование"); },
         [](Workstation& mine) { return addNamed(mine, "addArchAct", "Новый"); }},
        {"add a group", [](Workstation& mine) { return editPending(mine, "Резерв", "treeView_2", "Наименование"); },
         [](Workstation& mine) { return addNamed(mine, "addGroupAct", "Новая"); }},
        {"describe a free bit", pendingFlag,
         [](Workstation& mine) { return editCell(mine, "treeView_F", 2, 1, "Сбой"); }},
        {"clear a bit", pendingFlag,
         [](Workstation& mine) { return mine.click("treeView_F", "0") && mine.trigger("clearFlagAct"); }},
        {"add a value format", pendingFormat, [](Workstation& mine) { return mine.trigger("addValueAct"); }},
        {"delete a value format", pendingFormat,
         [](Workstation& mine) { return mine.click("treeView_Fmt", "1") && deleteConfirmed(mine, "delValueAct"); }},
        // Its flag, its value formats and the group, with a pending edit of the group beside it.
        {"delete a group",
         [](Workstation& mine) {
             // The edit belongs to one group and the click then shows another. Without that click
             // the deletion would take the edited group itself, and no separate edit would be left
             // to store.
             return editPending(mine, "Телеизмерения", "treeView_2", "Наименование") &&
                    mine.click("treeView", "Телесигналы");
         },
         [](Workstation& mine) { return deleteConfirmed(mine, "deleteAct"); }},
        // The group is given a flag and a value format first, so that the block holds every table.
        {"delete an archive",
         [](Workstation& mine) {
             // The row shown last is the one that the press deletes. The edit just before it is in
             // another archive, so it has to be stored as a change beside the deletions.
             return mine.click("treeView", "Резерв") && editCell(mine, "treeView_F", 3, 1, "Сбой") &&
                    mine.trigger("addValueAct") &&
                    editPending(mine, "Суточные ведомости", "treeView_2", "Наименование") &&
                    mine.click("treeView", "События");
         },
         [](Workstation& mine) { return deleteConfirmed(mine, "deleteAct"); }},
    };
}

// Gives each of the four tables an insertion, an update and a deletion. Some updates also set the
// key of the parent record, so that a window has to place the record under that parent. Each call
// has a session of its own, so the changes arrive one by one and not as a block, and the first one
// refused ends the chain with false.
bool changeElsewhere(TestServer& server)
{
    // Flags and value formats both refer to their group through this column.
    const char* ofGroup = "MeasurementArchGroupKey";
    return server.insert("Archives", "arch-new", {{"nameLoc", "Аварии"}, {"cycleWeekSign", true}}) &&
           server.update("Archives", "arch-operative", {{"nameLoc", "Текущий"}, {"cycleDaySign", true}}) &&
           server.insert("MeasurementArchGroup", "grp-new", {{"name_", "Уставки"}, {"ArchivesKey", "arch-daily"}}) &&
           server.update("MeasurementArchGroup", "grp-switches",
                         {{"name_", "Ключи"}, {"ArchivesKey", "arch-daily"}, {"aggregatedData", true}}) &&
           server.remove("MeasurementArchGroup", "grp-spare") && server.remove("Archives", "arch-events") &&
           server.insert("ArchiveGroupFlags", "flag-new", {{ofGroup, "grp-switches"}, {"bitNumber", 9}}) &&
           server.update("ArchiveGroupFlags", "flag-repair", {{"name_", "Ремонт"}, {"bitNumber", 3}}) &&
           server.update("ArchiveGroupFlags", "flag-limit", {{ofGroup, "grp-switches"}}) &&
           server.remove("ArchiveGroupFlags", "flag-manual") &&
           server.insert("ArchiveGroupValues", "value-new", {{ofGroup, "grp-switches"}, {"archValue", "10"}}) &&
           server.update("ArchiveGroupValues", "value-off", {{"archValue", "5"}}) &&
           server.update("ArchiveGroupValues", "value-on", {{ofGroup, "grp-analog"}}) &&
           server.remove("ArchiveGroupValues", "value-fault");
}

QString shownText(Workstation& mine)
{
    // The number of tabs comes first, so that a page added or removed changes the text even if the
    // tables stay the same. The views are read whether or not their page is in front; one without
    // a model gives an empty line.
    return QStringList{QString::number(mine.child<QTabWidget>("tabWidget")->count()),
                       tableText(mine.view("treeView_2")), tableText(mine.view("treeView_F")),
                       tableText(mine.view("treeView_Fmt"))}
        .join('\n');
}

QString everythingBelow(Workstation& mine, const QModelIndex& parent)
{
    QAbstractItemView* tree = mine.view("treeView");
    QString text;
    // Visits parents before their children. Each row is clicked because the other views follow the
    // current record, and the index is used again after the click, so the rows must stay in place
    // during the walk.
    for (int row = 0; tree->model() && row < tree->model()->rowCount(parent); ++row) {
        const QModelIndex index = tree->model()->index(row, 0, parent);
        mine.click(tree, index);
        // The path is read back from the view and not taken from the index, so a click that did
        // not change the current row shows up in the text.
        text += currentPath(tree) + '\n' + shownText(mine) + '\n';
        text += everythingBelow(mine, index);
    }
    return text;
}

} // namespace

Scenario archiveScenario()
{
    Scenario scenario;
    scenario.module = "ArchEdit";
    scenario.mainPath = mainPath();
    scenario.actions = actions();
    // Completes the queries for the three tables that refer to a group. A null key compares as
    // unknown, so such a row is not listed as long as there is any group.
    const QString withoutGroup = " WHERE MeasurementArchGroupKey NOT IN (SELECT KeyLink FROM MeasurementArchGroup)";
    // Each query lists children whose parent record is gone, so a deletion that took everything
    // along leaves all four without rows.
    scenario.leftovers = QStringList{
        "SELECT KeyLink FROM MeasurementArchGroup WHERE ArchivesKey NOT IN (SELECT KeyLink FROM Archives)",
        "SELECT KeyLink FROM ArchiveGroupFlags" + withoutGroup,
        "SELECT KeyLink FROM ArchiveGroupValues" + withoutGroup,
        "SELECT KeyLink FROM Measurement" + withoutGroup,
    };
    // showRecord, beginEdit, editedFieldQuery and deleteShown have to mean the same record: the
    // tree finds it by its name, the database by the key 'grp-switches'. Whoever changes one must
    // change the others.
    scenario.showRecord = [](Workstation& mine) { return mine.click("treeView", "Телесигналы"); };
    scenario.beginEdit = [](Workstation& mine) {
        // No Enter follows, unlike in editPending(), so the editor stays open with its text not
        // yet in the model. The click itself has to open the editor, or type() finds no field with
        // the focus and gives false.
        return mine.click("treeView_2", "Комментарий", 1) && mine.type(editedText);
    };
    scenario.save = [](Workstation& mine) { return mine.trigger("saveAct"); };
    scenario.editedFieldQuery = "SELECT comment FROM MeasurementArchGroup WHERE KeyLink = 'grp-switches'";
    scenario.changeElsewhere = changeElsewhere;
    scenario.deleteShown = [](TestServer& server) { return server.remove("MeasurementArchGroup", "grp-switches"); };
    scenario.shownText = [](Workstation& mine) {
        // Text still being typed is in the editor only and the table text would miss it, so the
        // open memo is added. With no editor open, or one of another kind, the cast gives null and
        // nothing is added.
        const auto* memo = qobject_cast<QTextEdit*>(openEditor(mine.view("treeView_2")));
        return shownText(mine) + (memo ? memo->toPlainText() : QString());
    };
    // The empty index stands for the root, so the walk covers the whole tree.
    scenario.everything = [](Workstation& mine) { return everythingBelow(mine, {}); };
    return scenario;
}
