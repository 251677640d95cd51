#include "TableReader.h"

#include "Protocol.h"
#include "QueryDialect.h"
#include "RecordFields.h"

#include <QSet>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// With more keys than this, one pass over the table is cheaper than a look-up for each.
constexpr int maxKeysToLookUp = 500;

// The windows seek by key number, so these follow key 0 in exactly this order.
constexpr std::pair<const char*, const char*> furtherKeys[] = {
    {"Fields", "TablesKey;nameLat"},
    {"Fields", "nameLoc"},
    {"ArchiveGroupFlags", "MeasurementArchGroupKey;bitNumber"},
    {"ArchiveGroupValues", "MeasurementArchGroupKey;archValue"},
    {"Calculations", "fname"},
};

void addFields(const Table& table, CMDArray& out)
{
    for (const Column& column : table.columns) {
        if (!addField(out, column.name, column.type))
            throw ServerError(ReplyBadArguments, QObject::tr("Поле %1 повторяется").arg(QString(column.name)));
    }
}

void store(MDRData* record, const MDRField* field, const QVariant& value, QByteArray (*encode)(const QString&))
{
    if (value.isNull())
        return;
    const QByteArray text = field->type == MDR_TEXT ? encode(value.toString()) : QByteArray();
    const MDRVar converted = field->type == MDR_TEXT     ? MDRVar::ofBytes(viewOf(text))
                             : field->type == MDR_DOUBLE ? MDRVar::ofReal(value.toDouble())
                                                         : MDRVar::ofInteger(value.toLongLong(), MDR_INT64);
    MDRSetVal(field, record, &converted);
}

template <class Row>
void appendRow(CMDArray& out, const Row& row, QByteArray (*encode)(const QString&))
{
    MDRData* record = MDARecNew(out.arrayHandle);
    for (int i = 0, count = out.FldCount(); i < count; ++i)
        store(record, MDRFldByNum(out.arrayHandle, i), row.value(i), encode);
    out.RecPost(record);
}

// A read that broke off must not pass for a short table.
void checkFinished(const QSqlQuery& rows)
{
    if (rows.lastError().isValid())
        throw ServerError(ReplyDamaged, rows.lastError().text());
}

QString selectStatement(const Table& table, int boundKeys)
{
    QStringList columns;
    for (const Column& column : table.columns)
        columns.append(column.sql);
    const QString filter = boundKeys ? " WHERE KeyLink IN (?" + QString(",?").repeated(boundKeys - 1) + ')' : "";
    return "SELECT " + columns.join(',') + " FROM " + table.sql() + filter + " ORDER BY rowid";
}

// SQLite types values, not columns, so the widest value decides.
MDRFldType resultType(const QVector<QSqlRecord>& rows, int column)
{
    MDRFldType widest = MDR_NONE;
    for (const QSqlRecord& row : rows) {
        const QVariant value = row.value(column);
        if (!value.isNull())
            widest = std::max(widest, value.type() == QVariant::LongLong ? MDR_INT64
                                      : value.type() == QVariant::Double ? MDR_DOUBLE
                                                                         : MDR_TEXT);
    }
    return widest == MDR_NONE ? MDR_TEXT : widest;
}

QSet<QString> textColumns(const Database& database)
{
    QSet<QString> names;
    for (const Table& table : database.tables()) {
        for (const Column& column : table.columns) {
            if (column.type == MDR_TEXT)
                names.insert(column.name.toLower());
        }
    }
    return names;
}

} // namespace

Table withComputedColumns(const Table& table)
{
    Table view = table;
    if (table.name == "PermissionGroups") {
        view.columns.append(
            {"_category", MDR_TEXT,
             "CASE category WHEN 1 THEN 'Пользователь АРМ' WHEN 2 THEN 'Программа' ELSE '<' || category || '>' END"});
        view.columns.append({"_comment", MDR_TEXT, "comment"});
    }
    return view;
}

Table withColumns(const Table& table, const QByteArrayList& names)
{
    Table narrowed{table.name, {}};
    for (const QByteArray& name : names)
        narrowed.columns.append(table.column(name));
    return narrowed;
}

void readStructure(const Table& table, CMDArray& out)
{
    addFields(table, out);
    out.KeyAdd("KeyLink", KeyExact);
    for (const auto& [tableName, fields] : furtherKeys) {
        if (table.name == tableName)
            out.KeyAdd(fields, KeyExact);
    }
}

void readRecords(Database& database, const Table& table, const QStringList& keys, CMDArray& out)
{
    readStructure(table, out);
    const bool lookUp = keys.size() <= maxKeysToLookUp;
    const QVariantList bound = lookUp ? QVariantList(keys.begin(), keys.end()) : QVariantList();
    const QSet<QString> wanted = lookUp ? QSet<QString>() : QSet<QString>(keys.begin(), keys.end());
    const QString sql = selectStatement(table, bound.size());
    QSqlQuery rows = bound.size() > 1 ? database.runOnce(sql, bound) : database.run(sql, bound);
    while (rows.next()) {
        if (lookUp || wanted.contains(rows.value(KeyLinkField).toString()))
            appendRow(out, rows, toServerText);
    }
    checkFinished(rows);
}

void readQuery(Database& database, const QString& sql, CMDArray& out)
{
    // SQLite has no SELECT that writes, and the driver runs one statement only.
    if (!sql.trimmed().startsWith("SELECT", Qt::CaseInsensitive))
        throw ServerError(ReplyNotAllowed, QObject::tr("Запрос может только читать данные"));
    QSqlQuery query = database.runOnce(toSqlite(sql, textColumns(database)));
    const QSqlRecord header = query.record();
    QVector<QSqlRecord> rows;
    while (query.next())
        rows.append(query.record());
    checkFinished(query);

    Table result;
    for (int i = 0; i < header.count(); ++i)
        result.columns.append({header.fieldName(i).toLower().toUtf8(), resultType(rows, i), {}});
    addFields(result, out);
    out.KeyAdd("", KeyExact);
    for (const QSqlRecord& row : rows)
        appendRow(out, row, [](const QString& text) { return text.toUtf8(); });
}
