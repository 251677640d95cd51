#include "Database.h"

#include "Protocol.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTemporaryFile>
#include <QUuid>
#include <QtEndian>

#include <sqlite3.h>

// Resources of a static library do not register themselves.
static void registerScripts()
{
    Q_INIT_RESOURCE(scripts);
}

namespace {

constexpr quint32 applicationId = 0x56524B54; // "VRKT"
constexpr quint32 schemaVersion = 1;
constexpr int headerSize = 100, versionOffset = 60, applicationIdOffset = 68;

// A request that runs longer ends with a refusal, rather than holding the host for as long as it takes.
constexpr qint64 requestMilliseconds = 10000;
// The number of SQLite's steps between two looks at the clock.
constexpr int stepsBetweenLooks = 10000;

[[noreturn]] void fail(const QString& text)
{
    throw ServerError(ReplyBadArguments, text);
}

QString bundledScript(const QString& name)
{
    registerScripts();
    QFile file(":/server/" + name);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    return QString::fromUtf8(file.readAll());
}

// Read by hand, since SQLite may repair or extend a foreign database just by opening it.
void checkHeader(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        fail(QObject::tr("Файл не является базой данных VrkTools"));
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        fail(QObject::tr("Невозможно открыть файл базы данных для записи: %1").arg(file.errorString()));
    const QByteArray header = file.read(headerSize);
    const auto number = [&](int offset) { return qFromBigEndian<quint32>(header.constData() + offset); };
    if (header.size() < headerSize || !header.startsWith("SQLite format 3") ||
        number(applicationIdOffset) != applicationId || number(versionOffset) != schemaVersion)
        fail(QObject::tr("Файл не является базой данных VrkTools"));
}

// Every change needs a journal beside the file. The user should learn that before typing anything, not on Save.
void checkFolder(const QString& path)
{
    if (!QFileInfo(QFileInfo(path).canonicalPath()).isWritable())
        fail(QObject::tr("Нет права записи в папку базы данных"));
}

MDRFldType fieldType(const QString& declared)
{
    static const QHash<QString, MDRFldType> types{{"INTEGER", MDR_INT32}, {"BOOLEAN", MDR_BOOL}, {"REAL", MDR_DOUBLE}};
    return types.value(declared, MDR_TEXT);
}

QSqlQuery& execute(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        throw sqliteError(query.lastError());
    return query;
}

template <class Item>
const Item& named(const QVector<Item>& items, const QByteArray& name)
{
    for (const Item& item : items) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return item;
    }
    throw ServerError(ReplyNotFound, QObject::tr("Неизвестное имя: %1").arg(QString::fromUtf8(name)));
}

} // namespace

ServerError sqliteError(int code, const QString& sqliteText)
{
    // Extended codes keep the primary one in their low byte.
    switch (code & 0xFF) {
    case SQLITE_FULL:
        return {ReplyBadArguments, QObject::tr("Диск заполнен: нет места для записи (%1)").arg(sqliteText)};
    case SQLITE_PERM: return {ReplyBadArguments, QObject::tr("Нет доступа к файлу базы данных (%1)").arg(sqliteText)};
    case SQLITE_READONLY:
        return {ReplyBadArguments, QObject::tr("Файл базы данных доступен только для чтения (%1)").arg(sqliteText)};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {ReplyBadArguments, QObject::tr("Файл базы данных заблокирован другим процессом (%1)").arg(sqliteText)};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return {ReplyDamaged, QObject::tr("Файл базы данных поврежден (%1)").arg(sqliteText)};
    case SQLITE_IOERR:
        return {ReplyBadArguments, QObject::tr("Ошибка чтения или записи файла базы данных (%1)").arg(sqliteText)};
    case SQLITE_CANTOPEN:
        return {ReplyBadArguments, QObject::tr("Невозможно открыть файл базы данных (%1)").arg(sqliteText)};
    case SQLITE_INTERRUPT:
        return {ReplyTimedOut, QObject::tr("Запрос прерван: он выполнялся дольше %1 с (%2)")
                                   .arg(requestMilliseconds / 1000)
                                   .arg(sqliteText)};
    case SQLITE_TOOBIG:
    case SQLITE_NOMEM:
        return {ReplyNoMemory,
                QObject::tr("Запрос прерван: он требует больше памяти, чем может занять таблица (%1)").arg(sqliteText)};
    default: return {ReplyBadArguments, QObject::tr("Ошибка базы данных (%1)").arg(sqliteText)};
    }
}

