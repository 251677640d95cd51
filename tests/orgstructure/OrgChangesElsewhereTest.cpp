// Edits, deletions and the tree while other workstations change the same records, keys that differ only in letter
// case, and an organisation and a department of one key.

#include "CPopPicker.h"
#include "OrgFixture.h"

#include <QTreeView>

using namespace org;

// The slots build their own server and workstation, so nothing changed in one test reaches the
// next. Calls on the server play the other workstation. Whether settle() runs before the next
// action decides if the desk has taken a change in or still has it queued, and many cases turn on
// that difference.
class OrgChangesElsewhereTest : public QObject
{
    Q_OBJECT

private slots:
    // The name typed here wins over the one stored elsewhere, while the untouched parent and type
    // take the new values: in the saved row plant and t2 come from the other workstation and
    // Кулунда from this one.
    void pendingValuesOutliveAnUpdateFromElsewhere()
    {
        OrgFixture f;
        QVERIFY(select(f.desk, "Юг") && typeInto(f.desk, "nameorg", "Кула"));
        // Puts the cursor before the last letter, so that the letters typed later land inside the
        // word: Кул + унд + а gives Кулунда. If the rebuilt sheet lost the cursor position, the
        // name would come out different.
        f.desk.press(Qt::Key_Left);
        f.server.update("Organizations", "south", {{"name_", "Чужое"}, {"ParentKey", "plant"}, {"OrgTypeKey", "t2"}});
        f.desk.settle();
        typeText(QApplication::focusWidget(), "унд"); // the sheet was rebuilt under the cursor
        QCOMPARE(current(f.desk), "Завод/Кулунда");
        QCOMPARE(value(f.desk, "typeorg"), "Завод");
        QVERIFY(f.desk.trigger("actSave"));
        QCOMPARE(f.server.query("SELECT ParentKey, name_, OrgTypeKey FROM Organizations WHERE KeyLink = 'south'"),
                 "plant|Кулунда|t2");
    }

    // In these the change from elsewhere still waits in the queue when Save is pressed.
    void saveKeepsWhatAnotherWorkstationStoredMeanwhile()
    {
        using Values = QVariantMap;
        // A case holds the table, the key, the type picked at this desk (empty for none), the
        // columns changed elsewhere and the row expected after Save. In the third case both sides
        // change name and type: Фабрика and t1 from this desk win over Цех and t2, while the
        // parent grid, untouched here, is kept.
        const std::vector<std::tuple<const char*, const char*, const char*, Values, const char*>> cases{
            {"Organizations", "plant", "", {{"ParentKey", "grid"}}, "plant|grid|Фабрика|NULL|NULL|NULL|NULL|0"},
            {"Organizations", "plant", "", {{"OrgTypeKey", "t2"}}, "plant|NULL|Фабрика|t2|NULL|NULL|NULL|0"},
            {"Organizations",
             "plant",
             "Филиал",
             {{"ParentKey", "grid"}, {"OrgTypeKey", "t2"}, {"name_", "Цех"}},
             "plant|grid|Фабрика|t1|NULL|NULL|NULL|0"},
            {"Departments",
             "store",
             "",
             {{"ParentKey", "plant"}, {"ControlZoneKey", "z1"}},
             "store|Organizations|plant|Фабрика|NULL|z1|NULL|0"},
        };
        for (const auto& [table, key, type, elsewhere, stored] : cases) {
            OrgFixture f;
            const bool isOrganization = QByteArray(table) == "Organizations";
            QVERIFY(select(f.desk, isOrganization ? "Завод" : "Склад"));
            QVERIFY(typeInto(f.desk, isOrganization ? "nameorg" : "namedep", "Фабрика"));
            QVERIFY(!*type || pick(f.desk, "typeorg", type));
            QVERIFY(f.server.update(table, key, elsewhere));
            f.desk.action("actSave")->trigger();
            // Read before settle(), so the row must be right as soon as the save returns, not
            // after a later notification.
            QCOMPARE(f.server.query(QString("SELECT * FROM %1 WHERE KeyLink = '%2'").arg(table, key)), stored);
            f.desk.settle();
            QVERIFY(f.isBrowsing());
            QCOMPARE(tree(f.desk), f.freshTree());
        }
    }

