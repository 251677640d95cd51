#include "EmbeddedServer.h"

#include "ChangeWriter.h"
#include "RecordFields.h"
#include "TableReader.h"

#include <QPointer>

#include <algorithm>

#include <sqlite3.h>

namespace {

constexpr char objectPrefix[] = "obj=";

// The size of an answer from which on the pages that it read are let go of.
constexpr int largeAnswer = 64 * 1024;

// The permissions window loads the accounts in its lite model and right after that once more as their view, which
// adds no fields to them.
constexpr char viewedAgain[] = "Users";

class Connection : public ServerConnection
{
public:
    explicit Connection(EmbeddedServer* server) : m_server(server) {}
    ~Connection() override { QObject::disconnect(m_listening); }

    std::optional<Reply> request(const QByteArray& name, const QByteArray& data) override
    {
        return m_server ? std::optional(m_server->answer(name, data)) : std::nullopt;
    }

    void listen(Listener listener) override
    {
        QObject::disconnect(m_listening);
        m_listening = QObject::connect(m_server, &EmbeddedServer::notified, std::move(listener));
    }

private:
    QPointer<EmbeddedServer> m_server;
    QMetaObject::Connection m_listening;
};

template <class T>
T required(std::optional<T> unpacked)
{
    if (!unpacked)
        throw ServerError(ReplyDamaged, QObject::tr("Запрос поврежден"));
    return std::move(*unpacked);
}

} // namespace

EmbeddedServer::EmbeddedServer(const QString& path, Database::Contents contentsIfNew) : m_database(path, contentsIfNew)
{}

std::unique_ptr<ServerConnection> EmbeddedServer::openConnection()
{
    return std::make_unique<Connection>(this);
}

Reply EmbeddedServer::answer(const QByteArray& request, const QByteArray& data)
{
    static const QHash<QByteArray, QByteArray (EmbeddedServer::*)(const QByteArray&)> handlers{
        {"TableRecords", &EmbeddedServer::tableRecords}, {"TableStructure", &EmbeddedServer::tableStructure},
        {"LiteModel", &EmbeddedServer::liteModel},       {"GetTableView", &EmbeddedServer::tableView},
        {"RecByKey", &EmbeddedServer::recordsByKey},     {"SqlUpdate", &EmbeddedServer::sqlUpdate},
        {"SqlRequest", &EmbeddedServer::sqlRequest},     {"SRV_GROUPS_INFO", &EmbeddedServer::serverGroups},
        {"GET_USER_BLOCK", &EmbeddedServer::userBlock},  {"REMOVE_USER_BLOCK", &EmbeddedServer::removeUserBlock},
    };
    // What one answer read for the next is held no longer than the run of requests that it serves.
    if (request != "GET_USER_BLOCK")
        m_userBlocks.reset();
    if (request != "TableRecords" && request != "GetTableView")
        m_delivered.reset();
    Reply reply;
    try {
        const Database::Request limited(m_database);
        const auto handler = handlers.value(request);
        reply = handler ? Reply{ReplyOk, (this->*handler)(data)} : Reply{ReplyNotFound, request};
    } catch (const ServerError& error) {
        reply = {error.code, error.what()};
    }
    // A window keeps what it has loaded and seldom reads it again, so the pages read for a large answer need not stay.
    // A small one, such as a record's, is often followed by more like it, which read the same pages.
    if (reply.payload.size() > largeAnswer)
        m_database.releaseCache();
    return reply;
}

// The data is a table's name, optionally followed by the fields wanted, all separated by commas.
QByteArray EmbeddedServer::tableRecords(const QByteArray& data)
{
    QByteArrayList names = data.split(',');
    const Table& table = m_database.table(names.takeFirst());
    return load(names.isEmpty() ? table : withColumns(table, names), {}).array;
}

QByteArray EmbeddedServer::tableStructure(const QByteArray& data)
{
    CMDArray structure;
    readStructure(m_database.table(data), structure);
    return packArray(structure.arrayHandle);
}

QByteArray EmbeddedServer::liteModel(const QByteArray& data)
{
    const TableQuery query = data.startsWith(objectPrefix) ? objectQuery(data.mid(qstrlen(objectPrefix)))
                                                           : required(TableQuery::unpack(data));
    const Table& fields = m_database.table("Fields");
    QVector<PackedTable> tables{load(fields, {})};
    // Each table once, since a short request naming one over and over would ask for an answer of any size.
    for (const QString& name : query.tables) {
        const Table& table = m_database.table(name.toUtf8());
        if (std::none_of(tables.cbegin(), tables.cend(), [&](const PackedTable& t) { return t.name == table.name; }))
            tables.append(load(table, query.keyBytes()));
    }
    rememberForView(tables, query.keyBytes().empty());
    return packTables(tables);
}

QByteArray EmbeddedServer::tableView(const QByteArray& data)
{
    const TableQuery query = required(TableQuery::unpack(data));
    const Table view = withComputedColumns(m_database.table(query.tables.first().toUtf8()));
    const std::vector<std::string_view> keys = query.keyBytes();
    if (auto delivered = takeDelivered(view, keys.empty()))
        return packTables({*delivered});
    return packTables({load(view, keys)});
}

