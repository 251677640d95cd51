#include "CVrkTools.h"
#include "ChangeSets.h"
#include "Notifications.h"
#include "ServerTables.h"
#include "Workstation.h"

#include <sqlite3.h>

#include <csignal>
#include <limits>
#include <sys/resource.h>

namespace {

struct Client
{
    explicit Client(TestServer& server) : abo(server.openConnection()), session(abo.session()) {}

    // "code table key: marked fields" for each waiting notification.
    QStringList heard()
    {
        QStringList lines;
        while (const auto message = abo.takeMessage()) {
            const TEventNciParse event(message.get());
            QString line = QString("%1 %2 %3:").arg(event.eventCode).arg(event.nciTableName, event.key());
            for (const MDRField& field : event.eventRecordType.fields) {
                if (isMarked(&event.eventRecord, field.number))
                    line += ' ' + QString::fromStdString(field.name);
            }
            lines.append(line);
        }
        return lines;
    }

    /// Sends one change array in a block: the server's explanation, null when it stored the change.
    QString refusalOf(const char* table, CMDArray& changes)
    {
        ServerReply reply(session);
        session->BlockBeg();
        session->SqlUpdate(table, changes.arrayHandle, true, reply.slot());
        return session->BlockEnd(true, nullptr) && reply.wait() && reply.succeeded() ? QString() : reply.explanation();
    }

    /// The first value of a query's first row, as text.
    QString firstValue(const char* sql)
    {
        MDArray* rows = session->SqlRequest(sql);
        const MDRData* first = rows ? MDARec(rows, 0, 0) : nullptr;
        if (!first)
            return "no rows";
        const MDRVar value = valueOf(first, 0);
        return value.isBytes() ? QString::fromUtf8(bytesOf(first, 0)) : QString::number(value.toInteger());
    }

    /// The number of records that RecByKey gives for the key, sent with `padding` further keys.
    int recordsByKey(const char* table, const QByteArray& key, int padding)
    {
        QByteArray keys = QByteArray(1, '\0') + key;
        for (int i = 0; i < padding; ++i)
            keys += QByteArray(1, '\0') + QByteArray::number(i);
        const ServerReply reply(session, "RecByKey", TableQuery{{table}, {}, keys}.pack());
        CLiteModel model;
        if (!reply.succeeded() || !model.LoadFromBuff(reply.payload().constData(), reply.payload().size()))
            return -1;
        return model.GetTableByName(table)->array.RecCount();
    }

    /// Sends two change arrays in one block; false, with the error, when the server refused it.
    bool sendBlock(const char* firstTable, CMDArray& first, const char* secondTable, CMDArray& second)
    {
        session->BlockBeg();
        session->SqlUpdate(firstTable, first.arrayHandle, true, nullptr);
        session->SqlUpdate(secondTable, second.arrayHandle, true, nullptr);
        ServerReply reply(session);
        return endBlock(session, &error, reply.slot());
    }

    CVrkCliAbo abo;
    CVrkCliSes* session;
    QString error;
};

/// While it lives, writing beyond this size of a file fails as on a full disk.
struct FileSizeLimit
{
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        const rlimit lowered{bytes, previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous); }

    rlimit previous;
};

sqlite3* as(void* handle)
{
    return static_cast<sqlite3*>(handle);
}

/// Whether a statement that starts so is running on the handle.
bool busy(void* handle, const char* start)
{
    for (sqlite3_stmt* statement = nullptr; (statement = sqlite3_next_stmt(as(handle), statement));) {
        if (sqlite3_stmt_busy(statement) && QByteArray(sqlite3_sql(statement)).startsWith(start))
            return true;
    }
    return false;
}

CVrkCliMod* plainModule(CVrkCliApp* app, const char*)
{
    return new CVrkCliMod(app);
}

} // namespace

