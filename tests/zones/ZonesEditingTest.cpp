/*
 * Drives zone windows against a test server and checks what creating, editing, saving, cancelling
 * and deleting do to the tree, the property sheet, the pop-ups and the stored rows. Each test
 * builds its own TestServer, then one or more ZonesWindow objects on it, so nothing carries over
 * from test to test. Changes made through the server itself play the part of another workstation,
 * and their notifications reach the window when it settles. Where the order matters, the test
 * calls action(...)->trigger() directly, so that the action runs while notifications are still
 * queued. Outcomes are read twice, from the window and by SQL, since either could be right while
 * the other is wrong.
 */
#include "ZonesWindow.h"

#include <QApplication>
#include <QScrollBar>

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once for each row. In the tests the server is declared
// before its windows, so it is destroyed after them.
class ZonesEditingTest : public QObject
{
    Q_OBJECT

private slots:
    // Builds one branch from an empty tree, folder, zone and zone object, then deletes it from the
    // leaf upwards. The enabled actions are compared at the stages where the set changes.
    void treeIsBuiltFromNothingAndTakenDownAgain()
    {
        TestServer server("INSERT INTO IdentifiedObject VALUES ('o1', 'Line', 'Л-1', NULL);");
        // Nothing is done in the first window. What its tree shows later can have come only from
        // what the second one stored.
        ZonesWindow other(server), mine(server);
        QVERIFY(!mine.line.requests.contains("LiteModel"));
        QCOMPARE(mine.enabledActions(), "CreateFolder");
        QVERIFY(mine.trigger("actCreateFolder") && mine.type("Север"));
        // While the new folder is unsaved, saving and cancelling are the only actions on offer.
        QCOMPARE(mine.enabledActions(), "Save Cancel");
        mine.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(mine.enabledActions(), "CreateFolder CreateChildFolder CreateZone Delete");

        QVERIFY(mine.trigger("actCreateZone") && mine.type("Аул") && mine.trigger("actSave"));
        QVERIFY(mine.trigger("actCreateZoneObject"));
        mine.press(Qt::Key_Space);
        // The name is given in lower case and still leads to "Л-1", as the check of the current
        // row shows.
        mine.pick("л-1");
        QVERIFY(mine.trigger("actSave"));
        QCOMPARE(mine.current(), "Север/Аул/Л-1");
        QCOMPARE(other.tree(), "Север[Аул[Л-1]]");
        // The three tables are joined without a condition, so a single result row proves that each
        // holds exactly one record. The first folder gets the order number 1000.
        QCOMPARE(server.query("SELECT caption, ParentKey, order_, comment, ObjectKey, exclude "
                              "FROM ZoneFolder, Zone_, ZoneObject"),
                 "Север|NULL|1000|NULL|o1|0");

        // Nothing is selected between the rounds: deleting the object has to leave its zone
        // current, and deleting the zone its folder, or the next question would name the wrong
        // kind.
        for (const char* kind : {"\"объект зоны ответственности\"", "\"зона ответственности\"", "\"папка\""}) {
            QVERIFY(mine.trigger("actDelete"));
            QVERIFY(mine.popUpText().contains(kind));
            mine.answerPopUp(QDialogButtonBox::Yes);
        }
        // Joining the three texts checks in one comparison that both trees and the sheet are
        // empty.
        QCOMPARE(mine.tree() + mine.sheet() + other.tree(), "");
        QCOMPARE(mine.enabledActions(), "CreateFolder");
    }

