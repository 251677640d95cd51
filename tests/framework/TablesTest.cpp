/*
 * Checks how a client's table copy is loaded, kept current by notifications and changed through
 * pending edits. LoadedZones joins a test server to a client through a Line whose hooks can alter
 * replies and notifications on the way. A test changes the server, takes the resulting message
 * with apply and compares the local table with what should have been accepted. The pending-edit
 * test works in the other direction and sends a change set to the server.
 */
#include "ChangeSets.h"
#include "Notifications.h"
#include "ServerTables.h"
#include "Workstation.h"

namespace {

/// A table loaded through a line that can be tampered with, and the notifications that come for it.
struct LoadedZones
{
    LoadedZones() { GetTableRecords(abo.session(), "Zone_", table, &error); }

    bool apply(bool (*function)(const TEventNciParse&, CMDArray*))
    {
        // The message stays in a local variable so that it outlives the parsed event built from
        // its pointer. The result tells whether the given function accepted the event.
        const auto message = abo.takeMessage();
        return function(TEventNciParse(message.get()), &table);
    }

    // The order of the members matters: abo's initialiser uses both line and server, so they must
    // exist before it. Destruction runs in reverse, so abo goes first.
    TestServer server{"INSERT INTO Zone_ VALUES ('z', 'Зона', 'к', 'f');"};
    Line line;
    CVrkCliAbo abo{line.wrap(server.openConnection())};
    CMDArray table;
    QString error;
};

/// Rewrites the notified record so that it marks its key field as holding this value.
void markKey(Notification& notification, const QVariant& key)
{
    const std::string block = notification.record.toStdString();
    MDRType type;
    MDRData record;
    MDRRecSet(&record, block);
    // If the type cannot be built or the field cannot be set, the notification stays as it was.
    if (MDRTypGen(&type, "NCI", &record) == MD_OK && setField(&record, KeyLinkField, key))
        notification.record = QByteArray::fromStdString(MDXRecordPack(&record));
}

} // namespace

class TablesTest : public QObject
{
    Q_OBJECT

private slots:
    void failedLoadsSayWhyAndKeepTheTable()
    {
        LoadedZones zones;
        // Each case pairs a reply with the expected message. Code 5 with the payload "икс" gives
        // the text for that code followed by the payload. Code 0 reports no error itself, but a
        // payload that cannot be read as a table still makes the load fail.
        const std::pair<Reply, QString> cases[] = {
            {{5, "икс"}, "Ошибка -> Имя не найдено Доп. инф: икс"}, {{7, ""}, "Ошибка -> Истек таймаут Доп. инф: "},
            {{11, {}}, "Ошибка -> Описание ошибки отсутствует"},    {{0, {}}, "Ошибка -> Нарушение структуры данных"},
            {{0, "junk"}, "Ошибка -> Нарушение структуры данных"},
        };
        for (const auto& each : cases) {
            zones.line.tamperWithReply = [&](const QByteArray&, Reply& reply) { reply = each.first; };
            QVERIFY(!GetTableRecords(zones.abo.session(), "Zone_", zones.table, &zones.error));
            QCOMPARE(zones.error, each.second);
        }
        zones.line.failRequest(1);
        QVERIFY(!GetTableStructure(zones.abo.session(), "Zone_", zones.table, &zones.error));
        QCOMPARE(zones.error, "Операция на сервере не вернула результат.");
        // The one record loaded by the constructor must still be there after the failed calls
        // above.
        QCOMPARE(zones.table.RecCount(), 1);

        zones.line.tamperWithReply = [](const QByteArray&, Reply& reply) {
            // This reply unpacks properly but describes a table without fields, which has an error
            // text of its own.
            reply.payload = packArray(CMDArray().arrayHandle);
        };
        QVERIFY(!GetTableStructure(zones.abo.session(), "Zone_", zones.table, &zones.error));
        QCOMPARE(zones.error, "Отсутствуют поля.");
    }

    void notificationsChangeOnlyTheMarkedFields()
    {
        LoadedZones zones;
        const MDRData* zone = findByKey(zones.table, "z");
        // A null value differs from an unmentioned field: comment is marked and becomes null,
        // while name_ is not marked and keeps its text.
        zones.server.update("Zone_", "z", {{"comment", QVariant()}});
        QVERIFY(zones.apply(updateBaseTable));
        QVERIFY(isNull(zone, "comment") && textOf(zone, "name_") == "Зона");

        zones.server.update("Zone_", "z", {{"name_", "Другая"}});
        // An update notification is refused by the insert function, so the local name stays "Зона"
        // although the server already holds "Другая". The comparison at the end relies on this.
        QVERIFY(!zones.apply(insertToBaseTable));
        zones.server.insert("Zone_", "ключ", {{"name_", "Новая"}});
        QVERIFY(zones.apply(insertToBaseTable));
        zones.server.insert("Zone_", "unknown", {});
        // The reverse case: updateBaseTable does not add a record it cannot find, so the count
        // stays at 2.
        QVERIFY(!zones.apply(updateBaseTable));
        QCOMPARE(textOf(zone, "name_") + textOf(findByKey(zones.table, "ключ"), "name_"), "ЗонаНовая");
        QCOMPARE(zones.table.RecCount(), 2);
    }

