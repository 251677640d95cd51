/*
 * Drives the zones window through the system tests, covering its folders, zones and the objects in
 * them. Plain functions serve as the steps of the main path, while selected, renamed, triggered
 * and dropped build steps from names, so that zoneActions reads as a table of prepare and press.
 * Rows are found by their visible path at the moment a step runs, which lets a drop name a row by
 * the text that its prepare step has just typed. sheetsBelow walks the tree and reads each row's
 * sheet for the full comparison.
 */
#include "Scenario.h"

#include "CPopSelectObject.h"

#include <QMimeData>
#include <QPushButton>

namespace {

bool save(Workstation& mine)
{
    return mine.trigger("actSave");
}

bool addFolder(Workstation& mine)
{
    return mine.trigger("actCreateFolder") && mine.type("Восточный район") && save(mine);
}

// The current folder decides where the new zone goes, so the folder is clicked first. addObject
// later looks for this zone by the name typed here.
bool addZone(Workstation& mine)
{
    return mine.click("tvTree", "Резерв") && mine.trigger("actCreateZone") && mine.type("Поселок") && save(mine);
}

bool addObject(Workstation& mine)
{
    if (!mine.click("tvTree", "Поселок") || !mine.trigger("actCreateZoneObject"))
        return false;
    // The key press opens the picker for the new object. If no picker appears, the step gives
    // false before anything is saved.
    mine.press(Qt::Key_Space);
    auto* picker = mine.window()->findChild<CPopSelectObject*>();
    if (!picker)
        return false;
    typeText(mine.child<QWidget>("objectSearch"), "Луговая");
    picker->findChild<QPushButton*>("applyButton")->click();
    // The picker is closed before the Save, so that the Save is taken in the zones window itself.
    picker->close();
    return save(mine);
}

bool moveFolder(Workstation& mine)
{
    return mine.click("tvTree", "Резерв") && mine.trigger("actUpEnd");
}

bool deleteZone(Workstation& mine)
{
    return mine.click("tvTree", "Луговая") && mine.trigger("actDelete") && mine.answerPopUp(QDialogButtonBox::Yes);
}

bool showZone(Workstation& mine)
{
    return mine.click("tvTree", "Луговая");
}

bool typeComment(Workstation& mine)
{
    return mine.click("tvProp", "Комментарий", 1) && mine.type(editedText);
}

bool editZone(Workstation& mine)
{
    return showZone(mine) && typeComment(mine) && save(mine);
}

Scenario::Step selected(const char* path)
{
    // Only the pointer is captured, so the text must outlive the step; string literals and
    // editedText do.
    return [=](Workstation& mine) { return mine.click("tvTree", path); };
}

/// Selects the item and types a new name for it, without saving.
Scenario::Step renamed(const char* path, const char* name)
{
    return [=](Workstation& mine) {
        return mine.click("tvTree", path) && mine.click("tvProp", "Наименование", 1) && mine.type(name);
    };
}

Scenario::Step triggered(const char* action)
{
    return [=](Workstation& mine) { return mine.trigger(action); };
}

/// Drops one row onto another, as the tree view does at the end of a drag.
Scenario::Step dropped(const char* path, const char* targetPath)
{
    return [=](Workstation& mine) {
        QAbstractItemModel* model = mine.view("tvTree")->model();
        // mimeData hands its result over to the caller, hence the unique_ptr, and may give null
        // when there is nothing to drag.
        const std::unique_ptr<QMimeData> mime(model->mimeData({findRow(model, path)}));
        const QModelIndex target = findRow(model, targetPath);
        // Row and column -1 mean a drop onto the target itself, not between its children. The
        // model is asked first, as a view does, and a refusal counts as a step not taken.
        if (!mime || !model->canDropMimeData(mime.get(), Qt::MoveAction, -1, -1, target))
            return false;
        model->dropMimeData(mime.get(), Qt::MoveAction, -1, -1, target);
        mine.settle();
        return true;
    };
}

// Each move and drop that stores more than one record, or a pending edit with the record that it moves.
std::vector<Scenario::Action> zoneActions()
{
    // In the two renamed drops, the dropped path is the new, still unsaved name, because the tree
    // is searched only after the rename. The last action leaves the edit on one zone and drops an
    // object from elsewhere, so the drop has to deal with a pending edit that is not its own.
    return {
        {"folder up, renamed", renamed("Линии", editedText), triggered("actUp")},
        {"folder down", selected("Северный район"), triggered("actDown")},
        {"folder up to the end, renamed", renamed("Резерв", editedText), triggered("actUpEnd")},
        {"folder down to the end", selected("Северный район"), triggered("actDownEnd")},
        {"renamed folder dropped", renamed("Линии", editedText), dropped(editedText, "Резерв")},
        {"renamed zone dropped", renamed("Луговая", "Акация"), dropped("Акация", "Линии")},
        {"object dropped with its exclusion changed",
         [](Workstation& mine) {
             return mine.click("tvTree", "Промзона/ПС 110 кВ Заводская") &&
                    mine.click("tvProp", "Исключение из зоны", 1);
         },
         dropped("Промзона/ПС 110 кВ Заводская", "Транзит 110 кВ")},
        {"object dropped while a zone's edit is pending",
         [](Workstation& mine) { return showZone(mine) && typeComment(mine); },
         dropped("Транзит 110 кВ/ВЛ 110 кВ Озерная - Заводская", "Озерная")},
    };
}

bool changeElsewhere(TestServer& server)
{
    // folder-new comes first because folder-lines and both zones' changes need folders to go to,
    // and zone-new precedes the two objects that are put into it. member-1 is pointed at a key
    // that nothing here inserts.
    return server.insert("ZoneFolder", "folder-new", {{"caption", "Запад"}, {"order_", 1500}}) &&
           server.update("ZoneFolder", "folder-south", {{"caption", "Юг"}}) &&
           server.update("ZoneFolder", "folder-lines", {{"ParentKey", "folder-new"}}) &&
           server.remove("ZoneFolder", "folder-spare") &&
           server.insert("Zone_", "zone-new", {{"name_", "Город"}, {"FolderKey", "folder-new"}}) &&
           server.update("Zone_", "zone-lugovaya", {{"name_", "Заречная"}, {"FolderKey", "folder-south"}}) &&
           server.insert("ZoneObject", "member-new", {{"ZoneKey", "zone-new"}, {"ObjectKey", "obj-t1"}}) &&
           server.update("ZoneObject", "member-1", {{"ObjectKey", "obj-unknown"}}) &&
           server.update("ZoneObject", "member-2", {{"ZoneKey", "zone-new"}, {"exclude", false}}) &&
           server.remove("ZoneObject", "member-5") && server.remove("Zone_", "zone-industry");
}

QString sheetText(Workstation& mine)
{
    return tableText(mine.view("tvProp"));
}

QString sheetsBelow(Workstation& mine, const QModelIndex& parent)
{
    QAbstractItemView* tree = mine.view("tvTree");
    QString text;
    for (int row = 0; tree->model() && row < tree->model()->rowCount(parent); ++row) {
        const QModelIndex index = tree->model()->index(row, 0, parent);
        // Makes the row current without a click; its path opens the line, so a row that has moved
        // changes the text even if its sheet is the same.
        tree->setCurrentIndex(index);
        text += currentPath(tree) + ": " + sheetText(mine) + '\n';
        text += sheetsBelow(mine, index);
    }
    return text;
}

} // namespace

