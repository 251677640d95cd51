/*
 * Checks that editors neither cut nor lose a text of 40,005 characters, which is 21 characters
 * repeated 1905 times. For each editor the text is stored first, then the window opens, one
 * character is added at the end and the result is saved and read back. A second test enters the
 * text as the name of a new archive.
 */
#include "OrgSteps.h"
#include "PermissionsSteps.h"
#include "Scenario.h"

#include <QLineEdit>

namespace {

// Longer than the 32,767 characters that Qt's line edits keep by default.
const QString longText = QString("Длинное наименование ").repeated(1905);

/// A stored text, the editor that shows it, and where that editor stores an edit.
struct LongTextEditor
{
    const char* module;
    const char* table;
    const char* key;
    const char* field;
    /// Opens the editor with the focus in it; false when it cannot.
    Scenario::Step open;
    // The action that stores the edit, named here because the windows do not share one name for
    // it.
    const char* save;
};

// Selects a row in the tree, then opens a cell of the sheet beside it. A null tree leaves out the
// selection.
Scenario::Step cell(const char* tree, const QString& row, const char* sheet, const QString& sheetRow, int column = 1)
{
    return [=](Workstation& mine) {
        return (!tree || mine.click(tree, row)) && mine.openCellEditor(sheet, sheetRow, column);
    };
}

// The organisation sheet has line edits in place of cells, so the editor is found by its object
// name and given the focus.
Scenario::Step orgField(const char* field)
{
    return [=](Workstation& desk) {
        if (!org::select(desk, longText))
            return false;
        auto* editor = desk.view("twProp")->findChild<QLineEdit*>(field);
        if (!editor)
            return false;
        editor->setFocus();
        return true;
    };
}

// Where the long text is itself the name of a row, the row is found by it. The others are reached
// through a name that the test leaves alone.
std::vector<LongTextEditor> editors()
{
    return {
        {"CfgZones", "Zone_", "zone-lugovaya", "name_", cell("tvTree", longText, "tvProp", "Наименование"), "actSave"},
        {"ArchEdit", "MeasurementArchGroup", "grp-switches", "name_",
         cell("treeView", longText, "treeView_2", "Наименование"), "saveAct"},
        {"ArchEdit", "ArchiveGroupFlags", "flag-repair", "name_", cell("treeView", "Телесигналы", "treeView_F", "2"),
         "saveAct"},
        {"ArchEdit", "ArchiveGroupValues", "value-off", "displayValue",
         cell("treeView", "Телесигналы", "treeView_Fmt", "0"), "saveAct"},
        {"PeriodicCalc", "CalcGroup", "cycle-day", "nameLoc", cell("treeView", longText, "treeView_2", "Наименование"),
         "saveAct"},
        {"UserPermissions", "PermissionGroups", "group-viewers", "comment",
         cell(groupsTable, "Наблюдатели", propertiesTab, "Примечание"), "actSave"},
        {"UserPermissions", "Users", "user-veresov", "post",
         [](Workstation& mine) { return showUser(mine, "veresov") && mine.openCellEditor(propertiesTab, "Должность"); },
         "actSave"},
        {"OrgStructure", "Organizations", "org-south", "name_", orgField("nameorg"), "actSave"},
    };
}

} // namespace

class LongTextEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void editorsKeepTextsOfAnyLength()
    {
        for (const LongTextEditor& editor : editors()) {
            TestServer server;
            // Must come before the window opens, as the steps look for rows under the new text.
            QVERIFY(server.update(editor.table, editor.key, {{editor.field, longText}}));
            Workstation mine(server, editor.module);
            const QByteArray where = QByteArray(editor.module) + ' ' + editor.table + '.' + editor.field;
            QVERIFY2(editor.open(mine), where);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(focused, where);
            // An editor may open with its text selected, and typing would then replace it. End
            // drops the selection and puts the new character last.
            QTest::keyClick(focused, Qt::Key_End);
            QTest::keyClicks(focused, "!");
            mine.press(Qt::Key_Return);
            QVERIFY2(mine.trigger(editor.save), where);
            const QString stored = server.query(
                QString("SELECT %1 FROM %2 WHERE KeyLink = '%3'").arg(editor.field, editor.table, editor.key));
            // The whole text and the added character make 40,006. The message gives only the
            // stored length, which is enough to show a cut.
            QVERIFY2(stored == longText + '!', where + ": " + QByteArray::number(stored.size()));
        }
    }

    void aNewNameMayBeAsLong()
    {
        TestServer server;
        Workstation mine(server, "ArchEdit");
        // The answer is prepared first, because the dialog opens inside trigger and waits there.
        mine.modals().enter(longText);
        QVERIFY(mine.trigger("addArchAct")); // stored at once
        QCOMPARE(server.query("SELECT count(*) FROM Archives WHERE nameLoc = '" + longText + "'"), "1");
    }
};

QTEST_MAIN(LongTextEditorsTest)
#include "LongTextEditorsTest.moc"
