#pragma once

// What a workstation and the server say to each other.

#include "MDRecord.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

enum ReplyCode : int { ReplyOk = 0, ReplyDamaged = -4, ReplyBadArguments = -2, ReplyNotAllowed = 4, ReplyNotFound = 5 };

/// Fields of a reply record.
enum ReplyField : int { ReplyCodeField = 0, ReplyPayloadField = 2 };

enum EventCode : int {
    EventInserted = 601,
    EventUpdated = 602,
    EventDeleted = 603,
    EventRestructured = 631,
    EventPasswordTry = 1107,
};

/// Fields of a notification record, whose structure has the identifier below.
enum EventField : int { EventCodeField = 1, EventKeyField = 4, EventInfoField = 5, EventRecordField = 7 };
constexpr int EventStructureId = 10;

struct Reply
{
    int code = ReplyOk;
    QByteArray payload; // after a failure, an explanation in UTF-8; may be null
};

struct Notification
{
    int code = 0;
    QByteArray key;
    QByteArray info;   // four characters, the table's name, a comma, and details
    QByteArray record; // packed
};

/// One session's line to the server.
class ServerConnection
{
public:
    using Listener = std::function<void(const Notification&)>;

    virtual ~ServerConnection() = default;
    /// Nothing when the request did not get through.
    virtual std::optional<Reply> request(const QByteArray& name, const QByteArray& data) = 0;
    /// The listener may be called from within any connection's request.
    virtual void listen(Listener listener) = 0;
};

/// The data of a request for tables: their names, and the keys wanted. No keys means all records.
struct TableQuery
{
    QStringList tables;
    QStringList keys;

    QByteArray pack() const;
    static std::optional<TableQuery> unpack(const QByteArray& data);
};

/// Named arrays in order: the tables of a reply, or the change arrays of a block.
struct PackedTable
{
    QByteArray name;
    QByteArray array;
};

QByteArray packArray(const MDArray* array);
QByteArray packTables(const QVector<PackedTable>& tables);
std::optional<QVector<PackedTable>> unpackTables(const QByteArray& data);