class ServerTest : public QObject
{
    Q_OBJECT

private slots:
    void storesMarkedFieldsAndNotifiesEachRecord()
    {
        TestServer server("");
        Client client(server);
        QVERIFY(server.insert("Zone_", "z", {{"name_", "Зона'); DROP TABLE Zone_;--"}, {"comment", "к"}}));
        QVERIFY(server.update("Zone_", "z", {{"comment", QVariant()}, {"FolderKey", ""}}));
        QVERIFY(!server.insert("Zone_", "z", {}));
        QVERIFY(!server.update("Zone_", "missing", {{"name_", "x"}}));
        QVERIFY(server.remove("Zone_", "missing"));
        QCOMPARE(client.heard(), (QStringList{"601 Zone_ z: KeyLink name_ comment", "602 Zone_ z: comment FolderKey"}));
        server.restart();
        QCOMPARE(server.query("SELECT * FROM Zone_"), "z|Зона'); DROP TABLE Zone_;--|NULL|");
    }

    void refusedBlockStoresAndNotifiesNothing()
    {
        TestServer server;
        Client client(server);
        const QString before = server.dump();
        CMDArray good, bad;
        GetTableStructure(client.session, "Zone_", good, &client.error);
        addDeletion(good, "zone-transit");
        bad.CopyFrom(&good, CopyStructure);
        addField(bad, "name_ = 1 --", MDR_TEXT);
        setField(addUpdate(bad, "zone-industry"), "name_ = 1 --", "x");

        for (const char* table : {"Zone_", "Zone_; --"}) {
            QVERIFY(!client.sendBlock("Zone_", good, table, bad));
            QVERIFY(client.error.startsWith("Неизвестное имя"));
        }
        QCOMPARE(server.dump(), before);
        QCOMPARE(client.heard(), QStringList());

        ServerReply reply(client.session);
        client.session->BlockBeg();
        client.session->SqlUpdate("Zone_", good.arrayHandle, true, reply.slot());
        QVERIFY(client.session->BlockEnd(true, nullptr) && reply.wait() && reply.succeeded());
        QCOMPARE(client.heard(), QStringList("603 Zone_ zone-transit:"));
    }

    // Another client chooses the types of its change arrays, and may send what no window would: a value that its
    // column cannot keep as it was sent refuses the whole block.
    void refusesAValueThatItsColumnCannotKeep()
    {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        const struct
        {
            const char *table, *key, *field;
            MDRVar value;
            const char* stored; // null: refused
        } cases[] = {
            {"Zone_", "zone-ozernaya", "name_", MDRVar::ofBytes({"ab\0cd", 5}), nullptr},
            {"Zone_", "zone-ozernaya", "comment", MDRVar::ofBytes({"\0", 1}, MDR_MEMO), nullptr},
            {"Zone_", "zone-ozernaya", "comment", MDRVar::ofBytes("\xc0\xe1"), "Аб"},
            {"ZoneFolder", "folder-north", "order_", MDRVar::ofInteger(0x100000007, MDR_INT64), nullptr},
            {"ZoneFolder", "folder-north", "order_", MDRVar::ofInteger(-7, MDR_INT64), "-7"},
            {"ZoneFolder", "folder-north", "order_", MDRVar::ofReal(1.5), nullptr},
            {"ZoneFolder", "folder-north", "order_", MDRVar::ofReal(nan), nullptr},
            {"ZoneFolder", "folder-north", "order_", MDRVar::ofReal(3), "3"},
            {"Archives", "arch-daily", "work_", MDRVar::ofInteger(2), nullptr},
            {"Archives", "arch-daily", "work_", MDRVar::ofInteger(0, MDR_INT64), "0"},
            {"Users", "user-veresov", "psw_ChgTime", MDRVar::ofReal(nan), nullptr},
            {"Users", "user-veresov", "psw_ChgTime", MDRVar::ofReal(std::numeric_limits<double>::infinity()), nullptr},
            {"Users", "user-veresov", "psw_ChgTime", MDRVar::ofInteger((1LL << 53) + 1, MDR_INT64), nullptr},
            {"Users", "user-veresov", "psw_ChgTime", MDRVar::ofInteger(86400), "86400"},
        };
        for (const auto& c : cases) {
            const QString name = QString("case %1, %2").arg(&c - cases).arg(c.field);
            TestServer server;
            Client client(server);
            const QString before = server.dump();
            CMDArray deletion, change;
            GetTableStructure(client.session, "Zone_", deletion, &client.error);
            addDeletion(deletion, "zone-transit");
            for (const auto& [field, type] : {std::pair{"KeyLink", MDR_TEXT}, {c.field, c.value.type}})
                addField(change, field, type);
            change.KeyAdd("KeyLink", 0);
            QVERIFY(setFieldValue(addUpdate(change, c.key), c.field, c.value));

            QVERIFY2(client.sendBlock("Zone_", deletion, c.table, change) == bool(c.stored), qPrintable(name));
            if (!c.stored) {
                QVERIFY2(client.error.contains(c.field), qPrintable(name + ": " + client.error));
                QCOMPARE(server.dump(), before);
                QCOMPARE(client.heard(), QStringList());
                continue;
            }
            QCOMPARE(server.query(QString("SELECT %1 FROM %2 WHERE KeyLink = '%3'").arg(c.field, c.table, c.key)),
                     c.stored);
            QCOMPARE(client.heard(),
                     (QStringList{"603 Zone_ zone-transit:", QString("602 %1 %2: %3").arg(c.table, c.key, c.field)}));
        }
    }

