/*
 * Packs and unpacks two forms that are divided by zero bytes. A request holds a prefix, the table
 * names joined by commas, and the keys, each after a zero byte; RequestKeys builds that key part
 * and drops repeats through a set of positions. Packed tables hold names and arrays in turn, each
 * before a zero byte, and end with a seal that viewTables checks.
 */
#include "Protocol.h"

#include "MDPacking.h"
#include "ServerText.h"

#include <algorithm>

namespace {

// Neither names, keys nor packed texts hold a zero byte, so it can separate them.
constexpr char separator = '\0';
constexpr char tablesPrefix[] = "tables=";

// Each array checks itself; this seal covers their names and their number.
template <class Tables>
std::string sealOfNames(const Tables& tables)
{
    // For tables A and B the sealed text is "A,B,", so it also depends on their order.
    std::string names;
    for (const auto& table : tables)
        names.append(table.name.data(), table.name.size()).append(1, ',');
    return MDXSeal(names);
}

} // namespace

namespace {

// Such a view is good only until the bytes change, as appending may move them. The set therefore
// stores places and makes views anew for each hash or comparison.
std::string_view viewAt(const QByteArray& bytes, int start, int length)
{
    return {bytes.constData() + start, static_cast<std::size_t>(length)};
}

} // namespace

RequestKeys::RequestKeys(std::initializer_list<QString> keys)
{
    for (const QString& key : keys)
        insert(key);
}

void RequestKeys::insert(const QString& key)
{
    const int start = m_packed->size();
    m_packed->append(separator).append(key.toUtf8());
    keepAppended(start);
}

void RequestKeys::insertServerText(std::string_view key)
{
    const int start = m_packed->size();
    m_packed->append(separator);
    // ASCII bytes are the same in Windows-1251 and UTF-8, so they need no conversion. Either way
    // the result is UTF-8, and a key added through both insert functions is still kept once.
    if (std::all_of(key.begin(), key.end(), [](char byte) { return uchar(byte) < 0x80; }))
        m_packed->append(key.data(), static_cast<int>(key.size()));
    else
        m_packed->append(fromServerText(key).toUtf8());
    keepAppended(start);
}

void RequestKeys::keepAppended(int start)
{
    // The key must already lie in the packed bytes, because the set hashes and compares it there.
    // With "A1" present, adding "B2" gives start 3 and the place {4, 2}; adding "A1" again fails,
    // and the bytes are cut back to 3, separator included.
    if (!m_keys.insert({start + 1, m_packed->size() - start - 1}).second)
        m_packed->truncate(start);
}

std::size_t RequestKeys::PlaceHash::operator()(Place place) const
{
    return std::hash<std::string_view>()(viewAt(*packed, place.start, place.length));
}

bool RequestKeys::SamePlace::operator()(Place left, Place right) const
{
    return viewAt(*packed, left.start, left.length) == viewAt(*packed, right.start, right.length);
}

QByteArray TableQuery::pack() const
{
    QByteArray data = tablesPrefix + tables.join(',').toUtf8();
    for (const QString& key : keys)
        data.append(separator).append(key.toUtf8());
    // The packed keys begin with their own separator, so none is added between the two lists.
    return data.append(packedKeys);
}

std::optional<TableQuery> TableQuery::unpack(const QByteArray& data)
{
    if (!data.startsWith(tablesPrefix))
        return std::nullopt;
    const int namesStart = qstrlen(tablesPrefix);
    // Zero can mean "no keys", since the prefix rules it out as a real position. In "tables=A,B",
    // a zero byte and "K1", the names start at 7 and the keys at 10.
    const int keysStart = std::max(data.indexOf(separator, namesStart), 0);
    TableQuery query;
    query.tables = QString::fromUtf8(data.mid(namesStart, keysStart ? keysStart - namesStart : -1)).split(',');
    if (keysStart)
        query.packedKeys = data.mid(keysStart);
    return query;
}

std::vector<std::string_view> TableQuery::keyBytes() const
{
    std::vector<std::string_view> keys;
    const std::string_view packed = viewOf(packedKeys);
    // Each round starts on a separator. For two keys K1 and K2 the first round takes the bytes
    // from 1 to 3 and the second those from 4 to 6, where the missing separator is replaced by the
    // size.
    for (std::size_t start = 0; start < packed.size();) {
        const std::size_t end = std::min(packed.find(separator, start + 1), packed.size());
        keys.push_back(packed.substr(start + 1, end - start - 1));
        start = end;
    }
    return keys;
}

QByteArray packArray(const MDArray* array)
{
    return QByteArray::fromStdString(MDXArrayPack(array));
}

QByteArray packTables(const QVector<PackedTable>& tables)
{
    QByteArray data;
    for (const PackedTable& table : tables)
        data.append(table.name).append(separator).append(table.array).append(separator);
    return data.append(QByteArray::fromStdString(sealOfNames(tables)));
}

std::optional<QVector<PackedTable>> unpackTables(const QByteArray& data)
{
    const auto views = viewTables(data);
    if (!views)
        return std::nullopt;
    QVector<PackedTable> tables;
    tables.reserve(static_cast<int>(views->size()));
    // The bytes are copied, so unlike the views these tables may outlive the data.
    for (const PackedTableView& view : *views)
        tables.append({QByteArray(view.name.data(), static_cast<int>(view.name.size())),
                       QByteArray(view.array.data(), static_cast<int>(view.array.size()))});
    return tables;
}

// Names and arrays take turns, each followed by a separator, and the seal comes last.
std::optional<std::vector<PackedTableView>> viewTables(const QByteArray& data)
{
    std::vector<PackedTableView> tables;
    std::string_view rest(data.constData(), static_cast<std::size_t>(data.size()));
    // Expects the position of a separator that was found, and drops that separator along with the
    // item.
    const auto take = [&rest](std::size_t end) {
        const std::string_view item = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        return item;
    };
    for (std::size_t nameEnd; (nameEnd = rest.find(separator)) != std::string_view::npos;) {
        const std::string_view name = take(nameEnd);
        const std::size_t arrayEnd = rest.find(separator);
        if (arrayEnd == std::string_view::npos)
            return std::nullopt;
        tables.push_back({name, take(arrayEnd)});
    }
    // What follows the last separator must be the seal, which can be compared only now that all
    // names are known.
    if (rest != sealOfNames(tables))
        return std::nullopt;
    return tables;
}