    void damagedNotificationsChangeNoTable()
    {
        LoadedZones zones;
        // Each function spoils one part of an otherwise good insertion: the key is missing or
        // differs from the record's, the info text is replaced or missing, or the record is one
        // byte short.
        const std::function<void(Notification&)> damages[] = {
            [](Notification& n) { n.key = {}; }, [](Notification& n) { n.key = "other"; },
            [](Notification& n) { n.info = "T,x"; }, [](Notification& n) { n.info = {}; },
            [](Notification& n) { n.record.chop(1); }};
        for (const auto& damage : damages) {
            zones.line.tamperWithNotification = damage;
            // A fresh key in each round keeps the server from refusing a duplicate, so the refusal
            // checked next comes from the client.
            QVERIFY(zones.server.insert("Zone_", GenGuid32(), {{"name_", "x"}}));
            QVERIFY(!zones.apply(insertToBaseTable));
        }
        QCOMPARE(zones.table.RecCount(), 1);
    }

    void notificationNeverChangesARecordsKey()
    {
        LoadedZones zones;
        const MDRData* zone = findByKey(zones.table, "z");
        for (const QVariant& key : {QVariant(), QVariant("other"), QVariant("z")}) {
            zones.line.tamperWithNotification = [&](Notification& n) { markKey(n, key); };
            // The new name repeats the key under test, so the name found afterwards shows which
            // round was applied. A null key and "other" are refused, and just the round with "z"
            // gets through.
            QVERIFY(zones.server.update("Zone_", "z", {{"name_", key.toString()}}));
            QCOMPARE(zones.apply(updateBaseTable), key == "z");
        }
        // The pointer is unchanged, so the accepted update altered the existing record in place.
        QCOMPARE(findByKey(zones.table, "z"), zone);
        QVERIFY(isMarked(zone, "name_") && textOf(zone, "name_") == "z");

        // An insertion whose record holds a null key is refused too, so no record without a key
        // enters the table.
        zones.line.tamperWithNotification = [](Notification& n) { markKey(n, QVariant()); };
        QVERIFY(zones.server.insert("Zone_", "new", {{"name_", "Новая"}}));
        QVERIFY(!zones.apply(insertToBaseTable));
        QCOMPARE(zones.table.RecCount(), 1);
    }

    // Read up to its zero byte, such a key would name another record: "z\0zz" is not "z".
    void notificationWhoseKeyHoldsAZeroIsIgnored()
    {
        LoadedZones zones;
        zones.line.tamperWithNotification = [](Notification& n) { n.key.append('\0').append("zz"); };
        QVERIFY(zones.server.update("Zone_", "z", {{"name_", "Другая"}}));
        QVERIFY(!zones.apply(updateBaseTable));
        QVERIFY(zones.server.insert("Zone_", "n", {{"name_", "Новая"}}));
        QVERIFY(!zones.apply(insertToBaseTable));
        QVERIFY(zones.server.remove("Zone_", "z"));
        const auto message = zones.abo.takeMessage();
        const TEventNciParse deletion(message.get());
        // The event code is still readable, but the table name is left empty. findNotified then
        // returns nothing, and the record "z" survives a deletion that was not clearly meant for
        // it.
        QVERIFY(deletion.eventCode == EventDeleted && deletion.nciTableName.isEmpty());
        QVERIFY(!findNotified(deletion, zones.table));
        QCOMPARE(zones.table.RecCount(), 1);
        QCOMPARE(textOf(findByKey(zones.table, "z"), "name_"), "Зона");
    }

    void pendingCopyIsWholeAndGivesWayToADeletion()
    {
        LoadedZones zones;
        MDRData* stored = findByKey(zones.table, "z");
        CMDArray changes;
        // A value that the field cannot hold makes no copy, and changes none.
        QVERIFY(!setPendingField(zones.table, stored, changes, "name_", "Größe"));
        QCOMPARE(changes.RecCount(), 0);
        QVERIFY(setPendingField(zones.table, stored, changes, "name_", "Новое имя"));
        // The refused value must leave the existing copy intact, including the name set just
        // before.
        QVERIFY(!setPendingField(zones.table, stored, changes, "comment", "Größe"));
        const MDRData* shown = pendingOrStored(changes, stored);
        // The copy has the new name and the untouched comment "к", while the stored record still
        // says "Зона". Edits stay in the change set until they are sent.
        QCOMPARE(textOf(shown, "name_") + textOf(shown, "comment") + textOf(stored, "name_"), "Новое имякЗона");
        // FolderKey was never edited, yet it is marked, because the copy carries the whole record
        // and not just the changed field.
        QVERIFY(MDRGetFlags(shown) == ChangeUpdate && isMarked(shown, "FolderKey"));

        addDeletion(changes, "z");
        // The deletion replaces the pending copy and does not join it, so the count stays at 1.
        // With no copy left to show, the stored record is returned again.
        QCOMPARE(pendingOrStored(changes, stored), stored);
        QCOMPARE(changes.RecCount(), 1);
        // Sending the set must delete the server's one row, which leaves the query empty.
        QVERIFY(sendChanges(zones.abo.session(), "Zone_", changes, &zones.error));
        QCOMPARE(zones.server.query("SELECT * FROM Zone_"), "");
    }
};

QTEST_MAIN(TablesTest)
#include "TablesTest.moc"