    void fullDiskRefusesTheChangeUntilThereIsRoom()
    {
        TestServer server;
        Client client(server);
        const QString before = server.dump();
        CMDArray large;
        GetTableStructure(client.session, "Zone_", large, &client.error);
        setField(addChange(large, "z", ChangeInsert), "comment", QString(1 << 20, 'x'));
        // The journal does not fit, or the grown database, and the file may not grow beyond its pages.
        for (rlim_t room : {0, 1 << 19}) {
            const FileSizeLimit limit(room);
            const QString refusal = client.refusalOf("Zone_", large);
            QVERIFY2(refusal.startsWith("Ошибка чтения или записи файла базы данных (disk I/O error"),
                     qPrintable(refusal));
        }
        server.run("PRAGMA max_page_count = " + server.query("PRAGMA page_count") + ";");
        const QString refusal = client.refusalOf("Zone_", large);
        QCOMPARE(refusal, "Диск заполнен: нет места для записи (database or disk is full)");
        server.run("PRAGMA max_page_count = 1073741823;");
        QCOMPARE(server.dump(), before);
        QCOMPARE(client.heard(), QStringList());

        QVERIFY(client.refusalOf("Zone_", large).isNull());
        server.restart();
        QCOMPARE(server.query("SELECT length(comment) FROM Zone_ WHERE KeyLink = 'z'").toInt(), 1 << 20);
    }