QByteArray EmbeddedServer::recordsByKey(const QByteArray& data)
{
    const TableQuery query = required(TableQuery::unpack(data));
    return packTables({load(m_database.table(query.tables.first().toUtf8()), query.keyBytes())});
}

QByteArray EmbeddedServer::sqlUpdate(const QByteArray& data)
{
    publish(applyChanges(m_database, required(unpackTables(data))));
    return {};
}

QByteArray EmbeddedServer::sqlRequest(const QByteArray& data)
{
    CMDArray rows;
    readQuery(m_database, QString::fromLocal8Bit(data), rows);
    return packArray(rows.arrayHandle);
}

// The groups are the system parameters SRV_GROUP_<number>; CUR_SRV_GROUP names this server's own.
QByteArray EmbeddedServer::serverGroups(const QByteArray&)
{
    const auto lines = [this](const QString& sql) {
        QString text;
        QSqlQuery& rows = m_database.run(sql);
        while (rows.next())
            text += rows.value(0).toString() + "\r\n";
        checkFinished(rows);
        return text;
    };
    return toServerText(
        "[CurSrvGroup]\r\n" + lines("SELECT 'Number=' || SVALUE FROM System WHERE SPARAM = 'CUR_SRV_GROUP'") +
        "[Groups]\r\n" +
        lines("SELECT 'Group ' || substr(SPARAM, 11) || '=' || SVALUE FROM System WHERE SPARAM GLOB 'SRV_GROUP_*' "
              "ORDER BY rowid") +
        "[End]\r\n");
}

QByteArray EmbeddedServer::userBlock(const QByteArray& data)
{
    const QHash<QByteArray, int>& tries = userBlocks().tries;
    const auto found = tries.constFind(data);
    if (found == tries.cend())
        throw ServerError(ReplyNotFound, tr("Учетная запись не найдена"));
    return QByteArray::number(*found);
}

QByteArray EmbeddedServer::removeUserBlock(const QByteArray& data)
{
    // The change goes as a record, whose text must give back the very bytes of the key.
    const QString key = QString::fromUtf8(data);
    if (key.toUtf8() != data || !isServerText(key))
        throw ServerError(ReplyNotFound, tr("Учетная запись не найдена"));
    CMDArray change;
    readStructure(m_database.table("Users"), change);
    MDRData* record = MDARecNew(change.arrayHandle);
    MDRSetFlags(record, ChangeUpdate);
    setField(record, KeyLinkField, key);
    setField(record, "psw_CntFails", 0);
    change.RecPost(record);
    publish(applyChanges(m_database, {{"Users", packArray(change.arrayHandle)}}));
    publish({{EventPasswordTry, toServerText(key), "Tbl=Users,Try=0", {}}});
    return {};
}

// An object is its record in every table that has one with its key.
TableQuery EmbeddedServer::objectQuery(const QByteArray& key)
{
    TableQuery query{{}, {}, QByteArray(1, '\0') + key};
    for (const Table& table : m_database.tables()) {
        if (holdsKey(m_database, table, viewOf(key)))
            query.tables.append(table.name);
    }
    if (query.tables.isEmpty())
        throw ServerError(ReplyNotFound, tr("Объект %1 не найден").arg(QString::fromUtf8(key)));
    return query;
}

// The window reads its other tables in between, and nothing else.
void EmbeddedServer::rememberForView(const QVector<PackedTable>& tables, bool allRecords)
{
    for (const PackedTable& table : tables) {
        if (allRecords && table.name == viewedAgain)
            m_delivered = Delivered{changeCount(), table};
    }
}

// The records of a view without computed fields are those of its table, packed alike.
std::optional<PackedTable> EmbeddedServer::takeDelivered(const Table& view, bool allRecords)
{
    const bool same = m_delivered && allRecords && m_delivered->table.name == view.name &&
                      view.columns.size() == m_database.table(view.name).columns.size() &&
                      m_delivered->changes == changeCount();
    return same ? std::exchange(m_delivered, std::nullopt)->table : std::optional<PackedTable>();
}

// A window asks for the count of every account in turn, so one pass over the table answers them all. The counts
// serve an unbroken run of these requests only, and only while nothing has been written.
const EmbeddedServer::UserBlocks& EmbeddedServer::userBlocks()
{
    const qint64 changes = changeCount();
    if (m_userBlocks && m_userBlocks->changes == changes)
        return *m_userBlocks;
    UserBlocks read{{}, changes};
    sqlite3* const database = m_database.handle();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT KeyLink, psw_CntFails FROM Users", -1, &statement, nullptr))
        throw sqliteError(database);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizing(statement, sqlite3_finalize);
    int step = SQLITE_OK;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        read.tries.insert(QByteArray(key, sqlite3_column_bytes(statement, 0)), sqlite3_column_int(statement, 1));
    }
    if (step != SQLITE_DONE)
        throw sqliteError(database);
    return m_userBlocks.emplace(std::move(read));
}

// Every write of this process counts, whichever way it went; no other process writes to the file.
qint64 EmbeddedServer::changeCount()
{
    return sqlite3_total_changes64(m_database.handle());
}

PackedTable EmbeddedServer::load(const Table& table, const std::vector<std::string_view>& keys)
{
    return {table.name, packRecords(m_database, table, keys)};
}

void EmbeddedServer::publish(const QVector<Notification>& notifications)
{
    for (const Notification& notification : notifications)
        emit notified(notification);
}