    void editOfAnItemGoneElsewhereIsNotSent()
    {
        // The deleted key is the item's own in the first case and its organisation's in the other
        // two: Склад goes with grid, and the department just being created goes with plant.
        const std::vector<std::tuple<const char*, const char*, const char*, const char*>> cases{
            {"Юг", "", "nameorg", "south"},
            {"Склад", "", "namedep", "grid"},
            {"Завод", "actNewDepartment", "namedep", "plant"},
        };
        for (const auto& [path, action, field, deleted] : cases) {
            OrgFixture f;
            QVERIFY(select(f.desk, path) && (!*action || f.desk.trigger(action)));
            QVERIFY(typeInto(f.desk, field, "Гараж"));
            QVERIFY(f.server.update("Organizations", deleted, {{"deleted_", true}}));
            // Taken after the deletion, so that a difference found below comes from Save.
            const QString stored = f.server.dump();
            f.desk.action("actSave")->trigger();
            QCOMPARE(f.server.dump(), stored);
            QVERIFY(f.desk.popUpText().contains("Изменения не сохранены") && f.isBrowsing());
            QCOMPARE(tree(f.desk), f.freshTree());
        }
    }

    // Records added while the question is open count in the deletion, although it was asked before
    // they existed. A new role link goes along with the worker; a new child organisation stops the
    // deletion.
    void deletionTakesInWhatWaitsInTheQueue()
    {
        OrgFixture f;
        QVERIFY(select(f.desk, "Белов О.") && f.desk.trigger("actDelete"));
        QVERIFY(f.server.insert("WorkerRoles", "l4", {{"WorkerKey", "belov"}, {"RoleKey", "chief"}}));
        QVERIFY(f.desk.answerPopUp(QDialogButtonBox::Yes));
        // l3 was Белов's before the question and l4 came after it; both must go, while l1 and l2
        // belong to Орлов and stay.
        QCOMPARE(f.server.query("SELECT KeyLink FROM WorkerRoles ORDER BY 1"), "l1; l2");

        QVERIFY(select(f.desk, "Юг") && f.desk.trigger("actDelete"));
        QVERIFY(f.server.insert("Organizations", "kid", {{"ParentKey", "south"}, {"name_", "Цех"}}));
        QVERIFY(f.desk.answerPopUp(QDialogButtonBox::Yes));
        QVERIFY(f.desk.popUpText().contains("В нем появились вложенные объекты"));
        QCOMPARE(f.server.query("SELECT deleted_ FROM Organizations WHERE KeyLink = 'south'"), "NULL");
        QCOMPARE(tree(f.desk), f.freshTree());
    }