    // The new folder goes under "Север", which is current when the window opens. Its name is
    // already used by a top-level folder, which is no obstacle, because folder names have to
    // differ only within one parent.
    void childFolderGoesBetweenFoldersAndZones()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.trigger("actCreateChildFolder") && mine.type("Юг"));
        // The place is right before the save: after the existing subfolder and ahead of the zones.
        QVERIFY(mine.tree().startsWith("Север[Город,Юг,Аул"));
        QVERIFY(mine.trigger("actSave"));
        // The number is the highest among the sibling folders plus 1000: "Город" has 1000, so "Юг"
        // gets 2000.
        QCOMPARE(server.query("SELECT caption, order_ FROM ZoneFolder WHERE ParentKey = 'north'"),
                 "Город|1000; Юг|2000");
    }

    void leavingARowSavesIt()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        // No save is triggered here. Selecting "Запад" has to store the new name by itself.
        QVERIFY(mine.select("Аул") && mine.typeInto("Наименование", "Яр") && mine.select("Запад"));
        QCOMPARE(mine.current(), "Запад");
        QVERIFY(mine.sheet().contains("Наименование|Запад") && !mine.isPending());
        // After the restart and the reopening, the tree has to come from stored records and not
        // from what the window remembered. Zones are sorted by name, so the renamed "Яр" now
        // follows "Бор".
        server.restart();
        mine.reopen();
        QCOMPARE(mine.tree(), "Север[Город,Бор,Яр[Л-1,Ш-2]],Юг[Порт[Л-1]],Запад");
    }

    // The rows fall into two groups. In most the text itself is refused and failingRequest is
    // empty; in the last two the text is fine and the named request to the server fails.
    void refusedEditStaysPendingAndCurrent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("failingRequest");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "Юг"
                               << "Наименование"
                               << ""
                               << ""
                               << "\"Наименование\" не может быть пустым";
        QTest::newRow("spaces") << "Юг"
                                << "Наименование"
                                << "  "
                                << ""
                                << "\"Наименование\" не может быть пустым";
        // The capitals show that names are compared without regard to case: "ЗАПАД" collides with
        // "Запад".
        QTest::newRow("folder twice") << "Юг"
                                      << "Наименование"
                                      << "ЗАПАД"
                                      << ""
                                      << "Папка с таким наименованием";
        // "Порт" is in "Юг" and "Аул" in "Север", so a zone's name has to be unique across
        // folders, unlike a folder's.
        QTest::newRow("zone twice") << "Порт"
                                    << "Наименование"
                                    << "аул"
                                    << ""
                                    << "Зона с таким именем";
        // The letter "ü" does not exist in Windows-1251, nor does the "Ω" of the next row, so
        // neither text could be stored unchanged.
        QTest::newRow("foreign name") << "Юг"
                                      << "Наименование"
                                      << "Süd"
                                      << ""
                                      << "Windows-1251";
        QTest::newRow("foreign comment") << "Порт"
                                         << "Комментарий"
                                         << "10 Ω"
                                         << ""
                                         << "Windows-1251";
        QTest::newRow("no structure") << "Порт"
                                      << "Комментарий"
                                      << "море"
                                      << "TableStructure"
                                      << "не сохранены";
        QTest::newRow("not stored") << "Порт"
                                    << "Комментарий"
                                    << "море"
                                    << "SqlUpdate"
                                    << "не сохранены";
    }
    void refusedEditStaysPendingAndCurrent()
    {
        QFETCH(QString, path);
        QFETCH(QString, property);
        QFETCH(QString, text);
        QFETCH(QString, failingRequest);
        QFETCH(QString, message);
        TestServer server(zonesData);
        const QString stored = server.dump();
        ZonesWindow mine(server);
        QVERIFY(mine.select(path) && mine.typeInto(property, text));
        // Taken after typing, so the later comparisons expect the refused text to be still on show
        // and not the stored one.
        const QString typedRow = mine.current(), typedSheet = mine.sheet();
        mine.line.failRequests(failingRequest);

        // Creating a zone first saves the pending edit, so it meets the same refusal as a plain
        // save.
        for (const char* action : {"actSave", "actCreateZone"}) {
            QVERIFY(mine.trigger(action));
            QVERIFY(mine.takePopUp().contains(message));
        }
        // The result of select() is ignored on purpose: the move to another row is expected to be
        // turned back.
        mine.select("Север");
        QVERIFY(mine.takePopUp().contains(message));
        QCOMPARE(mine.current(), typedRow);
        // Qt keeps the current index and the selection apart. After a refused move the current row
        // could be right while the highlight stayed on "Север", so both are checked.
        QVERIFY(mine.treeView()->selectionModel()->isSelected(mine.treeView()->currentIndex()));
        QCOMPARE(mine.sheet(), typedSheet);
        QCOMPARE(server.dump(), stored);

        mine.line.heal();
        // After a refusal the same item can still be edited and saved, with no need to cancel
        // first.
        QVERIFY(mine.typeInto(property, " Город ") && mine.trigger("actSave"));
        QVERIFY(!mine.isPending() && server.dump().contains(" Город ")); // as typed, spaces and all
    }

    void zoneObjectNeedsAnObjectOfItsOwn()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        // With "Ш-2" current, the new object goes into the same zone, "Аул". Saving it before an
        // object is picked is refused.
        QVERIFY(mine.select("Ш-2") && mine.trigger("actCreateZoneObject") && mine.trigger("actSave"));
        QVERIFY(mine.takePopUp().contains("\"Объект\" не может быть пустым"));
        mine.openPicker();
        mine.pick("Л-1");
        // Picking fills in the key, name and type at once. The duplicate is noticed only at the
        // save, because "Аул" already holds "Л-1".
        QVERIFY(mine.sheet().contains("Объект|o1,Наименование|Л-1,Тип|Линия"));
        QVERIFY(mine.trigger("actSave"));
        QVERIFY(mine.takePopUp().contains("Объект уже существует"));
        QCOMPARE(mine.writes(), 0);
    }

    void cancelRestoresTheStoredItem()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        mine.select("Бор");
        // Taken before typing, as the state that each cancel below must bring back.
        const QString sheet = mine.sheet(), actions = mine.enabledActions();
        QVERIFY(mine.typeInto("Наименование", "Лес") && mine.typeInto("Комментарий", "сосны"));
        QVERIFY(mine.trigger("actCancel"));
        QCOMPARE(mine.sheet(), sheet);

        // Cancelling a new item has to remove its row and also return to "Бор", the row it was
        // created from, with the same sheet and actions.
        for (const char* action : {"actCreateZone", "actCreateZoneObject"}) {
            QVERIFY(mine.trigger(action) && mine.trigger("actCancel"));
            QCOMPARE(mine.sheet(), sheet);
            QCOMPARE(mine.enabledActions(), actions);
        }
        QCOMPARE(mine.tree(), zonesTree);
        QCOMPARE(mine.writes(), 0);
    }

    void creatingSavesThePendingEditFirst()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.select("Бор") && mine.typeInto("Комментарий", "сосны") && mine.trigger("actCreateZone"));
        // The comment is in the database before the new zone has even been named.
        QCOMPARE(server.query("SELECT comment FROM Zone_ WHERE KeyLink = 'b'"), "сосны");
        QVERIFY(mine.type("Берег") && mine.trigger("actSave"));
        // The new zone lands in the folder of "Бор" and is sorted by name: "Берег" comes after
        // "Аул" and before "Бор".
        QVERIFY(mine.tree().startsWith("Север[Город,Аул[Л-1,Ш-2],Берег,Бор]"));
        QCOMPARE(mine.current(), "Север/Берег");
    }

    // Changes from elsewhere reach the tree and the sheet of a pending item, which keeps what the user typed, its
    // open editor and its selection; with each change taken in on its own, or all at once.
    void changesElsewhereReachThePendingItem_data()
    {
        QTest::addColumn<bool>("settleEach");
        QTest::newRow("all at once") << false;
        QTest::newRow("one by one") << true;
    }
    void changesElsewhereReachThePendingItem()
    {
        QFETCH(bool, settleEach);
        TestServer server(zonesData);
        ZonesWindow mine(server);
        // Wraps each change made on the server. In the "one by one" row the window takes in its
        // notification at once; otherwise they pile up until the settle() before the typing goes
        // on.
        const auto elsewhere = [&](bool changed) {
            QVERIFY(changed);
            if (settleEach)
                mine.settle();
        };
        const auto isSelected = [&] {
            return mine.treeView()->selectionModel()->isSelected(mine.treeView()->currentIndex());
        };
        // The word is left half typed. The missing "с" comes after all the changes, so "Лес" can
        // appear only if the editor stayed open with its text.
        QVERIFY(mine.select("Бор") && mine.typeInto("Наименование", "Ле"));
        // The change touches both the property being edited and one that is not. The typed name
        // must win over "Бурелом", while the comment "ели" must be taken over.
        elsewhere(server.update("Zone_", "b", {{"name_", "Бурелом"}, {"comment", "ели"}}));
        elsewhere(server.remove("Zone_", "a"));
        elsewhere(server.insert("ZoneFolder", "east", {{"caption", "Дальний"}, {"order_", 4000}}));
        elsewhere(server.update("ZoneFolder", "town", {{"caption", "Посёлок"}}));
        mine.settle();
        // The key goes to whatever has the focus, since typeInto() would open the editor again and
        // hide its loss.
        typeText(QApplication::focusWidget(), "с");
        QCOMPARE(mine.tree(), "Север[Посёлок,Лес],Юг[Порт[Л-1]],Запад,Дальний");
        QCOMPARE(mine.current(), "Север/Лес");
        QVERIFY(isSelected() && mine.isPending());
        QVERIFY(mine.sheet().contains("Наименование|Лес,Комментарий|ели"));
        QVERIFY(mine.trigger("actSave"));
        QCOMPARE(server.query("SELECT name_, comment, FolderKey FROM Zone_ WHERE KeyLink = 'b'"), "Лес|ели|north");

        QVERIFY(mine.select("Юг") && mine.trigger("actCreateFolder") && mine.type("Вос"));
        elsewhere(server.remove("ZoneFolder", "west"));
        elsewhere(server.update("Zone_", "c", {{"name_", "Гавань"}}));
        elsewhere(server.insert("ZoneFolder", "far", {{"caption", "Край"}, {"order_", 4500}}));
        mine.settle();
        typeText(QApplication::focusWidget(), "ток");
        QCOMPARE(mine.tree(), "Север[Посёлок,Лес],Юг[Гавань[Л-1]],Дальний,Край,Восток");
        QCOMPARE(mine.current(), "Восток");
        QVERIFY(isSelected() && mine.isPending());
        QVERIFY(mine.trigger("actSave"));
        // The order number is worked out from the folders present at the save. When "Восток" was
        // begun the highest was 4000, which would have given 5000; "Край" came with 4500, so it is
        // stored with 5500.
        QCOMPARE(server.query("SELECT caption, order_ FROM ZoneFolder WHERE ParentKey IS NULL ORDER BY order_"),
                 "Север|1000; Юг|2000; Дальний|4000; Край|4500; Восток|5500");
        QCOMPARE(mine.current(), "Восток");
    }

    // Its notification turns the new row into the stored one, and what is typed next is an edit of it.
    void itemStoredDespiteAnErrorIsSavedAsAnEdit()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        // Only the code of the reply is changed. The server has stored the folder by then, while
        // the window is told that the save failed.
        mine.line.tamperWithReply = [](const QByteArray& request, Reply& reply) {
            if (request == "SqlUpdate")
                reply.code = ReplyDamaged;
        };
        QVERIFY(mine.trigger("actCreateFolder") && mine.type("Восток") && mine.trigger("actSave"));
        QVERIFY(mine.takePopUp().contains("Данные не сохранены"));
        mine.line.tamperWithReply = {};
        QVERIFY(mine.tree().endsWith("Запад,Восток") && mine.isPending());
        QVERIFY(mine.typeInto("Наименование", "Дальний") && mine.trigger("actSave"));
        QCOMPARE(mine.popUpText(), "");
        // Exactly one folder has a number above 3000, so the second save changed the stored record
        // and did not insert another.
        QCOMPARE(server.query("SELECT caption, order_ FROM ZoneFolder WHERE order_ > 3000"), "Дальний|4000");
        QCOMPARE(mine.current(), "Дальний");
    }

    void pendingEditKeepsTheViewWhereItIs()
    {
        // The recursive query makes 200 top-level folders whose key, caption and order number are
        // all the same number, enough rows for the tree to scroll.
        TestServer server("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                          "INSERT INTO ZoneFolder SELECT i, i, NULL, i FROM n;");
        ZonesWindow mine(server);
        QVERIFY(mine.select("150") && mine.typeInto("Наименование", "Сто"));
        mine.treeView()->verticalScrollBar()->setValue(100);
        // The changes hit the edited row itself, a row far above it and the children of the edited
        // row. None may scroll the view or make another row current.
        server.update("ZoneFolder", "150", {{"caption", "Сто пятьдесят"}});
        server.update("ZoneFolder", "7", {{"caption", "Семь"}});
        server.insert("Zone_", "z", {{"FolderKey", "150"}});
        mine.settle();
        QCOMPARE(mine.treeView()->verticalScrollBar()->value(), 100);
        QCOMPARE(mine.current(), "Сто");
        QVERIFY(mine.row("Семь").isValid() && mine.isPending());
    }

    void savingKeepsWhatWasChangedElsewhere()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.select("Бор") && mine.typeInto("Комментарий", "сосны"));
        // The name and the folder change while the comment is being edited. The save must write
        // just the typed comment over the new record, and the current row must follow the zone to
        // "Запад".
        server.update("Zone_", "b", {{"name_", "Лес"}, {"FolderKey", "west"}});
        QVERIFY(mine.trigger("actSave"));
        QCOMPARE(server.query("SELECT * FROM Zone_ WHERE KeyLink = 'b'"), "b|Лес|сосны|west");
        QCOMPARE(mine.current(), "Запад/Лес");
    }

    // A new folder goes after the folders that came meanwhile, and a deletion heeds the children that came.
    void savingAndDeletingTakeInWhatIsQueued()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.trigger("actCreateFolder") && mine.type("Восток"));
        server.insert("ZoneFolder", "east", {{"caption", "Дальний"}, {"order_", 4000}});
        // "Дальний" is still queued here. Numbering from the folders shown would give 3000 + 1000
        // = 4000, the number "Дальний" already has; taking in the queue first gives 5000.
        mine.action("actSave")->trigger();
        QCOMPARE(server.query("SELECT caption, order_ FROM ZoneFolder WHERE ParentKey IS NULL ORDER BY order_"),
                 "Север|1000; Юг|2000; Запад|3000; Дальний|4000; Восток|5000");

        // "Запад" is empty when the question is asked and has a zone when it is answered, so the
        // check for children has to be made again after the answer.
        QVERIFY(mine.select("Запад") && mine.trigger("actDelete"));
        server.insert("Zone_", "d", {{"name_", "Дол"}, {"FolderKey", "west"}});
        QVERIFY(mine.answerPopUp(QDialogButtonBox::Yes));
        QVERIFY(mine.takePopUp().contains("не может быть удален"));
        QCOMPARE(server.query("SELECT caption FROM ZoneFolder WHERE KeyLink = 'west'"), "Запад");
    }

    void keysTypedAheadOfTheNotificationLoseNothing()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.select("Бор") && mine.typeInto("Наименование", "Лес"));
        // The notification of this save is still queued while the next property is typed and
        // saved. The second save must not put the old name back.
        mine.action("actSave")->trigger();
        QTest::keyClick(mine.view("tvProp"), Qt::Key_Down);
        typeText(QApplication::focusWidget(), "сосны");
        mine.action("actSave")->trigger();
        QCOMPARE(server.query("SELECT name_, comment FROM Zone_ WHERE KeyLink = 'b'"), "Лес|сосны");
    }

    // An item is lost with its record, or with a folder or zone that holds it, whether the notifications are taken
    // in first or meet the Save; an item that was moved away first is not. An empty action stands for an edit, an
    // empty text for a click that toggles the property.
    void deletionElsewhereEndsTheEdit()
    {
        const QString edited = "Редактируемый объект удален на другом рабочем месте. Данные не сохранены.";
        const QString holder = "Родительский объект удален на другом рабочем месте. Данные не сохранены.";
        // The fields are the row to select, an action, a property, its text, the changes made
        // elsewhere and the expected message. Changes without values are deletions, and an empty
        // message means that the edit survives.
        const std::vector<
            std::tuple<const char*, const char*, const char*, const char*, std::vector<Elsewhere>, QString>>
            cases{
                {"Бор", "", "Комментарий", "сосны", {{"Zone_", "b", {}}}, edited},
                {"Запад", "actCreateZone", "", "", {{"ZoneFolder", "west", {}}}, holder},
                {"Город", "actCreateZone", "", "", {{"ZoneFolder", "north", {}}}, holder},
                {"Аул/Л-1", "", "Исключение из зоны", "", {{"Zone_", "a", {}}}, holder},
                {"Город", "", "Наименование", "Село", {{"ZoneFolder", "north", {}}}, holder},
                {"Порт",
                 "",
                 "Комментарий",
                 "море",
                 {{"Zone_", "c", {{"FolderKey", "west"}}}, {"ZoneFolder", "south", {}}},
                 ""},
            };
        for (const auto& [path, action, property, text, changes, message] : cases) {
            // Each case runs twice: with the notifications taken in first, and with the Save
            // triggered while they are still queued.
            for (const bool queued : {false, true}) {
                TestServer server(zonesData);
                ZonesWindow mine(server);
                QVERIFY(mine.select(path));
                QVERIFY(*action ? mine.trigger(action)
                        : *text ? mine.typeInto(property, text)
                                : mine.click("tvProp", property, 1));
                for (const Elsewhere& change : changes)
                    QVERIFY(change.makeIn(server));
                if (queued)
                    mine.action("actSave")->trigger();
                mine.settle();
                QCOMPARE(mine.takePopUp(), message);
                if (message.isEmpty()) {
                    // In the queued round the Save has already been made, so only the other round
                    // has to make it now.
                    QVERIFY(queued || mine.trigger("actSave"));
                    QCOMPARE(server.query("SELECT comment, FolderKey FROM Zone_ WHERE KeyLink = 'c'"), "море|west");
                } else {
                    QCOMPARE(mine.writes(), 0);
                }
                QVERIFY(!mine.isPending());
                // A window opened afresh shows what is stored, so equal trees mean that no row of
                // the lost item was left behind.
                QCOMPARE(mine.tree(), ZonesWindow(server).tree());
            }
        }
    }

    void deletionConcernsTheItemThatWasAskedAbout()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.select("Бор") && mine.trigger("actDelete") && mine.answerPopUp(QDialogButtonBox::No));
        // Answering "no" leaves the tree without a selected row.
        QVERIFY(!mine.treeView()->selectionModel()->hasSelection());

        QVERIFY(mine.select("Город") && mine.trigger("actDelete"));
        server.remove("ZoneFolder", "town");
        // "Бор" is current when the answer for "Город" comes. The "yes" must not fall on it, but
        // report that the folder asked about is gone.
        QVERIFY(mine.select("Бор") && mine.answerPopUp(QDialogButtonBox::Yes));
        QCOMPARE(mine.takePopUp(), "Папка удалена на другом рабочем месте.");

        // A zone that came while the question was open stops the deletion.
        QVERIFY(mine.select("Запад") && mine.typeInto("Наименование", "Закат") && mine.trigger("actDelete"));
        server.insert("Zone_", "d", {{"name_", "Дол"}, {"FolderKey", "west"}});
        mine.settle();
        mine.answerPopUp(QDialogButtonBox::Yes);
        QVERIFY(mine.takePopUp().contains("не может быть удален"));
        // The refused deletion has left the new name pending, so it is cancelled here to keep the
        // next selection from saving it.
        QVERIFY(mine.trigger("actCancel"));
        QCOMPARE(mine.writes(), 0);

        // This time the record asked about still exists and a different row is current. "Бор" goes
        // and "Дол" stays.
        QVERIFY(mine.select("Бор") && mine.trigger("actDelete") && mine.select("Дол"));
        mine.answerPopUp(QDialogButtonBox::Yes);
        QCOMPARE(server.query("SELECT KeyLink FROM Zone_ ORDER BY 1"), "a; c; d");
    }

    void deletingTheEditedItemEndsTheEditQuietly()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        // The unsaved comment goes with the zone. The notification of the window's own deletion
        // must not raise the message about an item deleted elsewhere.
        QVERIFY(mine.select("Бор") && mine.typeInto("Комментарий", "сосны") && mine.trigger("actDelete"));
        mine.answerPopUp(QDialogButtonBox::Yes);
        QCOMPARE(mine.popUpText(), "");
        QCOMPARE(mine.current(), "Север/Аул");
    }

    void pickerConcernsTheItemThatItWasOpenedFor()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        mine.select("Порт/Л-1");
        mine.openPicker();
        QCOMPARE(currentPath(mine.view("objectList")), "Л-1");
        // The picker stays open for the object in "Порт" while another item is edited. The pick
        // has to return to that object, and the comment typed meanwhile has to be stored as well.
        QVERIFY(mine.select("Бор") && mine.typeInto("Комментарий", "сосны"));
        mine.pick("В-3");
        QCOMPARE(mine.current(), "Юг/Порт/В-3");
        QVERIFY(mine.trigger("actSave"));
        QCOMPARE(server.query("SELECT ObjectKey, comment FROM ZoneObject m, Zone_ z "
                              "WHERE m.KeyLink = 'm3' AND z.KeyLink = 'b'"),
                 "o3|сосны");

        mine.select("Аул/Л-1");
        mine.openPicker();
        // The record that the picker was opened for disappears, so the pick has nowhere to go: it
        // is reported, and nothing is left pending.
        server.remove("ZoneObject", "m1");
        mine.settle();
        mine.pick("В-3");
        QCOMPARE(mine.takePopUp(), "Объект зоны ответственности удален на другом рабочем месте. Данные не сохранены.");
        QCOMPARE(mine.current(), "Север/Аул/Ш-2");
        QVERIFY(!mine.isPending());
    }

    void onlyAClickOrSpaceTogglesTheExclusion()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.select("Бор") && mine.click("tvProp", "Комментарий", 1) && mine.select("Аул/Л-1"));
        // Without the last argument the click on the same property toggles nothing, and a click on
        // another property does not either.
        QVERIFY(mine.click("tvProp", "Исключение из зоны") && mine.click("tvProp", "Тип", 1));
        // Down moves onto the exclusion from the property above it. Arriving there by key must not
        // toggle it.
        mine.press(Qt::Key_Down);
        QVERIFY(currentPath(mine.view("tvProp")).endsWith("Исключение из зоны"));
        QVERIFY(!mine.isPending() && mine.writes() == 0);

        // Equal cache keys mean the same icon. The icon depends on the exclusion, so the two rows
        // differ at first and match once Space has excluded "Л-1", even before the save.
        const auto icon = [&](const char* path) { return mine.row(path).data(Qt::DecorationRole).value<QIcon>(); };
        QVERIFY(icon("Аул/Л-1").cacheKey() != icon("Ш-2").cacheKey());
        mine.press(Qt::Key_Space);
        QCOMPARE(icon("Аул/Л-1").cacheKey(), icon("Ш-2").cacheKey());
        // Leaving the row stores the first toggle, and the click takes the exclusion off "Ш-2", so
        // "m1" alone remains excluded.
        QVERIFY(mine.select("Ш-2") && mine.click("tvProp", "Исключение из зоны", 1) && mine.trigger("actSave"));
        QCOMPARE(server.query("SELECT KeyLink FROM ZoneObject WHERE exclude"), "m1");
    }

    void closingAsksAboutAPendingItem()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.typeInto("Наименование", "Норд"));
        // The answer is set up beforehand because close() asks its question before it returns. It
        // returns false when the window stays open.
        mine.modals().answer(QMessageBox::No);
        QVERIFY(!mine.window()->close());
        QVERIFY(mine.trigger("actCancel") && mine.window()->close());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it.
QTEST_MAIN(ZonesEditingTest)
#include "ZonesEditingTest.moc"
