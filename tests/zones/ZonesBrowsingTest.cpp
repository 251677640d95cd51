/*
 * Checks what the zones window shows and allows while it is browsed: the tree, the property sheet,
 * the enabled actions and the current row. Tests start their own TestServer, mostly on zonesData,
 * and open a ZonesWindow on it. Changes made through the server object stand for other
 * workstations, and reach the window during settle(), so expectations about them come after that
 * call. Changes made before one settle() may be handled together, which some tests rely on. Trees
 * are compared as text, with the rows below an item in brackets after its name.
 */
#include "ZonesWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>

// The hidden columns too.
QString allColumns(const ZonesWindow& window)
{
    // A new view hides no columns, so tableText sees those that the window's own view leaves out.
    QTreeView plain;
    plain.setModel(window.treeView()->model());
    return tableText(&plain);
}

class ZonesBrowsingTest : public QObject
{
    Q_OBJECT

private slots:
    void treeLeavesOutWhatHasNoPlace()
    {
        // Folders with a missing or empty parent, the zone without a folder and the object of a
        // missing zone must not appear. The object x5 does, because its zone c exists: its own
        // record is unknown, so it shows as the empty name before the comma. The key WEST differs
        // from west only in case and must stay a separate folder below it.
        TestServer server(QString(zonesData) + R"(
            INSERT INTO ZoneFolder VALUES ('x1', 'Сирота', 'gone', 1), ('x2', 'Пусто', '', 1),
                ('WEST', 'Двойник', 'west', 1);
            INSERT INTO Zone_ VALUES ('x3', 'Ничья', NULL, NULL);
            INSERT INTO ZoneObject VALUES ('x4', 'gone', 'o1', 0), ('x5', 'c', 'unknown', 0);)");
        ZonesWindow mine(server);
        QCOMPARE(mine.tree(), "Север[Город,Аул[Л-1,Ш-2],Бор],Юг[Порт[,Л-1]],Запад[Двойник]");
        QCOMPARE(mine.current(), "Север");
        QCOMPARE(mine.window()->modTitle(), "Зоны ответственности");
    }

