#pragma once

#include "Database.h"
#include "Protocol.h"

#include <QObject>

#include <memory>
#include <optional>

/// The server of the bundled host: answers the windows' requests from one SQLite file, in the caller's thread.
class EmbeddedServer : public QObject
{
    Q_OBJECT

public:
    /// Throws ServerError when the file cannot be used.
    explicit EmbeddedServer(const QString& path, Database::Contents contentsIfNew = Database::Demo);

    /// A connection may outlive the server; its requests then do not get through.
    std::unique_ptr<ServerConnection> openConnection();
    Reply answer(const QByteArray& request, const QByteArray& data);
    Database& database() { return m_database; }

signals:
    void notified(const Notification& notification);

private:
    QByteArray tableRecords(const QByteArray& data);
    QByteArray tableStructure(const QByteArray& data);
    QByteArray liteModel(const QByteArray& data);
    QByteArray tableView(const QByteArray& data);
    QByteArray recordsByKey(const QByteArray& data);
    QByteArray sqlUpdate(const QByteArray& data);
    QByteArray sqlRequest(const QByteArray& data);
    QByteArray serverGroups(const QByteArray& data);
    QByteArray userBlock(const QByteArray& data);
    QByteArray removeUserBlock(const QByteArray& data);

    struct UserBlocks
    {
        QHash<QByteArray, int> tries; // failed logins by account key, in UTF-8
        qint64 changes;               // the database's change count when they were read
    };

    /// A table as the last lite model delivered it whole.
    struct Delivered
    {
        qint64 changes; // the database's change count when it was read
        PackedTable table;
    };

    void rememberForView(const QVector<PackedTable>& tables, bool allRecords);
    /// The table's packed records when they may serve the view, which then no longer holds them.
    std::optional<PackedTable> takeDelivered(const Table& view, bool allRecords);
    const UserBlocks& userBlocks();
    qint64 changeCount();
    TableQuery objectQuery(const QByteArray& key);
    PackedTable load(const Table& table, const std::vector<std::string_view>& keys);
    void publish(const QVector<Notification>& notifications);

    Database m_database;
    std::optional<UserBlocks> m_userBlocks;
    std::optional<Delivered> m_delivered;
};