    // Gone with the change taken in while the question is open, or with it still queued when Yes is pressed, which it
    // must be for an edited item, since the notice of the edit's end would take the question's place.
    void deletionOfAnItemGoneMeanwhileSaysSo()
    {
        // The second value is the field edited before the question, empty for none; the last tells
        // whether the deletion is taken in before Yes. Склад is lost through its organisation
        // grid, not by a deletion of its own.
        const std::vector<std::tuple<const char*, const char*, const char*, const char*, bool>> cases{
            {"Юг", "", "Organizations", "south", true},           {"Юг", "nameorg", "Organizations", "south", false},
            {"Склад", "namedep", "Organizations", "grid", false}, {"Белов О.", "", "Workers", "belov", true},
            {"Белов О.", "", "Workers", "belov", false},
        };
        for (const auto& [path, field, table, key, takenIn] : cases) {
            OrgFixture f;
            QVERIFY(select(f.desk, path) && (!*field || typeInto(f.desk, field, "Гараж")));
            QVERIFY(!f.desk.contextMenu(f.desk.view("tvTree"), "Удалить").isEmpty());
            QVERIFY(f.server.update(table, key, {{"deleted_", true}}));
            if (takenIn)
                f.desk.settle();
            const QString stored = f.server.dump();
            // Drops what was said up to now, so that the count below covers the answer alone: one
            // notice, not one for the deletion and another for the lost edit.
            f.desk.modals().takeMessages();
            QVERIFY(f.desk.answerPopUp(QDialogButtonBox::Yes));
            const QStringList told = f.desk.modals().takeMessages();
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].endsWith("удален из структуры на другом рабочем месте. Изменения не сохранены."),
                     qPrintable(told[0]));
            // An edited item may be called by its pending name Гараж, so the old name is required
            // just where nothing was typed.
            QVERIFY(*field || told[0].contains(path));
            QCOMPARE(f.server.dump(), stored);
            QVERIFY(f.isBrowsing());
            QCOMPARE(f.view(), f.freshView());
        }
    }

    // Keys must be compared letter for letter: ORG-PLANT and org-plant are two organisations, DK11
    // and dk11 two departments. Folding the case in the name check or while taking in a change
    // would mix up their records.
    void keysEqualButForLetterCaseAreTwoRecords()
    {
        TestServer server(letterCaseKeys);
        Workstation desk(server, "OrgStructure");
        // Бета already has a department ОДС. The same name must be accepted under Альфа, whose key
        // differs from that of Бета in letter case alone.
        QVERIFY(select(desk, "Альфа") && desk.trigger("actNewDepartment") && desk.type("ОДС"));
        QVERIFY(desk.trigger("actSave") && !desk.window()->hasUnsavedEdits());
        QCOMPARE(server.query("SELECT ParentKey FROM Departments WHERE name_ = 'ОДС' ORDER BY 1"),
                 "ORG-PLANT; org-plant");

        QVERIFY(select(desk, "Орлов") && deleteCurrent(desk));
        QCOMPARE(server.query("SELECT KeyLink FROM WorkerRoles"), "l2");

        // The question's item goes with the answer's notifications, and the one of the other key must stay.
        QVERIFY(server.remove("Roles", "r1") && select(desk, "Бета/ОДС"));
        QVERIFY(desk.contextMenu(desk.view("tvTree"), "Удалить").endsWith("Удалить"));
        QVERIFY(server.update("Workers", "W1", {{"deleted_", true}}));
        QVERIFY(server.update("Departments", "dk11", {{"deleted_", true}}));
        QVERIFY(desk.answerPopUp(QDialogButtonBox::Yes));
        QCOMPARE(server.query("SELECT deleted_ FROM Departments WHERE KeyLink = 'DK11'"), "0");
    }

    // Organisation Альфа and department Склад both have the key k1, so the key alone does not tell
    // which record is meant. The query reads the two rows side by side, and an action on one must
    // leave the other's half unchanged: renaming Альфа gives Гараж|0|Склад|0.
    void sheetSaveAndDeletionActOnTheSelectedItemOfASharedKey()
    {
        const char* const stored =
            "SELECT o.name_, o.deleted_, d.name_, d.deleted_ FROM Organizations o, Departments d "
            "WHERE o.KeyLink = 'k1' AND d.KeyLink = 'k1'";
        const std::vector<std::tuple<const char*, const char*, const char*, const char*>> cases{
            {"Альфа", "nameorg", "Гараж|0|Склад|0", "Гараж|1|Склад|0"},
            {"Сети/Склад", "namedep", "Альфа|0|Гараж|0", "Альфа|0|Гараж|1"},
        };
        for (const auto& [path, field, renamed, deleted] : cases) {
            OrgFixture f(sharedKeys);
            QVERIFY(select(f.desk, path));
            // The last part of the path is the item's name, so Сети/Склад gives Склад. It must
            // stand in the sheet exactly once, not repeated for the other item of the key.
            QCOMPARE(properties(f.desk).count("Наименование|" + QString(path).section('/', -1)), 1);
            QVERIFY(typeInto(f.desk, field, "Гараж") && f.desk.trigger("actSave") && f.isBrowsing());
            QCOMPARE(f.server.query(stored), renamed);
            QCOMPARE(f.view(), f.freshView());
            QVERIFY(deleteCurrent(f.desk));
            QCOMPARE(f.server.query(stored), deleted);
            QCOMPARE(f.view(), f.freshView());
        }
    }

    // With the organisation's name pending, and the change still queued when Save is pressed or taken in before.
    void changeOfASharedKeyReachesOnlyItsOwnRow()
    {
        // Changes that come close to the edited organisation: to the department of the same key,
        // to the organisation itself, and new rows whose parent key is k1. The second gives the
        // department a parent key equal to its own key.
        const std::vector<std::function<bool(TestServer&)>> changes{
            [](TestServer& server) {
                return server.update("Departments", "k1", {{"name_", "ОДС"}});
            },
            [](TestServer& server) {
                return server.update("Departments", "k1", {{"ParentKey", "k1"}});
            },
            [](TestServer& server) {
                return server.update("Departments", "k1", {{"deleted_", true}});
            },
            [](TestServer& server) {
                return server.update("Organizations", "k1", {{"ParentKey", "grid"}});
            },
            [](TestServer& server) {
                return server.update("Organizations", "k1", {{"deleted_", true}});
            },
            [](TestServer& server) {
                return server.insert("Workers", "w1", {{"DepartmentKey", "k1"}, {"lastName", "Орлов"}});
            },
            [](TestServer& server) {
                return server.insert("Organizations", "kid", {{"ParentKey", "k1"}});
            },
            [](TestServer& server) {
                return server.insert("Departments", "dep",
                                     {{"ParentTableName", "Organizations"}, {"ParentKey", "k1"}, {"name_", "Цех"}});
            },
        };
        for (const auto& change : changes) {
            for (const bool takenIn : {false, true}) {
                OrgFixture f(sharedKeys);
                QVERIFY(select(f.desk, "Альфа") && typeInto(f.desk, "nameorg", "Кула"));
                QVERIFY(change(f.server));
                if (takenIn)
                    f.desk.settle();
                f.desk.action("actSave")->trigger();
                f.desk.settle();
                QVERIFY(f.isBrowsing());
                QCOMPARE(f.view(), f.freshView());
                const QString organization =
                    f.server.query("SELECT name_, deleted_ FROM Organizations WHERE KeyLink = 'k1'");
                // Альфа|1 belongs to the change that deletes the organisation elsewhere, where the
                // pending name must not be stored.
                QVERIFY2(organization == "Кула|0" || organization == "Альфа|1", qPrintable(organization));
                QCOMPARE(f.server.query("SELECT count(*) FROM Departments WHERE name_ = 'Кула'"), "0");
            }
        }
    }

    void newRowKeepsItsIdentityAmongMovingRows()
    {
        OrgFixture f;
        QVERIFY(select(f.desk, "Сети") && f.desk.trigger("actNewChildOrg") && f.desk.type("Урал"));
        // These changes add a row beside the unsaved one, reorder its siblings by a rename and
        // move their parent, so both its row number and its path change. Урал ends up fourth under
        // Сети, after Азов, Север and Тула, and must still be the current item.
        f.server.insert("Organizations", "volga", {{"ParentKey", "grid"}, {"name_", "Тула"}});
        f.server.update("Organizations", "south", {{"name_", "Азов"}});
        f.server.update("Organizations", "grid", {{"ParentKey", "plant"}});
        QVERIFY(f.desk.trigger("actSave"));
        QVERIFY(tree(f.desk).startsWith("Завод[Сети[Азов,Север,Тула,Урал,ОДС["));
        QCOMPARE(current(f.desk), "Завод/Сети/Урал");

        QVERIFY(f.desk.trigger("actNewDepartment"));
        f.server.update("Organizations", "grid", {{"deleted_", true}});
        f.desk.settle();
        QVERIFY(f.desk.popUpText().contains("Изменения не сохранены") && f.isBrowsing());
    }

    // The deletion arrives while a picker opened from the lost item is still up. Юг becomes
    // current in place of Север, and what is typed next must not run into its name.
    void cursorDoesNotPassToTheItemThatTakesADeletedOnesPlace()
    {
        OrgFixture f;
        QVERIFY(select(f.desk, "Север") && typeInto(f.desk, "nameorg", "Ямал"));
        QVERIFY(pressButton(f.desk, "typeorg", "actChoice"));
        QApplication::setActiveWindow(openPicker(f.desk)); // an inactive window does not move its focus on by itself
        f.server.update("Organizations", "north", {{"deleted_", true}});
        f.desk.settle();
        QVERIFY(f.desk.answerPopUp(QDialogButtonBox::Ok));
        QApplication::setActiveWindow(f.desk.window());
        f.desk.type("Таймыр");
        QCOMPARE(value(f.desk, "nameorg"), "Юг");
    }

    void deletionActsOnTheItemThatWasAskedAbout()
    {
        OrgFixture f;
        QVERIFY(select(f.desk, "Юг") && f.desk.trigger("actDelete"));
        QCOMPARE(f.desk.popUpText(), "Вы действительно хотите удалить организацию \"Юг\"?");
        // The selection moves to Север while the question about Юг is open, and Yes must still
        // delete Юг. The next question is about Север, and No leaves it in place.
        QVERIFY(select(f.desk, "Север") && f.desk.answerPopUp(QDialogButtonBox::Yes));
        QVERIFY(f.desk.trigger("actDelete") && f.desk.answerPopUp(QDialogButtonBox::No));

        QVERIFY(f.desk.trigger("actDelete"));
        // A department moved into Север after the question was asked must stop the deletion, so
        // north is absent from the deleted keys below.
        f.server.update("Departments", "duty", {{"ParentKey", "north"}});
        f.desk.settle();
        QVERIFY(f.desk.answerPopUp(QDialogButtonBox::Yes) && f.desk.popUpText().contains("не удален"));
        QCOMPARE(f.server.query("SELECT KeyLink FROM Organizations WHERE deleted_ ORDER BY 1"), "closed; south");

        QVERIFY(select(f.desk, "Склад") && !f.desk.action("actDelete")->isEnabled());
        // The pending name is dropped, not saved on the way: the row ends as Склад|1, not База|1.
        QVERIFY(typeInto(f.desk, "namedep", "База") && deleteCurrent(f.desk) && f.isBrowsing());
        QCOMPARE(f.desk.popUpText(), "");
        QCOMPARE(f.server.query("SELECT name_, deleted_ FROM Departments WHERE KeyLink = 'store'"), "Склад|1");
    }

    void workerGoesWithTheRoleLinksOrNotAtAll()
    {
        OrgFixture f;
        const QString before = f.server.dump();
        select(f.desk, "Орлов И.И.");
        // Deleting a worker involves both requests. A refusal of either must leave the stored data
        // as it was, since a worker gone without the role links, or links gone without the worker,
        // would be half a deletion.
        for (const char* request : {"TableStructure WorkerRoles", "SqlUpdate WorkerRoles"}) {
            f.desk.line.failRequests(request, Line::Refused);
            // The worker is selected once, before the loop, so the later rounds also need the
            // cursor to stay on him after a refused deletion.
            QVERIFY(deleteCurrent(f.desk) && f.desk.answerPopUp(QDialogButtonBox::Ok));
            QCOMPARE(f.server.dump(), before);
        }
        f.desk.line.heal();
        QVERIFY(deleteCurrent(f.desk));
        QCOMPARE(f.server.query("SELECT deleted_ FROM Workers WHERE KeyLink = 'orlov'"), "1");
        QCOMPARE(f.server.query("SELECT KeyLink FROM WorkerRoles"), "l3");
        QCOMPARE(current(f.desk), "Сети/ОДС/Сотрудники/Белов О.");
    }
};

QTEST_MAIN(OrgChangesElsewhereTest)
#include "OrgChangesElsewhereTest.moc"