    void eachRowHasItsPassportAndActions_data()
    {
        // The sheet column holds only a fragment that must occur in the sheet, while the list of
        // actions must match as a whole. In these rows Delete is offered where nothing lies below
        // the item, Up and Down only where there is a folder on that side: the folder before zones
        // has none beside it and gets neither.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("actions");
        QTest::newRow("first folder") << "Север"
                                      << "Дерево зон ответственности[Идентификатор|north,Наименование|Север]"
                                      << "CreateFolder CreateChildFolder CreateZone Down DownEnd";
        QTest::newRow("last folder") << "Запад"
                                     << "Наименование|Запад"
                                     << "CreateFolder CreateChildFolder CreateZone Delete Up UpEnd";
        QTest::newRow("folder before zones") << "Город"
                                             << "Наименование|Город"
                                             << "CreateFolder CreateChildFolder CreateZone Delete";
        QTest::newRow("zone") << "Аул"
                              << "Зоны ответственности[Идентификатор|a,Наименование|Аул,Комментарий|горы]"
                              << "CreateZone CreateZoneObject";
        QTest::newRow("empty zone") << "Бор"
                                    << "Комментарий]"
                                    << "CreateZone CreateZoneObject Delete";
        QTest::newRow("object") << "Аул/Л-1"
                                << "Объект зоны ответственности[Идентификатор|m1,Объект|o1,Наименование|Л-1,Тип|Линия,"
                                   "Исключение из зоны|false]"
                                << "CreateZoneObject Delete";
        QTest::newRow("no singular caption") << "Ш-2"
                                             << "Тип|Шины,Исключение из зоны|true"
                                             << "CreateZoneObject Delete";
    }
    void eachRowHasItsPassportAndActions()
    {
        QFETCH(QString, path);
        QFETCH(QString, sheet);
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.select(path));
        QVERIFY2(mine.sheet().contains(sheet), qPrintable(mine.sheet()));
        QTEST(mine.enabledActions(), "actions");
    }

    void contextMenuRunsTheActions()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        mine.select("Бор");
        // The call also picks the named entry, so the new zone exists and is current afterwards,
        // in the folder of the zone that the menu was opened on.
        QCOMPARE(mine.contextMenu(mine.treeView(), "Зону ответственности"),
                 "Добавить[Зону ответственности,Объект зоны ответственности],Удалить");
        QCOMPARE(mine.current(), "Север/Новая зона ответственности");
        // While the new zone is unsaved, nothing more can be added, and saving or cancelling is
        // offered instead.
        QCOMPARE(mine.contextMenu(mine.treeView()), "Добавить[],Сохранить изменения,Отменить изменения");
    }

    void menuConcernsTheRowThatItWasOpenedOn()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        mine.select("Бор");
        auto* menu = mine.child<QMenu>("mnuCreate");
        // Unlike exec(), popup() returns at once, so the change from the server can arrive while
        // the menu is still open. An update elsewhere can take over the current row, and the
        // menu's action would then hit the wrong zone.
        menu->popup({});
        server.update("Zone_", "c", {{"name_", "Гавань"}});
        mine.settle();
        QCOMPARE(mine.current(), "Север/Бор");
        menu->close();
        mine.settle();
        QVERIFY(mine.tree().contains("Гавань"));
        QCOMPARE(mine.current(), "Север/Бор");
    }

    void failedStartShowsWhyAndAllowsNothing()
    {
        TestServer server(zonesData);
        // The start is put off so that the failing request can be set up before the tables are
        // loaded.
        Workstation mine(server, "CfgZones", Workstation::StartLater);
        mine.line.failRequests("TableRecords Zone_");
        QVERIFY(!mine.start());
        QCOMPARE(Workstation::takeLog(),
                 QStringList{"CModCfgZones::loadTables->Zone_: Операция на сервере не вернула результат."});
        QVERIFY(mine.child<QLabel>("failedStart")->isVisible());
        // A change that arrives after the failed start must be harmless too, and must not bring
        // the actions back.
        QVERIFY(server.remove("ZoneFolder", "west"));
        QVERIFY(!mine.trigger("actCreateFolder"));
    }

    void insertionsAndMovesShowInOneRebuildThatKeepsTheView()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        // Selecting the object and then another zone leaves its zone expanded but not current, so
        // that the rebuild has an expansion to keep.
        mine.select("Аул/Л-1");
        mine.select("Бор");
        mine.click("tvProp", "Комментарий", 1);
        const QSignalSpy rebuilds(mine.treeView()->model(), &QAbstractItemModel::modelReset);
        mine.line.failRequests("RecByKey");

        server.insert("ZoneFolder", "new", {{"caption", "Село"}, {"ParentKey", "west"}, {"order_", 1}});
        server.update("Zone_", "c", {{"FolderKey", "new"}});
        server.update("ZoneFolder", "south", {{"order_", 5000}});
        server.insert("ZoneObject", "m4", {{"ZoneKey", "c"}, {"ObjectKey", "o3"}});
        mine.settle();
        // South goes last because its order_ is now 5000. The new object m4 has no name, since the
        // request for its record fails, and so shows as the empty entry before the comma.
        QCOMPARE(mine.tree(), "Север[Город,Аул[Л-1,Ш-2],Бор],Запад[Село[Порт[,Л-1]]],Юг");
        QCOMPARE(mine.current(), "Север/Бор");
        QVERIFY(mine.treeView()->isExpanded(mine.row("Аул")) && !mine.treeView()->isExpanded(mine.row("Запад")));
        QVERIFY(openEditor(mine.view("tvProp")));

        // Neither a row in OrgTypes nor this notice about Zone_ may cause another rebuild, so the
        // count stays at the one made for the four changes above.
        server.insert("OrgTypes", "other", {});
        server.notify({EventRestructured, "a", "Tbl=Zone_,", {}});
        mine.settle();
        QCOMPARE(rebuilds.size(), 1);
    }

    void rebuildDoesNotScrollBackToTheCurrentRow()
    {
        // The recursive query yields 1 to 200, each used as key, caption and order of a top-level
        // folder, which makes the tree long enough to scroll.
        TestServer server("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                          "INSERT INTO ZoneFolder SELECT i, i, NULL, i FROM n;");
        ZonesWindow mine(server);
        mine.treeView()->verticalScrollBar()->setValue(100);
        server.insert("Zone_", "z", {{"FolderKey", "7"}});
        mine.settle();
        QCOMPARE(mine.treeView()->verticalScrollBar()->value(), 100);
    }

    void updateElsewhereBecomesCurrent()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        // Nothing was selected beforehand: the update itself has to move the current row to the
        // changed object and show the name and type of its new one.
        server.update("ZoneObject", "m3", {{"ObjectKey", "o3"}});
        mine.settle();
        QCOMPARE(mine.current(), "Юг/Порт/В-3");
        QVERIFY(mine.sheet().contains("Объект|o3,Наименование|В-3,Тип|Breaker"));

        // With the request failing, the details of o2 cannot be fetched, and the fields have to go
        // blank.
        mine.line.failRequests("RecByKey");
        server.update("ZoneObject", "m3", {{"ObjectKey", "o2"}});
        mine.settle();
        QVERIFY2(mine.sheet().contains("Объект|o2,Наименование,Тип,"), "the former object's name must not stay");
    }

    void keysMeantForOneRowDoNotEditTheNext()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.click("tvProp", "Наименование", 1));
        // The update makes another row current between the click and the typing, so the keys would
        // otherwise land in the sheet of zone c.
        server.update("Zone_", "c", {{"comment", "море"}});
        mine.settle();
        // The focus is looked up for each key, because the first could open an editor that takes
        // it.
        for (const char* key : {"Н", "о", "р", "д"})
            typeText(QApplication::focusWidget(), key);
        QVERIFY(!mine.isPending());
        QCOMPARE(mine.tree(), zonesTree);
    }

    // Zones and objects that come, go, move or are renamed elsewhere, with an item that waited for its zone,
    // must leave every column of every row as a fresh start shows them.
    void changesElsewhereLeaveTheTreeOfAFreshStart()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        mine.select("Аул/Л-1");
        // This object arrives before its zone and has to wait; it must appear once the zone named
        // later is inserted below.
        server.insert("ZoneObject", "m6", {{"ZoneKey", "later"}, {"ObjectKey", "o2"}});
        server.insert("Zone_", "d", {{"name_", "Атол"}, {"FolderKey", "south"}});
        server.insert("ZoneObject", "m5", {{"ZoneKey", "d"}, {"ObjectKey", "o3"}});
        server.update("Zone_", "a", {{"FolderKey", "south"}});
        server.update("Zone_", "c", {{"name_", "Бухта"}, {"comment", "море"}});
        server.update("ZoneObject", "m3", {{"ZoneKey", "b"}, {"exclude", 1}});
        server.remove("ZoneObject", "m2");
        server.update("ZoneFolder", "town", {{"caption", "Посёлок"}});
        server.insert("Zone_", "later", {{"name_", "Поздняя"}, {"FolderKey", "west"}});
        mine.settle();
        QCOMPARE(mine.tree(), "Север[Посёлок,Бор[Л-1]],Юг[Атол[В-3],Аул[Л-1],Бухта],Запад[Поздняя[Ш-2]]");
        // A second window started on the same server gives the expected text, so hidden columns
        // need no literal here.
        QCOMPARE(allColumns(mine), allColumns(ZonesWindow(server)));
        // The renamed folder is current, not the zone that was inserted after it.
        QCOMPARE(mine.current(), "Север/Посёлок");

        // Only the zone is removed, yet its object has to leave the tree with it. Moving the other
        // zone must take its object along.
        server.remove("Zone_", "a");
        server.update("Zone_", "later", {{"FolderKey", "north"}});
        mine.settle();
        QCOMPARE(mine.tree(), "Север[Посёлок,Бор[Л-1],Поздняя[Ш-2]],Юг[Атол[В-3],Бухта],Запад");
        QCOMPARE(allColumns(mine), allColumns(ZonesWindow(server)));
    }

    void deletionSelectsTheNearestRow_data()
    {
        // The keys are removed in the listed order. m1 and m2 are neighbours in one zone and m3 is
        // alone in its own, so removing m2 and then m1 leaves no neighbour and the zone itself
        // becomes current.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("current");
        QTest::newRow("next") << QStringList{"m1"} << "Север/Аул/Ш-2";
        QTest::newRow("previous") << QStringList{"m2"} << "Север/Аул/Л-1";
        QTest::newRow("parent") << QStringList{"m3"} << "Юг/Порт";
        QTest::newRow("neighbour goes too") << QStringList{"m2", "m1"} << "Север/Аул";
    }
    void deletionSelectsTheNearestRow()
    {
        QFETCH(QStringList, keys);
        TestServer server(zonesData);
        ZonesWindow mine(server);
        // All removals are made before the window settles, so a neighbour chosen for the first may
        // be gone by the second.
        for (const QString& key : keys)
            server.remove("ZoneObject", key);
        mine.settle();
        QTEST(mine.current(), "current");
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(ZonesBrowsingTest)
#include "ZonesBrowsingTest.moc"
