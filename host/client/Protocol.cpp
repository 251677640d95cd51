#include "Protocol.h"

#include "MDPacking.h"
#include "ServerText.h"

namespace {

// Neither names, keys nor packed texts hold a zero byte, so it can separate them.
constexpr char separator = '\0';
constexpr char tablesPrefix[] = "tables=";

// Each array checks itself; this seal covers their names and their number.
QByteArray sealOfNames(const QVector<PackedTable>& tables)
{
    std::string names;
    for (const PackedTable& table : tables)
        names += table.name.toStdString() + ',';
    return QByteArray::fromStdString(MDXSeal(names));
}

} // namespace

QByteArray TableQuery::pack() const
{
    QByteArray data = tablesPrefix + tables.join(',').toUtf8();
    for (const QString& key : keys)
        data.append(separator).append(key.toUtf8());
    return data;
}

std::optional<TableQuery> TableQuery::unpack(const QByteArray& data)
{
    if (!data.startsWith(tablesPrefix))
        return std::nullopt;
    TableQuery query;
    for (const QByteArray& item : data.mid(qstrlen(tablesPrefix)).split(separator))
        query.keys.append(QString::fromUtf8(item));
    query.tables = query.keys.takeFirst().split(',');
    return query;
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
    return data.append(sealOfNames(tables));
}

std::optional<QVector<PackedTable>> unpackTables(const QByteArray& data)
{
    const QByteArrayList items = data.split(separator);
    QVector<PackedTable> tables;
    for (int i = 0; i + 2 < items.size(); i += 2)
        tables.append({items[i], items[i + 1]});
    if (items.size() % 2 == 0 || items.last() != sealOfNames(tables))
        return std::nullopt;
    return tables;
}