ServerError sqliteError(const QSqlError& error)
{
    return sqliteError(error.nativeErrorCode().toInt(),
                       error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

ServerError sqliteError(sqlite3* handle)
{
    return sqliteError(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

void checkFinished(const QSqlQuery& rows)
{
    if (rows.lastError().isValid())
        throw sqliteError(rows.lastError());
}

const Column& Table::column(const QByteArray& columnName) const
{
    return named(columns, columnName);
}

Database::Connection::Connection(const QString& path) : name(QUuid::createUuid().toString())
{
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", name);
    database.setDatabaseName(QFileInfo(path).absoluteFilePath());
    database.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
}

Database::Connection::~Connection()
{
    QSqlDatabase::removeDatabase(name);
}

Database::Database(const QString& path, Contents contents) : Database(ensureFile(path, contents))
{
    checkContents();
    readSchema();
}

Database::Database(const QString& path) : m_connection(path)
{
    const QSqlDatabase database = QSqlDatabase::database(m_connection.name);
    if (!database.isOpen())
        throw sqliteError(database.lastError());
    m_handle = *static_cast<sqlite3* const*>(database.driver()->handle().constData());
    sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, largestValue);
    sqlite3_hard_heap_limit64(largestHeap); // for the whole process, which holds one database
    sqlite3_progress_handler(m_handle, stepsBetweenLooks, &Database::interruptsLongRequest, this);
    // In exclusive mode the lock taken here is kept until the file is closed.
    for (const char* sql :
         {"PRAGMA locking_mode = EXCLUSIVE", "PRAGMA synchronous = FULL", "BEGIN EXCLUSIVE", "COMMIT"})
        runOnce(sql);
}

// A new file is filled under another name, so that an interrupted start leaves no half-made database.
QString Database::ensureFile(const QString& path, Contents contents)
{
    if (QFileInfo::exists(path)) {
        checkHeader(path);
        checkFolder(path);
        return path;
    }
    if (QFileInfo(path).isSymLink())
        fail(QObject::tr("Ссылка ведет к несуществующему файлу"));
    QTemporaryFile file(QFileInfo(path).absoluteFilePath() + ".XXXXXX"); // mode 0600
    if (!file.open())
        fail(QObject::tr("Невозможно создать базу данных: %1").arg(file.errorString()));
    const QString stamp = QString("PRAGMA application_id = %1;\nPRAGMA user_version = %2;\n");
    Database(file.fileName())
        .runScript(stamp.arg(applicationId).arg(schemaVersion) + bundledScript("schema.sql") +
                   (contents == Demo ? bundledScript("demo.sql") : QString()));
    if (!file.rename(path))
        fail(QObject::tr("Невозможно создать базу данных: %1").arg(file.errorString()));
    file.setAutoRemove(false);
    return path;
}

const Table& Database::table(const QByteArray& name) const
{
    return named(m_tables, name);
}

QSqlQuery& Database::run(const QString& sql, const QVariantList& values)
{
    return execute(m_prepared.find(sql, [&] { return prepare(sql); }), values);
}

QSqlQuery Database::runOnce(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = prepare(sql);
    return execute(query, values);
}

void Database::runScript(const QString& script)
{
    static const QRegularExpression comment("^\\s*--.*$", QRegularExpression::MultilineOption);
    static const QRegularExpression end(";\\s*$", QRegularExpression::MultilineOption);
    inTransaction([&] {
        for (const QString& statement : QString(script).remove(comment).split(end)) {
            if (!statement.trimmed().isEmpty())
                runOnce(statement);
        }
    });
}

QSqlQuery Database::prepare(const QString& sql) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection.name));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw sqliteError(query.lastError());
    return query;
}

// SQLite notices damage only in the pages that it reads, and fills a last page that was cut short with zeros.
void Database::checkContents()
{
    QSqlQuery verdict = runOnce("PRAGMA quick_check(1)");
    const QString found = verdict.next() ? verdict.value(0).toString() : QString();
    verdict.finish();
    // The check has read every page into the cache; the windows read only some of them, and only once.
    releaseCache();
    if (found != "ok")
        throw sqliteError(SQLITE_CORRUPT, found.simplified());
}

void Database::releaseCache()
{
    sqlite3_db_release_memory(m_handle);
}

sqlite3_stmt* Database::keptStatement(const QString& sql)
{
    return m_kept
        .find(sql,
              [&] {
                  const QByteArray text = sql.toUtf8();
                  sqlite3_stmt* statement = nullptr;
                  if (sqlite3_prepare_v2(m_handle, text.constData(), text.size(), &statement, nullptr) != SQLITE_OK)
                      throw sqliteError(m_handle);
                  return std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>(statement, sqlite3_finalize);
              })
        .get();
}

int Database::interruptsLongRequest(void* database)
{
    const QElapsedTimer& time = static_cast<Database*>(database)->m_requestTime;
    return time.isValid() && time.hasExpired(requestMilliseconds);
}

void Database::readSchema()
{
    QSqlQuery rows = runOnce("SELECT t.name, c.name, c.type FROM sqlite_master t, pragma_table_info(t.name) c "
                             "WHERE t.type = 'table' AND t.name NOT LIKE 'sqlite%' ORDER BY t.rowid, c.cid");
    while (rows.next()) {
        const QByteArray tableName = rows.value(0).toByteArray(), columnName = rows.value(1).toByteArray();
        if (m_tables.isEmpty() || m_tables.last().name != tableName)
            m_tables.append(Table{tableName, {}});
        m_tables.last().columns.append({columnName, fieldType(rows.value(2).toString()), '"' + columnName + '"'});
    }
}

// SQLite looks at the clock once more after a statement has done its work. What the connection is in tells whether a
// transaction was begun or committed, and not the statement's result.
void Database::begin()
{
    try {
        run("BEGIN IMMEDIATE");
    } catch (const ServerError& error) {
        if (error.code != ReplyTimedOut || sqlite3_get_autocommit(m_handle))
            throw;
    }
}

void Database::commit()
{
    try {
        run("COMMIT");
    } catch (const ServerError& error) {
        if (error.code != ReplyTimedOut || !sqlite3_get_autocommit(m_handle))
            throw;
    }
}

void Database::finishReading()
{
    m_prepared.forEach([](QSqlQuery& query) { query.finish(); });
}

void Database::rollBack()
{
    finishReading();
    // After some errors SQLite has rolled back already, and this fails harmlessly.
    QSqlDatabase::database(m_connection.name).rollback();
}
