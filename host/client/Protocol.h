#pragma once

// What a workstation and the server say to each other.

#include "MDRecord.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

enum ReplyCode : int {
    ReplyOk = 0,
    ReplyDamaged = -4,
    ReplyBadArguments = -2,
    ReplyNoMemory = -1,
    ReplyNotAllowed = 4,
    ReplyNotFound = 5,
    ReplyTimedOut = 7,
};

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

/// The keys of a request, each once, gathered in the form in which they travel.
class RequestKeys
{
public:
    RequestKeys() = default;
    RequestKeys(std::initializer_list<QString> keys);

    void insert(const QString& key);
    /// A key as a record holds it, in Windows-1251: a large request is spared a text for each key.
    void insertServerText(std::string_view key);
    int size() const { return static_cast<int>(m_keys.size()); }
    bool isEmpty() const { return m_keys.empty(); }
    /// Each key after a zero byte, in UTF-8.
    const QByteArray& packed() const { return *m_packed; }

private:
    /// Where a key lies in the packed keys.
    struct Place
    {
        int start;
        int length;
    };
    struct PlaceHash
    {
        const QByteArray* packed;
        std::size_t operator()(Place place) const;
    };
    struct SamePlace
    {
        const QByteArray* packed;
        bool operator()(Place left, Place right) const;
    };

    /// Keeps the key that has just been appended from `start` on, unless it was there already.
    void keepAppended(int start);

    // On the heap, so that the set's functions still point to it when the keys are moved.
    std::unique_ptr<QByteArray> m_packed = std::make_unique<QByteArray>();
    std::unordered_set<Place, PlaceHash, SamePlace> m_keys{0, PlaceHash{m_packed.get()}, SamePlace{m_packed.get()}};
};

/// The data of a request for tables: their names, and the keys wanted. No keys means all records.
struct TableQuery
{
    QStringList tables;
    QStringList keys;
    /// Further keys, as RequestKeys packs them. Unpacking leaves every key here, so that a large request is read
    /// without a text for each key.
    QByteArray packedKeys = {};

    QByteArray pack() const;
    static std::optional<TableQuery> unpack(const QByteArray& data);
    /// The keys of an unpacked query in their order, as UTF-8 that points into packedKeys.
    std::vector<std::string_view> keyBytes() const;
};

/// Named arrays in order: the tables of a reply, or the change arrays of a block.
struct PackedTable
{
    QByteArray name;
    QByteArray array;
};

/// A table where it lies in the packed tables, so that a large reply is read without copying it.
struct PackedTableView
{
    std::string_view name;
    std::string_view array; // followed by a zero byte, so that it may be read as a C string
};

QByteArray packArray(const MDArray* array);
QByteArray packTables(const QVector<PackedTable>& tables);
std::optional<QVector<PackedTable>> unpackTables(const QByteArray& data);
/// The views lie in `data`, which must outlive them.
std::optional<std::vector<PackedTableView>> viewTables(const QByteArray& data);
