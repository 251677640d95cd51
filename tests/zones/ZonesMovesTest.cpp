/*
 * Checks how folders are reordered and how folders, zones and zone objects are dragged to new
 * parents, above all when another workstation's changes are still on their way. The tests act
 * through the window's move actions and drag(), then compare the stored records, the message shown
 * and the number of writes. Changes made on the server without a following settle() remain queued,
 * so that the move itself has to take them in. A pending edit travels with a move in the same
 * write, or stays pending when the move is refused.
 */
#include "ZonesWindow.h"

#include <QApplication>
#include <QDragMoveEvent>

// A true result from drag() means that the drop was accepted, not that anything was stored: a drop
// of a record that has gone returns true, shows a message and writes nothing. That is why the
// tests also count the writes or look at the database.
class ZonesMovesTest : public QObject
{
    Q_OBJECT

private slots:
    // With distinct numbers the folders exchange the ones they have; with a tie there is nothing
    // useful to exchange, and all the siblings are numbered anew.
    void foldersTradeTheirNumbers_data()
    {
        QTest::addColumn<QVector<int>>("orders");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("stored");
        const QVector<int> distinct{5, 20, 70}, tied{5, 5, 70};
        // From A 5, B 20, C 70, moving C up swaps it with B: C takes 20 and B takes 70, while A is
        // left alone.
        QTest::newRow("up") << distinct << "C"
                            << "actUp"
                            << "A|5; C|20; B|70";
        QTest::newRow("down") << distinct << "A"
                              << "actDown"
                              << "B|5; A|20; C|70";
        // C takes the first number, 5, and the folders it passes each take the next one: A goes
        // from 5 to 20 and B from 20 to 70.
        QTest::newRow("up to the end") << distinct << "C"
                                       << "actUpEnd"
                                       << "C|5; A|20; B|70";
        QTest::newRow("down to the end") << distinct << "A"
                                         << "actDownEnd"
                                         << "B|5; C|20; A|70";
        // A and B both have 5, so swapping would change nothing. The three get 1000, 2000 and 3000
        // in their new order.
        QTest::newRow("within a tie") << tied << "B"
                                      << "actUp"
                                      << "B|1000; A|2000; C|3000";
        // The swapped numbers would give A 5, C 5 and B 70, a tie between A and C with no certain
        // order, so here too all three are numbered anew.
        QTest::newRow("into a tie") << tied << "C"
                                    << "actUp"
                                    << "A|1000; C|2000; B|3000";
    }
    void foldersTradeTheirNumbers()
    {
        QFETCH(QVector<int>, orders);
        QFETCH(QString, folder);
        QFETCH(QString, action);
        // The zone in the same parent has no order number; only the folders take part in the move.
        TestServer server(QString("INSERT INTO ZoneFolder VALUES ('top', 'Top', NULL, 1), ('a', 'A', 'top', %1), "
                                  "('b', 'B', 'top', %2), ('c', 'C', 'top', %3);\n"
                                  "INSERT INTO Zone_ VALUES ('z', 'Z', NULL, 'top');")
                              .arg(orders[0])
                              .arg(orders[1])
                              .arg(orders[2]));
        ZonesWindow mine(server);
        QVERIFY(mine.select(folder) && mine.trigger(action));
        // QTEST compares with the named column of the current row, which is why "stored" is not
        // fetched above.
        QTEST(server.query("SELECT caption, order_ FROM ZoneFolder WHERE ParentKey = 'top' ORDER BY order_"), "stored");
        QCOMPARE(mine.current(), "Top/" + folder);
    }