Scenario zonesScenario()
{
    Scenario zones;
    zones.module = "CfgZones";
    // The order matters: addObject needs the zone saved by addZone, and deleteZone comes last
    // because it removes the zone that editZone changes.
    zones.mainPath = {addFolder, addZone, addObject, editZone, moveFolder, deleteZone};
    zones.actions = zoneActions();
    // The last query finds sibling folders that share an order_, the trace of a move stored only
    // in part: 1000 and 2000 pass, 1000 twice is reported. GROUP BY puts NULL parents into one
    // group, so folders without a parent are compared with one another as well.
    zones.leftovers = QStringList{
        "SELECT KeyLink FROM Zone_ WHERE FolderKey NOT IN (SELECT KeyLink FROM ZoneFolder)",
        "SELECT KeyLink FROM ZoneObject WHERE ZoneKey NOT IN (SELECT KeyLink FROM Zone_) OR ObjectKey IS NULL",
        "SELECT order_ FROM ZoneFolder GROUP BY ParentKey, order_ HAVING count(*) > 1"};
    zones.showRecord = showZone;
    zones.beginEdit = typeComment;
    zones.save = save;
    // Looks the zone up by key, so a new name or folder does not hide the comment.
    zones.editedFieldQuery = "SELECT comment FROM Zone_ WHERE KeyLink = 'zone-lugovaya'";
    zones.changeElsewhere = changeElsewhere;
    zones.deleteShown = [](TestServer& server) { return server.remove("Zone_", "zone-lugovaya"); };
    zones.shownText = sheetText;
    zones.everything = [](Workstation& mine) { return sheetsBelow(mine, {}); };
    return zones;
}
