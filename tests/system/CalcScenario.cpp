/*
 * Drives the periodic calculation window for the shared system tests. The step functions click,
 * type and trigger actions in a Workstation, or write straight to the TestServer as another
 * session would, and calcScenario gathers them into one Scenario. Steps chain their calls with &&,
 * so a step stops at the first call that fails and returns false. The steps of mainPath run in
 * order on one window and build on each other, while an entry of actions is pressed on a fresh
 * server.
 */
#include "Scenario.h"

#include "../calc/CalcStation.h"

#include <QTextEdit>

namespace {

bool addGroup(Workstation& mine)
{
    mine.modals().enter("Ночные");
    return mine.trigger("addGroupAct");
}

// Needs the group that addGroup creates, so it can only run after it.
bool addLink(Workstation& mine)
{
    mine.modals().handle(pickCalculation("load"));
    return mine.click("treeView", "Ночные") && mine.trigger("addCalcAct");
}

// Leaves the check box change unsaved while it moves to another row, so that one save has to store
// the edits of both rows.
bool editAndSave(Workstation& mine)
{
    if (!mine.click("treeView", "selfcheck"))
        return false;
    mine.child<QCheckBox>("checkBox")->click();
    return mine.click("treeView", "Часовые") && mine.edit("treeView_2", "Цикл, секунды", "15") &&
           mine.trigger("saveAct");
}

Scenario::Step deleteRow(const QString& path)
{
    // Captures the path by value, since the step runs long after the caller's string may be gone.
    return [path](Workstation& mine) {
        mine.modals().answer(QMessageBox::Yes);
        return mine.click("treeView", path) && mine.trigger("deleteAct");
    };
}

bool showHourly(Workstation& mine)
{
    return mine.click("treeView", "Часовые");
}

// Does not save: the edit has to be pending when the next action is pressed.
bool editDailyDelay(Workstation& mine)
{
    return mine.click("treeView", "Суточные") && mine.edit("treeView_2", "Задержка, секунды", "7");
}

bool addLoad(Workstation& mine)
{
    mine.modals().handle(pickCalculation("load"));
    return mine.trigger("addCalcAct");
}

bool switchUseFlag(Workstation& mine)
{
    if (!mine.click("treeView", "Потери в линиях(losses)"))
        return false;
    mine.child<QCheckBox>("checkBox")->click();
    return true;
}

bool changeElsewhere(TestServer& server)
{
    // The new group goes in before the link that names it, and cycle-day goes last, after link-1
    // has been pointed at cycle-hour.
    return server.insert("CalcGroup", "cycle-week", {{"nameLoc", "Недельные"}, {"srvGroup", 2}}) &&
           server.insert("CalcNum", "link-5", {{"CalcCycleKey", "cycle-week"}, {"CalculationsKey", "calc-round"}}) &&
           server.update("CalcGroup", "cycle-hour", {{"nameLoc", "Быстрые"}, {"cycleSec", 5}}) &&
           server.update("CalcNum", "link-1", {{"CalcCycleKey", "cycle-hour"}, {"work_", false}}) &&
           server.remove("CalcNum", "link-4") && server.remove("CalcGroup", "cycle-day");
}

bool deleteShown(TestServer& server)
{
    return server.remove("CalcNum", "link-3") && server.remove("CalcNum", "link-4") &&
           server.remove("CalcGroup", "cycle-hour");
}

QString shownText(Workstation& mine)
{
    if (const QAbstractItemView* sheet = mine.view("treeView_2"); sheet->isVisible())
        return tableText(sheet);
    // Without a visible sheet the page is the check box and the text, so a checked box over "abc"
    // gives "1|abc".
    return QString::number(mine.child<QCheckBox>("checkBox")->isChecked()) + '|' +
           mine.child<QTextEdit>("textEdit")->toPlainText();
}

QString pagesBelow(Workstation& mine, const QModelIndex& parent)
{
    QAbstractItemView* tree = mine.view("treeView");
    QString text;
    for (int row = 0; tree->model() && row < tree->model()->rowCount(parent); ++row) {
        // A click may change the model, so the index has to be persistent to stay usable for the
        // path and for the recursion.
        const QPersistentModelIndex index = tree->model()->index(row, 0, parent);
        mine.click(tree, index);
        text += currentPath(tree) + ": " + shownText(mine) + '\n';
        text += pagesBelow(mine, index);
    }
    return text;
}

} // namespace

Scenario calcScenario()
{
    Scenario scenario;
    scenario.module = "PeriodicCalc";
    // The deletions come last because editAndSave still clicks both rows that they remove.
    scenario.mainPath = {addGroup, addLink, editAndSave, deleteRow("selfcheck"), deleteRow("Часовые")};
    scenario.actions = {{"deleting a group with its links", showHourly, deleteRow("Часовые")},
                        {"adding a group to the pending edits of groups", editDailyDelay, addGroup},
                        {"adding a calculation to the pending use flags", switchUseFlag, addLoad}};
    // Finds links whose group is gone; an empty result means that nothing was orphaned.
    scenario.leftovers =
        QStringList("SELECT KeyLink FROM CalcNum WHERE CalcCycleKey NOT IN (SELECT KeyLink FROM CalcGroup)");
    scenario.showRecord = showHourly;
    scenario.beginEdit = [](Workstation& mine) { return mine.edit("treeView_2", "Наименование", editedText); };
    scenario.save = [](Workstation& mine) { return mine.trigger("saveAct"); };
    // Has to read the record that showRecord selects, since beginEdit types into that one's sheet.
    scenario.editedFieldQuery = "SELECT nameLoc FROM CalcGroup WHERE KeyLink = 'cycle-hour'";
    scenario.changeElsewhere = changeElsewhere;
    scenario.deleteShown = deleteShown;
    scenario.shownText = shownText;
    scenario.everything = [](Workstation& mine) { return pagesBelow(mine, {}); };
    return scenario;
}
