#include "TableReader.h"

#include "MDPacking.h"
#include "Protocol.h"
#include "QueryDialect.h"
#include "RecordFields.h"
#include "ServerText.h"

#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

#include <cstring>
#include <optional>
#include <unordered_set>

namespace {

// With more keys than this, one pass over the table is cheaper than a look-up for each.
constexpr int maxKeysToLookUp = 500;

// What the rows of a query may take while they are gathered: beyond this no answer could carry them. A value is
// counted with what its place in a row costs.
constexpr qint64 largestAnswer = 2 * qint64(largestValue), costOfValue = 256;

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

/// The value as a record takes it; `text` keeps the bytes of a text.
MDRVar recordValue(const QVariant& value, MDRFldType type, QByteArray& text, QByteArray (*encode)(const QString&))
{
    if (value.isNull())
        return {};
    if (type == MDR_TEXT) {
        text = encode(value.toString());
        return MDRVar::ofBytes(viewOf(text));
    }
    return type == MDR_DOUBLE ? MDRVar::ofReal(value.toDouble()) : MDRVar::ofInteger(value.toLongLong(), MDR_INT64);
}

template <class Row>
void appendRow(CMDArray& out, const Row& row, QByteArray (*encode)(const QString&))
{
    MDRData* record = MDARecNew(out.arrayHandle);
    for (int i = 0, count = out.FldCount(); i < count; ++i) {
        QByteArray text;
        const MDRVar value = recordValue(row.value(i), MDRFldByNum(out.arrayHandle, i)->type, text, encode);
        MDRSetVal(MDRFldByNum(out.arrayHandle, i), record, &value);
    }
    out.RecPost(record);
}

/// One use of a statement that the database keeps prepared: it is reset afterwards, so that it holds no read open.
class Statement
{
public:
    Statement(Database& database, const QString& sql)
        : m_database(database.handle()),
          m_statement(database.keptStatement(sql))
    {}
    ~Statement()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    Q_DISABLE_COPY(Statement)

    /// Binds the bytes as they are: a key is compared byte for byte.
    void bind(int number, std::string_view text)
    {
        if (sqlite3_bind_text(m_statement, number, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT))
            throw sqliteError(m_database);
    }

    /// False after the last row. A read that broke off must not pass for a short table.
    bool next()
    {
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            throw sqliteError(m_database);
        return result == SQLITE_ROW;
    }

    sqlite3_stmt* row() const { return m_statement; }

private:
    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
};

std::string_view textOf(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

/// What Qt's driver makes of a value. The rare values go through it, so that they come out as they always have.
QVariant qtValue(sqlite3_stmt* row, int column)
{
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT: return sqlite3_column_double(row, column);
    case SQLITE_NULL: return QVariant(QVariant::String);
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
        return QByteArray(bytes, sqlite3_column_bytes(row, column));
    }
    default: {
        const auto* units = static_cast<const QChar*>(sqlite3_column_text16(row, column));
        return QString(units, sqlite3_column_bytes16(row, column) / static_cast<int>(sizeof(QChar)));
    }
    }
}

// The Windows-1251 byte of each UTF-16 code unit, taken from toServerText so that both always agree.
const char* serverBytes()
{
    static const QByteArray bytes = [] {
        QString units(0x10000, Qt::Uninitialized);
        for (int unit = 0; unit < units.size(); ++unit)
            units[unit] = QChar(static_cast<ushort>(unit));
        return toServerText(units);
    }();
    return bytes.constData();
}

// Whether ASCII other than the zero byte stays as it is, which lets most texts be copied.
bool keepsAscii(const char* known)
{
    for (int code = 1; code < 0x80; ++code) {
        if (known[code] != code)
            return false;
    }
    return true;
}