    // A client other than the windows may send any query; one that would hold the host ends with a refusal.
    void endsARequestThatRunsTooLongOrTakesTooMuch()
    {
        TestServer server;
        Client client(server);
        const char endless[] = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c)";
        const struct
        {
            QString sql;
            int code;
            const char* says;
        } cases[] = {
            {QString("SELECT (%1 SELECT count(*) FROM c)").arg(endless), ReplyTimedOut, "дольше 10 с"},
            {"SELECT randomblob(900000000)", ReplyNoMemory, "больше памяти"},
            {QString("SELECT x FROM (%1 SELECT x FROM c)").arg(endless), ReplyNoMemory, "больше памяти"},
            {"SELECT " + QString("randomblob(125000000), ").repeated(9) + "1", ReplyNoMemory, "больше памяти"},
            {"SELECT 1" + QString(" + 1").repeated(80000), ReplyBadArguments, "Текст запроса длиннее 256 КБ"},
        };
        for (const auto& c : cases) {
            sqlite3_memory_highwater(true);
            const ServerReply reply(client.session, "SqlRequest", c.sql.toUtf8());
            QCOMPARE(reply.code(), c.code);
            QVERIFY2(reply.explanation().contains(c.says), qPrintable(reply.explanation()));
            QVERIFY(sqlite3_memory_highwater(false) <= largestHeap);
            QCOMPARE(client.firstValue("SELECT count(*) FROM Zone_"), "4");
        }
        QVERIFY(server.update("Zone_", "zone-transit", {{"comment", "к"}}));
    }

    void deletingAGroupTakesItsFlagsAndFormats()
    {
        TestServer server;
        Client client(server);
        QVERIFY(server.remove("MeasurementArchGroup", "grp-switches"));
        QCOMPARE(client.heard(), (QStringList{"603 ArchiveGroupFlags flag-repair:", "603 ArchiveGroupValues value-off:",
                                              "603 ArchiveGroupValues value-on:", "603 ArchiveGroupValues value-fault:",
                                              "603 MeasurementArchGroup grp-switches:"}));
    }

    // SQLite ends a request that has run out of time at whichever statement it has reached, and looks once more after
    // a statement has done its work. The block is stored whole or not at all, reported as it went, and the server
    // goes on storing.
    void aBlockEndedOnTimeIsStoredWholeOrNotAtAll()
    {
        const struct
        {
            const char* when;
            int steps;
            int (*ends)(void* handle);
        } cases[] = {
            {"once begun", 1,
             [](void* handle) { return int(!sqlite3_get_autocommit(as(handle)) && !busy(handle, "")); }},
            {"once committed", 1,
             [](void* handle) { return int(sqlite3_get_autocommit(as(handle)) && !busy(handle, "")); }},
            {"amid the flags", 1000,
             [](void* handle) { return int(busy(handle, "SELECT KeyLink FROM \"ArchiveGroupFlags\"")); }},
        };
        for (const auto& c : cases) {
            TestServer server;
            Client client(server);
            server.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO ArchiveGroupFlags (KeyLink, MeasurementArchGroupKey, bitNumber) "
                       "SELECT 'flag-' || i, 'grp-analog', 100 + i FROM n;");
            const QString before = server.dump();
            sqlite3* const handle = server.database().handle();
            sqlite3_progress_handler(handle, c.steps, c.ends, handle);
            const bool stored = server.remove("MeasurementArchGroup", "grp-analog");
            sqlite3_progress_handler(handle, 0, nullptr, nullptr);

            const QStringList heard = client.heard();
            if (stored) {
                QCOMPARE(server.query("SELECT count(*) FROM ArchiveGroupFlags WHERE MeasurementArchGroupKey = "
                                      "'grp-analog'"),
                         "0");
                QCOMPARE(heard.value(heard.size() - 1), "603 MeasurementArchGroup grp-analog:");
            } else {
                QCOMPARE(server.dump(), before);
                QCOMPARE(heard, QStringList());
            }
            QVERIFY2(server.update("Zone_", "zone-transit", {{"comment", "к"}}), c.when);
        }
    }

    void queriesJoinTextsAndCannotWrite()
    {
        TestServer server;
        Client client(server);
        MDArray* rows = client.session->SqlRequest("SELECT Archives.[filePath] + Archives.[archiveName] AS Place, "
                                                   "type_ + 1 AS Next, nameLoc + ' + ' AS N\r\nFROM Archives;");
        QCOMPARE(MDARecCount(rows), 3);
        const MDRData* first = MDARec(rows, 0, 0);
        QVERIFY(MDRFldByNum(rows, 0)->name == "place");
        QCOMPARE(bytesOf(first, 0), "C:\\Arch\\operative");
        QCOMPARE(intOf(first, 1), 3);
        QCOMPARE(bytesOf(first, 2), "Оперативный архив + ");

        // A join only where both operands are texts in the tables that the query names.
        for (const auto& [sql, value] : {
                 std::pair{"SELECT order_ + order_ FROM ZoneFolder WHERE KeyLink = 'folder-north'", "2000"},
                 {"SELECT number_ + number_ FROM PermissionGroups WHERE KeyLink = 'group-dispatchers'", "4"},
                 {"SELECT m.order_ + f.order_ FROM MenuFolder m, ZoneFolder AS f WHERE m.KeyLink = 'menu-dispatcher' "
                  "AND f.KeyLink = 'folder-north'",
                  "3000"},
                 {"SELECT m.order_ + m.caption FROM MenuFolder AS m WHERE m.KeyLink = 'menu-dispatcher'",
                  "2000Меню диспетчера"},
                 {"SELECT \"caption\" + z.\"caption\" FROM \"ZoneFolder\" AS \"z\" WHERE KeyLink = 'folder-north'",
                  "Северный районСеверный район"},
                 {"SELECT \"order_\" + \"order_\" FROM \"ZoneFolder\" WHERE KeyLink = 'folder-north'", "2000"},
                 {"SELECT order_ + m.order_ FROM main.MenuFolder m WHERE KeyLink = 'menu-dispatcher'", "20002000"},
             })
            QCOMPARE(client.firstValue(sql), value);

        const QString before = server.dump();
        for (const char* sql : {"DELETE FROM Zone_", "SELECT 1; DELETE FROM Zone_", "PRAGMA user_version = 9",
                                "WITH t AS (SELECT 1) DELETE FROM Zone_", "SELECT * FROM Nothing"})
            QVERIFY2(!client.session->SqlRequest(sql), sql);
        QCOMPARE(server.dump(), before);
    }

    void requestKeepsItsTablesAndEveryKey()
    {
        const TableQuery query{{"A", "Б"}, {"k1", "k1"}, RequestKeys{"ключ", ""}.packed()};
        const auto unpacked = TableQuery::unpack(query.pack());
        QVERIFY(unpacked && unpacked->tables == query.tables);
        QVERIFY((unpacked->keyBytes() == std::vector<std::string_view>{"k1", "k1", "ключ", ""}));
        QVERIFY(TableQuery::unpack("tables=A")->keyBytes().empty() && !TableQuery::unpack("table=A"));
    }

    void toolsLoadTablesWithTheirKeys()
    {
        TestServer server;
        Workstation host(server, "plain", Workstation::StartNow, plainModule);
        for (int padding : {0, 1000}) { // few keys are looked up, many are filtered
            CToolLiteModel lite(host.window());
            lite.tables = QStringList{"IdentifiedObject"};
            lite.keys = {"obj-t2", "obj-line-1"};
            for (int i = 0; i < padding; ++i)
                lite.keys.insert(QString::number(i));
            QVERIFY(lite.Perform(false));
            const auto objects = allRecords(lite.model()->GetTableByName("IdentifiedObject")->array);
            QCOMPARE(int(objects.size()), 2);
            QCOMPARE(textOf(objects[0], "localName"), "Л-101");
            const CMDArray& fields = lite.model()->GetTableByName("Fields")->array;
            QCOMPARE(textOf(findRecord(fields, 1, {"$Tbl_Archives", "work_"}), "nameLoc"), "Использование");
        }

        CVrkToolGetTableView view(host.window());
        view.table = "PermissionGroups";
        view.keys = QStringList{"group-services"};
        CMDArray groups;
        QVERIFY(view.Perform(false) && view.takeResult(groups));
        QCOMPARE(textOf(MDARec(groups.arrayHandle, 0, 0), groups.FldCount() - 2), "Программа");

        CToolLiteModel accounts(host.window()); // the view must not be what the lite model read before the change
        accounts.tables = QStringList{"Users"};
        QVERIFY(accounts.Perform(false));
        server.run("UPDATE Users SET lastName = 'Громова' WHERE KeyLink = 'user-gromov';");
        view.table = "Users";
        view.keys.clear();
        QVERIFY(view.Perform(false));
        QCOMPARE(textOf(findByKey(*view.result(), "user-gromov"), "lastName"), "Громова");

        view.table = "Nothing";
        QVERIFY(!view.Perform(false) && !view.result());
    }

    void answersTheNamedRequests()
    {
        TestServer server;
        Client client(server);
        const int tries = EventPasswordTry;
        client.abo.SubEvent(&tries, 1);
        QCOMPARE(ServerReply(client.session, "GET_USER_BLOCK", "user-gromov").payload(), "3");
        server.run("UPDATE Users SET psw_CntFails = 2 WHERE KeyLink = 'user-gromov';");
        QCOMPARE(ServerReply(client.session, "GET_USER_BLOCK", "user-gromov").payload(), "2");
        QCOMPARE(ServerReply(client.session, "GET_USER_BLOCK", "nobody").code(), ReplyNotFound);
        QVERIFY(ServerReply(client.session, "REMOVE_USER_BLOCK", "user-gromov").succeeded());
        QCOMPARE(ServerReply(client.session, "GET_USER_BLOCK", "user-gromov").payload(), "0");
        QVERIFY(textOf(&client.abo.takeMessage()->record, EventInfoField).endsWith(",Try=0"));
        QVERIFY(!client.abo.hasMessages());
        QCOMPARE(ServerReply(client.session, "REMOVE_USER_BLOCK", "nobody").code(), ReplyNotFound);

        // Each table once, however often it is named.
        const auto tables = [&](const QStringList& names) -> QByteArray {
            const ServerReply reply(client.session, "LiteModel", TableQuery{names, {}}.pack());
            return QByteArray(reply.payload().constData(), reply.payload().size()); // its bytes go with the reply
        };
        QCOMPARE(tables({"Users", "users", "Fields", "Users"}), tables({"Users"}));

        const ServerReply object(client.session, "LiteModel", "obj=user-gromov");
        QVERIFY(object.succeeded());
        CLiteModel model;
        QVERIFY(model.LoadFromBuff(object.payload().constData(), object.payload().size()));
        QCOMPARE(model.GetTableByName("Users")->array.RecCount(), 1);
    }

    // A key led by a byte-order mark is another key, in every request.
    void comparesKeysAsTheirBytes()
    {
        TestServer server;
        Client client(server);
        const int tries = EventPasswordTry;
        client.abo.SubEvent(&tries, 1);
        server.run("INSERT INTO Zone_ (KeyLink, name_) VALUES (char(65279) || 'zone-marked', 'Зона');");
        const QByteArray mark = "\xEF\xBB\xBF";
        for (int padding : {0, 1000}) { // few keys are looked up, many are filtered
            QCOMPARE(client.recordsByKey("Users", mark + "user-gromov", padding), 0);
            QCOMPARE(client.recordsByKey("Zone_", mark + "zone-marked", padding), 1);
            QCOMPARE(client.recordsByKey("Zone_", "zone-marked", padding), 0);
        }
        QCOMPARE(ServerReply(client.session, "LiteModel", "obj=" + mark + "user-gromov").code(), ReplyNotFound);
        QVERIFY(ServerReply(client.session, "LiteModel", "obj=" + mark + "zone-marked").succeeded());
        QCOMPARE(ServerReply(client.session, "GET_USER_BLOCK", mark + "user-gromov").code(), ReplyNotFound);
        QCOMPARE(ServerReply(client.session, "REMOVE_USER_BLOCK", mark + "user-gromov").code(), ReplyNotFound);
        QCOMPARE(server.query("SELECT psw_CntFails FROM Users WHERE KeyLink = 'user-gromov'"), "3");
        QCOMPARE(client.heard(), QStringList());
    }

    // Another client may name a new set of columns in every update.
    void keepsABoundedNumberOfStatements()
    {
        QTemporaryDir folder;
        EmbeddedServer server(folder.filePath("vrk.db"));
        CVrkCliSes session(server.openConnection());
        const auto statements = [&] {
            int count = 0;
            for (sqlite3_stmt* statement = nullptr;
                 (statement = sqlite3_next_stmt(server.database().handle(), statement));)
                ++count;
            return count;
        };
        const char* const columns[] = {"login_", "lastName", "firstName", "midlName",  "department",
                                       "phone",  "post",     "userAddr",  "userTUAddr"};
        QVector<int> counts;
        for (int set = 1; set < 1 << std::size(columns); ++set) {
            CMDArray changes;
            QString error;
            QVERIFY2(GetTableStructure(&session, "Users", changes, &error), qPrintable(error));
            MDRData* record = addUpdate(changes, "user-gromov");
            for (std::size_t i = 0; i < std::size(columns); ++i) {
                if (set & 1 << i)
                    QVERIFY(setField(record, columns[i], QString::number(set)));
            }
            QVERIFY(session.SqlUpdate("Users", changes.arrayHandle, true, nullptr));
            if (set == 1 << (std::size(columns) - 1) || set == (1 << std::size(columns)) - 1)
                counts.append(statements());
        }
        QCOMPARE(counts.last(), counts.first());
    }
};

QTEST_MAIN(ServerTest)
#include "ServerTest.moc"