    // The server stores and notifies the records one by one, in the order in which they were sent.
    void moveRecordsGoInTheirOrder_data()
    {
        // A step by one sends the moved folder first and its neighbour second. A move to the end
        // sends the moved folder last, after the others, starting with the one farthest from it:
        // for "Запад" going up that is "north", then "south", then "west".
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("up") << "Запад"
                            << "actUp" << QStringList{"west", "south"};
        QTest::newRow("down") << "Север"
                              << "actDown" << QStringList{"north", "south"};
        QTest::newRow("up to the end") << "Запад"
                                       << "actUpEnd" << QStringList{"north", "south", "west"};
        QTest::newRow("down to the end") << "Север"
                                         << "actDownEnd" << QStringList{"west", "south", "north"};
    }
    void moveRecordsGoInTheirOrder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, action);
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QStringList sent;
        // The hook only notes the keys as the notifications pass and leaves the notifications as
        // they are.
        mine.line.tamperWithNotification = [&](Notification& notification) {
            sent.append(QString::fromUtf8(notification.key));
        };
        QVERIFY(mine.select(folder) && mine.trigger(action));
        QTEST(sent, "sent");
    }

    // Each press works on the numbers that the server holds, whether or not the last one's notifications are in.
    void movesInARowTakeInWhatIsQueued_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("orderElsewhere"); // of "Север", 0 for none
        QTest::addColumn<QString>("stored");
        // The first press gives "Запад" 2000 and "Юг" 3000, the second trades that 2000 for the
        // 1000 of "Север". Working from the numbers shown before the first press, the second would
        // swap with "Юг" again and stop in the middle.
        QTest::newRow("up twice") << "Запад" << QStringList{"actUp", "actUp"} << 0 << "Запад; Север; Юг";
        QTest::newRow("down twice") << "Север" << QStringList{"actDown", "actDown"} << 0 << "Юг; Запад; Север";
        QTest::newRow("up, then down to the end")
            << "Юг" << QStringList{"actUp", "actDownEnd"} << 0 << "Север; Запад; Юг";
        // The server has "Юг" 2000, "Север" 2500 and "Запад" 3000, while the tree still shows "Юг"
        // between the other two. The neighbour to trade with is therefore "Север", not "Юг".
        QTest::newRow("up after a move elsewhere") << "Запад" << QStringList{"actUp"} << 2500 << "Юг; Запад; Север";
        QTest::newRow("down to the end after a move elsewhere")
            << "Юг" << QStringList{"actDownEnd"} << 2500 << "Север; Запад; Юг";
    }
    void movesInARowTakeInWhatIsQueued()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, actions);
        QFETCH(int, orderElsewhere);
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.select(folder));
        if (orderElsewhere)
            server.update("ZoneFolder", "north", {{"order_", orderElsewhere}});
        // The actions are triggered one straight after the other, with no settling in between.
        for (const QString& action : actions)
            mine.action(action)->trigger();
        QTEST(server.query("SELECT caption FROM ZoneFolder WHERE ParentKey IS NULL ORDER BY order_"), "stored");
        // Three different numbers for three folders: the moves must not leave a tie, which the
        // order of the captions alone would not reveal.
        QCOMPARE(server.query("SELECT count(DISTINCT order_) FROM ZoneFolder WHERE ParentKey IS NULL"), "3");
        mine.settle();
        QCOMPARE(mine.current(), folder);
    }

    void movingStoresThePendingEditWithIt()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.select("Запад") && mine.typeInto("Наименование", "Закат") && mine.trigger("actUpEnd"));
        QVERIFY(mine.tree().startsWith("Закат,Север[") && !mine.isPending());
        // The new name and the new order numbers go together. Saving first and moving afterwards
        // would count as two writes.
        QCOMPARE(mine.writes(), 1);
    }

    void eachKindIsDraggedToANewParent()
    {
        TestServer server(zonesData);
        ZonesWindow other(server), mine(server);
        // One drop for each kind: an object onto a zone, a folder onto a folder and a zone onto a
        // folder. "Юг" is already within "Запад" when it receives "Аул", and it has brought its
        // own zone along.
        QVERIFY(mine.drag("Ш-2", "Бор") && mine.drag("Юг", "Запад") && mine.drag("Аул", "Юг"));
        QCOMPARE(other.tree(), "Север[Город,Бор[Ш-2]],Запад[Юг[Аул[Л-1],Порт[Л-1]]]");
        QCOMPARE(mine.current(), "Запад/Юг/Аул");
        // "Север" has lost a zone, and the zone dropped from it was current, yet it must not
        // collapse.
        QVERIFY(mine.treeView()->isExpanded(mine.row("Север")));
        // Only the parent's key may change: the comment "горы" of the zone and the exclusion of
        // the object have to survive the drop.
        QCOMPARE(server.query("SELECT * FROM Zone_ z, ZoneObject m WHERE z.KeyLink = 'a' AND m.KeyLink = 'm2'"),
                 "a|Аул|горы|south|m2|b|o2|1");
    }

    void dropRightAfterSaveKeepsWhatWasSaved()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.select("Бор") && mine.typeInto("Наименование", "Лес") && mine.typeInto("Комментарий", "сосны"));
        // The drop follows while the notification of the save is still queued. Sending the record
        // as the window knew it before the save would undo the new name and comment.
        mine.action("actSave")->trigger();
        QVERIFY(mine.drag("Лес", "Юг"));
        QVERIFY(mine.select("Запад") && mine.typeInto("Наименование", "Закат"));
        mine.action("actSave")->trigger();
        QVERIFY(mine.drag("Закат", "Север"));
        QCOMPARE(server.query("SELECT name_, comment, FolderKey FROM Zone_ WHERE KeyLink = 'b'"), "Лес|сосны|south");
        // A folder keeps its order number in the new parent: 3000 puts "Закат" after "Город",
        // which has 1000.
        QCOMPARE(server.query("SELECT caption, ParentKey, order_ FROM ZoneFolder WHERE KeyLink = 'west'"),
                 "Закат|north|3000");
        QCOMPARE(mine.tree(), "Север[Город,Закат,Аул[Л-1,Ш-2]],Юг[Лес,Порт[Л-1]]");
    }

    // Another workstation's change is still queued when the item is dropped: the drop takes it in, and sends the
    // record as the server holds it, or nothing when the move no longer makes sense.
    void dropTakesInWhatIsQueued_data()
    {
        // The rows up to "exclusion" expect the drop to be stored together with the change made
        // elsewhere. The others expect no write, with a message where the user has to learn why,
        // and without one where the drop has become pointless.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("change"); // empty for a deletion
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("sends");
        const QString folderWest = "SELECT caption, ParentKey, order_ FROM ZoneFolder WHERE KeyLink = 'west'";
        const QString zoneB = "SELECT name_, comment, FolderKey FROM Zone_ WHERE KeyLink = 'b'";
        QTest::newRow("caption") << "ZoneFolder"
                                 << "west" << QVariantMap{{"caption", "ЗАКАТ"}} << "Запад"
                                 << "Юг" << folderWest << "ЗАКАТ|south|3000"
                                 << "" << true;
        QTest::newRow("order") << "ZoneFolder"
                               << "west" << QVariantMap{{"order_", 500}} << "Запад"
                               << "Юг" << folderWest << "Запад|south|500"
                               << "" << true;
        QTest::newRow("comment") << "Zone_"
                                 << "b" << QVariantMap{{"comment", "сосны"}} << "Бор"
                                 << "Юг" << zoneB << "Бор|сосны|south"
                                 << "" << true;
        QTest::newRow("exclusion") << "ZoneObject"
                                   << "m1" << QVariantMap{{"exclude", true}} << "Аул/Л-1"
                                   << "Бор"
                                   << "SELECT ZoneKey, ObjectKey, exclude FROM ZoneObject WHERE KeyLink = 'm1'"
                                   << "b|o1|1"
                                   << "" << true;
        // The zone is already where the drop would put it, so there is nothing to send and nothing
        // to report.
        QTest::newRow("moved there already") << "Zone_"
                                             << "b" << QVariantMap{{"FolderKey", "south"}} << "Бор"
                                             << "Юг" << zoneB << "Бор|NULL|south"
                                             << "" << false;
        QTest::newRow("item gone") << "Zone_"
                                   << "b" << QVariantMap() << "Бор"
                                   << "Юг" << zoneB << ""
                                   << "Зона ответственности удалена на другом рабочем месте. Данные не сохранены."
                                   << false;
        QTest::newRow("target gone") << "ZoneFolder"
                                     << "west" << QVariantMap() << "Бор"
                                     << "Запад" << zoneB << "Бор|NULL|north"
                                     << "Папка удалена на другом рабочем месте. Данные не сохранены." << false;
        // The deleted folder is "Север", not the target itself. "Город" lies within it and so
        // counts as gone too.
        QTest::newRow("target's folder gone") << "ZoneFolder"
                                              << "north" << QVariantMap() << "Порт"
                                              << "Город"
                                              << "SELECT name_, comment, FolderKey FROM Zone_ WHERE KeyLink = 'c'"
                                              << "Порт|NULL|south"
                                              << "Папка удалена на другом рабочем месте. Данные не сохранены." << false;
        // "Запад" has meanwhile been moved into "Юг". Dropping "Юг" onto it would make each folder
        // the parent of the other, so the drop is silently ignored.
        QTest::newRow("target within the item") << "ZoneFolder"
                                                << "west" << QVariantMap{{"ParentKey", "south"}} << "Юг"
                                                << "Запад"
                                                << "SELECT ParentKey FROM ZoneFolder WHERE KeyLink = 'south'"
                                                << "NULL"
                                                << "" << false;
        // "Город" has moved to "Запад" under the name "юг", so "Юг" would meet a namesake there
        // that the tree does not show yet. Case makes no difference.
        QTest::newRow("namesake there") << "ZoneFolder"
                                        << "town" << QVariantMap{{"ParentKey", "west"}, {"caption", "юг"}} << "Юг"
                                        << "Запад"
                                        << "SELECT ParentKey FROM ZoneFolder WHERE KeyLink = 'south'"
                                        << "NULL"
                                        << "Папка с таким наименованием уже существует в контексте данного "
                                           "родителя. Данные не сохранены."
                                        << false;
    }
    void dropTakesInWhatIsQueued()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QVariantMap, change);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, query);
        QFETCH(QString, message);
        QFETCH(bool, sends);
        TestServer server(zonesData);
        ZonesWindow mine(server);
        const QByteArray name = table.toLatin1();
        // The change is made on the server without settling, so the rows that drag() finds are
        // still those of the old tree.
        QVERIFY(change.isEmpty() ? server.remove(name, key) : server.update(name, key, change));
        QVERIFY(mine.drag(source, target));
        QTEST(server.query(query), "stored");
        QCOMPARE(mine.popUpText(), message);
        // One write when the drop goes through and none otherwise, so a refused drop cannot have
        // stored part of its work.
        QCOMPARE(mine.writes(), sends ? 1 : 0);
    }

    // Such a drop is refused like a save of the same name, and told the same way.
    void dropOntoANamesakeIsToldWhy()
    {
        // The additional folder gives "Запад" a child whose name differs from "Юг" only in case.
        TestServer server(QString(zonesData) + "INSERT INTO ZoneFolder VALUES ('twin', 'ЮГ', 'west', 1);");
        ZonesWindow mine(server);
        QVERIFY(mine.drag("Юг", "Запад"));
        QCOMPARE(mine.takePopUp(),
                 "Папка с таким наименованием уже существует в контексте данного родителя. Данные не сохранены.");
        // "Порт" already holds "Л-1", and an object may occur just once in a zone.
        QVERIFY(mine.drag("Аул/Л-1", "Порт"));
        QCOMPARE(mine.takePopUp(), "Объект уже существует в данной зоне ответственности. Данные не сохранены.");
        QCOMPARE(mine.writes(), 0);
        QCOMPARE(mine.tree(), "Север[Город,Аул[Л-1,Ш-2],Бор],Юг[Порт[Л-1]],Запад[ЮГ]");
    }

    // The pending edit goes with the drop, in one write, and is checked as a save of it would be, in the new place
    // when it is the dropped item's. An empty text stands for a click that toggles the property.
    void dropCarriesThePendingEdit_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        const QString zoneB = "SELECT name_, comment, FolderKey FROM Zone_ WHERE KeyLink = 'b'";
        const QString zoneAndObject = "SELECT z.name_, z.comment, m.ZoneKey FROM Zone_ z, ZoneObject m WHERE z.KeyLink "
                                      "= 'b' AND m.KeyLink = 'm2'";
        const QString folder = "SELECT caption, ParentKey FROM ZoneFolder WHERE KeyLink = '%1'";
        const QString folderMessage =
            "Папка с таким наименованием уже существует в контексте данного родителя. Данные не сохранены.";
        QTest::newRow("zone renamed") << "Бор"
                                      << "Наименование"
                                      << "Лес"
                                      << "Лес"
                                      << "Юг" << zoneB << "Лес|NULL|south"
                                      << "";
        QTest::newRow("object's exclusion") << "Аул/Л-1"
                                            << "Исключение из зоны"
                                            << ""
                                            << "Аул/Л-1"
                                            << "Бор"
                                            << "SELECT ZoneKey, exclude FROM ZoneObject WHERE KeyLink = 'm1'"
                                            << "b|1"
                                            << "";
        // The check uses the typed name, not the stored one: "Юг" would collide with "ЮГ" in
        // "Запад", but "Полдень" does not.
        QTest::newRow("folder renamed away from a namesake") << "Юг"
                                                             << "Наименование"
                                                             << "Полдень"
                                                             << "Полдень"
                                                             << "Запад" << folder.arg("south") << "Полдень|west"
                                                             << "";
        // The typed name would be fine at the top level, where "Запад" is now, but "Север" already
        // has "Город". The name is checked in the place the folder is going to.
        QTest::newRow("folder renamed to a namesake") << "Запад"
                                                      << "Наименование"
                                                      << "город"
                                                      << "город"
                                                      << "Север" << folder.arg("west") << "Запад|NULL" << folderMessage;
        // The edit belongs to one item and the drop to another, and both results have to appear
        // after a single write.
        QTest::newRow("another item's edit") << "Бор"
                                             << "Комментарий"
                                             << "сосны"
                                             << "Ш-2"
                                             << "Порт" << zoneAndObject << "Бор|сосны|c"
                                             << "";
        // The move alone could be stored, but the pending edit cannot, so neither is: "Ш-2" stays
        // in zone "a".
        QTest::newRow("another item's edit that cannot be stored")
            << "Бор"
            << "Наименование"
            << "   "
            << "Ш-2"
            << "Порт" << zoneAndObject << "Бор|NULL|a"
            << "Свойство \"Наименование\" не может быть пустым. Данные не сохранены.";
    }
    void dropCarriesThePendingEdit()
    {
        QFETCH(QString, item);
        QFETCH(QString, property);
        QFETCH(QString, text);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, query);
        QFETCH(QString, message);
        TestServer server(QString(zonesData) + "INSERT INTO ZoneFolder VALUES ('twin', 'ЮГ', 'west', 1);");
        ZonesWindow mine(server);
        QVERIFY(mine.select(item));
        QVERIFY(text.isEmpty() ? mine.click("tvProp", property, 1) : mine.typeInto(property, text));
        QVERIFY(mine.drag(source, target));
        QTEST(server.query(query), "stored");
        QCOMPARE(mine.popUpText(), message);
        QCOMPARE(mine.writes(), message.isEmpty() ? 1 : 0);
        // The edit stops being pending when it has gone out with the drop. After a refusal it must
        // still be there for the user to correct.
        QCOMPARE(mine.isPending(), !message.isEmpty());
    }

    // As a save does, the pending edit goes over the record as the queued notifications leave it.
    void pendingEditGoesOverWhatIsQueued()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QVERIFY(mine.select("Бор") && mine.typeInto("Наименование", "Лес"));
        // The comment changes elsewhere while the name is being edited here, and neither change
        // may be lost when the zone is dropped.
        server.update("Zone_", "b", {{"comment", "сосны"}});
        QVERIFY(mine.drag("Лес", "Юг"));
        QCOMPARE(server.query("SELECT name_, comment, FolderKey FROM Zone_ WHERE KeyLink = 'b'"), "Лес|сосны|south");
        QVERIFY(mine.select("Запад") && mine.typeInto("Наименование", "Закат"));
        // The server now has "Юг" 2000, "Север" 2500 and the edited folder 3000. Moving up
        // therefore trades 3000 for 2500 with "Север", although the tree still shows "Юг" as the
        // neighbour.
        server.update("ZoneFolder", "north", {{"order_", 2500}});
        mine.action("actUp")->trigger();
        QCOMPARE(server.query("SELECT caption, order_ FROM ZoneFolder WHERE ParentKey IS NULL ORDER BY order_"),
                 "Юг|2000; Закат|2500; Север|3000");
        mine.settle();
        QVERIFY(!mine.isPending());
        QCOMPARE(mine.current(), "Закат");
    }

    void wrongDropsAreRefused()
    {
        TestServer server(QString(zonesData) + "INSERT INTO ZoneFolder VALUES ('twin', 'ЮГ', 'west', 1);");
        ZonesWindow mine(server);
        // The refusals cover a zone's present folder, an object onto a folder, a folder onto a
        // zone, a zone onto a zone, a target that is not in the tree, a folder onto itself and a
        // folder onto its own child.
        const std::pair<const char*, const char*> drops[] = {
            {"Аул", "Север"},     {"Ш-2", "Юг"},      {"Запад", "Аул"},  {"Аул", "Бор"},
            {"Город", "nowhere"}, {"Север", "Север"}, {"Север", "Город"}};
        // The failure message names the pair, since the line number would be the same for all of
        // them.
        for (const auto& [source, target] : drops)
            QVERIFY2(!mine.drag(source, target), qPrintable(QString("%1 onto %2").arg(source, target)));
        QVERIFY(!mine.drag("Аул", "Юг", 0));

        // A folder that has not been saved can be neither dragged nor dropped upon, and trying
        // must not save it, or the count of writes below would not be zero.
        QVERIFY(mine.trigger("actCreateFolder"));
        QVERIFY(!mine.drag("Новая папка", "Юг") && !mine.drag("Аул", "Новая папка"));
        QVERIFY(mine.trigger("actCancel"));
        QCOMPARE(mine.writes(), 0);
    }

    void dropFrameMarksOnlyARowThatTakesTheDrop()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        QTreeView* tree = mine.treeView();
        QWidget* viewport = tree->viewport();
        // mimeData() hands the object over to its caller, and the drag events only refer to it. It
        // therefore has to outlive them all and be deleted here.
        const std::unique_ptr<QMimeData> mime(tree->model()->mimeData({mine.row("Юг")}));
        const auto pointAt = [&](const QString& path) { return tree->visualRect(mine.row(path)).center(); };
        // A drag begins with an enter event, so one is sent to the viewport before the moves.
        QDragEnterEvent enter(pointAt("Юг"), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        // Returns whether the row takes the drop, along with a picture of the viewport, which is
        // how the frame is seen.
        const auto moveTo = [&](const QString& path) {
            QDragMoveEvent move(pointAt(path), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
            return std::pair{move.isAccepted(), viewport->grab().toImage()};
        };

        // Each call depends on where the previous one left the drag, so their order matters. The
        // first picture, of "Юг" over itself, serves as the one without a frame.
        const auto [ontoItself, unmarked] = moveTo("Юг");
        const auto [ontoAnother, marked] = moveTo("Запад");
        QVERIFY(!ontoItself && ontoAnother && marked != unmarked);
        const auto [back, afterwards] = moveTo("Юг");
        // The pictures are compared whole, so any trace of the frame left on "Запад" would count
        // as a difference.
        QVERIFY(!back && afterwards == unmarked);
        QVERIFY(moveTo("Запад").second == marked);
        // Ends the drag that the enter event began, so that it is not left open when the window is
        // destroyed.
        QDragLeaveEvent leave;
        QApplication::sendEvent(viewport, &leave);
    }

    void dragHoldsTheTreeButHeedsChangesElsewhere()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        // While the button is held the tree keeps its rows, so that the row under the pointer does
        // not change in mid-drag. The notifications are taken in all the same.
        QTest::mousePress(mine.treeView()->viewport(), Qt::LeftButton);
        server.update("ZoneFolder", "west", {{"ParentKey", "south"}});
        server.update("Zone_", "a", {{"name_", "Яр"}});
        server.remove("Zone_", "b");
        mine.settle();
        QCOMPARE(mine.tree(), zonesTree);
        // The tree still shows two separate folders, but "Запад" now lies within "Юг", so the drop
        // is refused outright.
        QVERIFY(!mine.drag("Юг", "Запад"));
        // The deleted "Бор" is tried both as the dropped item and as the target. Each drop is
        // accepted, because the row is still on show, and then reported.
        for (const auto& [source, target] : {std::pair("Бор", "Юг"), {"Ш-2", "Бор"}}) {
            QVERIFY(mine.drag(source, target));
            QVERIFY(mine.takePopUp().contains("Зона ответственности удалена на другом рабочем месте."));
        }
        QCOMPARE(mine.writes(), 0);
        // Both "Аул" and "Запад" still exist, so this drop is stored. It must keep the name "Яр"
        // given elsewhere, though the tree still shows the old one.
        QVERIFY(mine.drag("Аул", "Запад"));
        QTest::mouseRelease(mine.treeView()->viewport(), Qt::LeftButton);
        mine.settle();
        // With the button released, the tree catches up with everything at once: the rename, the
        // deletion, the folder moved elsewhere and the drop itself.
        QCOMPARE(mine.tree(), "Север[Город],Юг[Запад[Яр[Л-1,Ш-2]],Порт[Л-1]]");
    }

    // A press aimed at a row that has gone meanwhile, its notification still queued or taken in under a held mouse
    // button, says so, stores nothing and keeps the pending edit; afterwards the tree no longer shows the row.
    void pressAimedAtARowGoneMeanwhileSaysSo_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("press"); // a drop "source>target", an action, or the deletion's "yes"
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("message");
        const QString folderGone = "Папка удалена на другом рабочем месте. Данные не сохранены.";
        const QString zoneGone = "Зона ответственности удалена на другом рабочем месте. Данные не сохранены.";
        // The drops are tried both ways: with the notification still queued, and with it taken in
        // while a held button keeps the old row visible.
        for (const bool held : {false, true}) {
            const QByteArray how = held ? ", held" : "";
            QTest::newRow("drop onto a folder" + how) << "ZoneFolder"
                                                      << "west"
                                                      << "Запад"
                                                      << "Аул>Запад" << held << folderGone;
            QTest::newRow("drop of a zone" + how) << "Zone_"
                                                  << "a"
                                                  << "Аул"
                                                  << "Аул>Юг" << held << zoneGone;
            QTest::newRow("drop onto a zone" + how) << "Zone_"
                                                    << "c"
                                                    << "Порт"
                                                    << "Аул/Л-1>Порт" << held << zoneGone;
        }
        QTest::newRow("move up") << "ZoneFolder"
                                 << "west"
                                 << "Запад"
                                 << "actUp" << false << folderGone;
        // It is the parent that is deleted, not the folder being moved. "Холм" is lost with it,
        // and the move must not send numbers for its children.
        QTest::newRow("move up under a folder gone") << "ZoneFolder"
                                                     << "north"
                                                     << "Север/Холм"
                                                     << "actUp" << false << folderGone;
        // The deletion's message lacks the sentence about data not being saved, because there was
        // nothing to save.
        QTest::newRow("deletion") << "Zone_"
                                  << "b"
                                  << "Бор"
                                  << "yes" << false << "Зона ответственности удалена на другом рабочем месте.";
    }
    void pressAimedAtARowGoneMeanwhileSaysSo()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, path);
        QFETCH(QString, press);
        QFETCH(bool, held);
        // A second subfolder, so that a move under "Север" renumbers two.
        TestServer server(QString(zonesData) + "INSERT INTO ZoneFolder VALUES ('hill', 'Холм', 'north', 2000);");
        ZonesWindow mine(server);
        const bool isDrop = press.contains('>');
        // The drops are made with an unsaved comment on "Бор", an item that they do not touch. The
        // other presses need their own row selected, and the deletion its question open.
        if (isDrop)
            QVERIFY(mine.select("Бор") && mine.typeInto("Комментарий", "сосны"));
        else
            QVERIFY(mine.select(path) && (press != "yes" || mine.trigger("actDelete")));
        if (held)
            QTest::mousePress(mine.treeView()->viewport(), Qt::LeftButton);
        QVERIFY(server.remove(table.toLatin1(), key));
        // With the button held the record is already known to be gone while its row is still
        // shown; otherwise the press itself meets the notification.
        if (held)
            mine.settle();

        if (isDrop)
            QVERIFY(mine.drag(press.section('>', 0, 0), press.section('>', 1)));
        else if (press == "yes")
            QVERIFY(mine.answerPopUp(QDialogButtonBox::Yes));
        else
            mine.action(press)->trigger(); // as the click comes, before the notification is taken in
        QTEST(mine.takePopUp(), "message");
        QCOMPARE(mine.writes(), 0);
        // Only the drops began with an edit, so only there must something still be pending.
        QCOMPARE(mine.isPending(), isDrop);
        if (held)
            QTest::mouseRelease(mine.treeView()->viewport(), Qt::LeftButton);
        mine.settle();
        // The row may outlast the press, but not the release of the button and the settling after
        // it.
        QVERIFY(!mine.row(path).isValid());
        if (isDrop) {
            // The edit that was kept has to be a working one: it can still be saved once the
            // failed drop is over.
            QVERIFY(mine.trigger("actSave"));
            QCOMPARE(server.query("SELECT comment FROM Zone_ WHERE KeyLink = 'b'"), "сосны");
        }
    }

    void failedMoveIsShownAndLeavesTheRow()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        // A move depends on both requests. Whichever fails, the drop and the move action have to
        // report it, and the window has to stay usable for the next attempt.
        for (const char* request : {"TableStructure", "SqlUpdate"}) {
            mine.line.failRequests(request);
            QVERIFY(mine.drag("Бор", "Юг"));
            QVERIFY(mine.takePopUp().contains("Данные не сохранены"));
            QVERIFY(mine.trigger("actDown"));
            QVERIFY(mine.takePopUp().contains("Данные не сохранены"));
        }
        mine.line.heal();
        QVERIFY(mine.select("Бор") && mine.typeInto("Комментарий", "сосны") && mine.trigger("actSave"));
        // Nothing of the failed moves may show. The comment just saved is not part of the tree's
        // text, so the tree equals the initial one.
        QCOMPARE(mine.tree(), zonesTree);
    }
};

// Provides a main() of its own, so these tests form a separate program from the editing tests.
QTEST_MAIN(ZonesMovesTest)
#include "ZonesMovesTest.moc"