/// Writes at `out` what toServerText makes of the UTF-8 text: at most as many bytes as the text has. Gives their
/// number, or -1 for a text that is not strict UTF-8, which only Qt's conversion can give the same way.
std::ptrdiff_t utf8ToServerText(std::string_view utf8, char* const out)
{
    static const char* const known = serverBytes();
    static const bool asciiAsItIs = keepsAscii(known);
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    char* made = out;
    for (auto in = reinterpret_cast<const unsigned char*>(utf8.data()), end = in + utf8.size(); in != end;) {
        // Eight characters at a time while they are ASCII and not zero, which the table leaves as they are.
        constexpr std::uint64_t lowBits = 0x0101010101010101, highBits = 0x8080808080808080;
        std::uint64_t word;
        if (asciiAsItIs && end - in >= static_cast<std::ptrdiff_t>(sizeof word)) {
            std::memcpy(&word, in, sizeof word);
            if (!(word & highBits) && !((word - lowBits) & ~word & highBits)) {
                std::memcpy(made, &word, sizeof word);
                in += sizeof word;
                made += sizeof word;
                continue;
            }
        }
        const unsigned lead = *in++;
        if (lead < 0x80) {
            *made++ = known[lead];
            continue;
        }
        const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (!more || lead > 0xF4 || end - in < more)
            return -1;
        char32_t point = lead & (0x3F >> more);
        for (const auto* last = in + more; in != last; ++in) {
            if ((*in & 0xC0) != 0x80)
                return -1;
            point = point << 6 | (*in & 0x3F);
        }
        if (point < least[more] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return -1;
        // Beyond 16 bits a character takes two code units, and the encoding has neither.
        if (point > 0xFFFF)
            *made++ = '?';
        *made++ = point > 0xFFFF ? '?' : known[point];
    }
    return made - out;
}

bool writeText(MDXArrayWriter& out, std::string_view utf8)
{
    return out.commitBytes(utf8ToServerText(utf8, out.reserveBytes(utf8.size())));
}

/// Writes one value of the row as the field takes it. Texts are converted straight from SQLite's UTF-8.
void writeCell(MDXArrayWriter& out, sqlite3_stmt* row, int column, MDRFldType type)
{
    const int kind = sqlite3_column_type(row, column);
    const bool number = type != MDR_TEXT;
    if (kind == SQLITE_TEXT && !number && writeText(out, textOf(row, column)))
        return;
    if (kind == SQLITE_NULL) {
        out.cell(MDRVar());
    } else if (kind == SQLITE_INTEGER && number) {
        out.cell(type == MDR_DOUBLE ? MDRVar::ofReal(sqlite3_column_int64(row, column))
                                    : MDRVar::ofInteger(sqlite3_column_int64(row, column), MDR_INT64));
    } else if (kind == SQLITE_FLOAT && type == MDR_DOUBLE) {
        out.cell(MDRVar::ofReal(sqlite3_column_double(row, column)));
    } else {
        QByteArray bytes;
        out.cell(recordValue(qtValue(row, column), type, bytes, toServerText));
    }
}

/// The keys of a request too long to bind, matched on their bytes.
class KeyFilter
{
public:
    explicit KeyFilter(const std::vector<std::string_view>& keys) : m_keys(keys.begin(), keys.end()) {}

    bool contains(sqlite3_stmt* row, int column) const
    {
        return sqlite3_column_type(row, column) == SQLITE_TEXT && m_keys.count(textOf(row, column)) != 0;
    }

private:
    std::unordered_set<std::string_view> m_keys;
};

// Reading the text of a query takes far more time and memory than the text itself; no query written by hand comes
// near this.
constexpr int longestQuery = 256 << 10;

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

QByteArray packRecords(Database& database, const Table& table, const std::vector<std::string_view>& keys)
{
    CMDArray structure;
    readStructure(table, structure);
    const bool lookUp = keys.size() <= maxKeysToLookUp;
    Statement rows(database, selectStatement(table, lookUp ? static_cast<int>(keys.size()) : 0));
    for (std::size_t i = 0; lookUp && i < keys.size(); ++i)
        rows.bind(static_cast<int>(i) + 1, keys[i]);
    std::optional<KeyFilter> wanted;
    if (!lookUp)
        wanted.emplace(keys);

    std::string packed;
    MDXArrayWriter out(packed, structure.arrayHandle);
    while (rows.next()) {
        if (wanted && !wanted->contains(rows.row(), KeyLinkField))
            continue;
        out.beginRecord();
        for (int column = 0; column < table.columns.size(); ++column)
            writeCell(out, rows.row(), column, table.columns[column].type);
    }
    out.finish();
    return QByteArray::fromStdString(packed);
}

bool holdsKey(Database& database, const Table& table, std::string_view key)
{
    Statement row(database, "SELECT 1 FROM " + table.sql() + " WHERE KeyLink = ?");
    row.bind(1, key);
    return row.next();
}

void readQuery(Database& database, const QString& sql, CMDArray& out)
{
    if (sql.size() > longestQuery)
        throw ServerError(ReplyBadArguments, QObject::tr("Текст запроса длиннее %1 КБ").arg(longestQuery >> 10));
    // SQLite has no SELECT that writes, and the driver runs one statement only.
    if (!sql.trimmed().startsWith("SELECT", Qt::CaseInsensitive))
        throw ServerError(ReplyNotAllowed, QObject::tr("Запрос может только читать данные"));
    QSqlQuery query = database.runOnce(toSqlite(sql, database.tables()));
    const QSqlRecord header = query.record();
    QVector<QSqlRecord> rows;
    for (qint64 taken = 0; query.next();) {
        rows.append(query.record());
        for (int i = 0; i < header.count(); ++i) {
            const QVariant value = rows.last().value(i);
            taken += costOfValue + (value.type() == QVariant::String      ? 2 * value.toString().size()
                                    : value.type() == QVariant::ByteArray ? value.toByteArray().size()
                                                                          : 0);
        }
        if (taken > largestAnswer)
            throw sqliteError(SQLITE_TOOBIG, QObject::tr("прочитано строк: %1").arg(rows.size()));
    }
    checkFinished(query);

    Table result;
    for (int i = 0; i < header.count(); ++i)
        result.columns.append({header.fieldName(i).toLower().toUtf8(), resultType(rows, i), {}});
    addFields(result, out);
    out.KeyAdd("", KeyExact);
    for (const QSqlRecord& row : rows)
        appendRow(out, row, [](const QString& text) { return text.toUtf8(); });
}
