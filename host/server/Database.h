#pragma once

#include "MDRVar.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include <list>
#include <memory>
#include <stdexcept>

class QSqlError;
struct sqlite3;
struct sqlite3_stmt;

/// Ends the request in progress, or the opening of the database.
struct ServerError : std::runtime_error
{
    ServerError(int code, const QString& text) : std::runtime_error(text.toStdString()), code(code) {}
    int code;
};

/// The longest text or byte string that a field holds; SQLite refuses to make a longer one.
constexpr int largestValue = 128 << 20;
/// What SQLite may take in all. Reading a row that a table can hold takes three times its largest value, with the
/// copy as UTF-16, and sorting such rows some more; but a query may ask for any number of such values in one row.
constexpr qint64 largestHeap = 8 * qint64(largestValue);

/// A failure of SQLite, in Russian, naming what failed, with SQLite's own text after it for the log.
ServerError sqliteError(int code, const QString& sqliteText);
ServerError sqliteError(const QSqlError& error);
/// The last failure on the handle.
ServerError sqliteError(sqlite3* handle);
/// Throws for a read that broke off, which must not pass for a short answer.
void checkFinished(const QSqlQuery& rows);

/// Statements kept prepared by their text. The least recently used go beyond a bound, since a client may name ever
/// new sets of columns, and every transaction goes over all of them.
template <class Statement>
class StatementCache
{
public:
    /// The statement stays valid until another one is added.
    template <class Prepare>
    Statement& find(const QString& sql, Prepare prepare)
    {
        if (const auto found = m_index.constFind(sql); found != m_index.cend()) {
            m_order.splice(m_order.begin(), m_order, *found);
            return m_order.front().second;
        }
        m_order.emplace_front(sql, prepare());
        m_index.insert(sql, m_order.begin());
        if (m_order.size() > bound) {
            m_index.remove(m_order.back().first);
            m_order.pop_back();
        }
        return m_order.front().second;
    }

    template <class Visit>
    void forEach(Visit visit)
    {
        for (auto& [sql, statement] : m_order)
            visit(statement);
    }

private:
    static constexpr std::size_t bound = 100;
    using Entries = std::list<std::pair<QString, Statement>>;
    Entries m_order; // the most recently used first
    QHash<QString, typename Entries::iterator> m_index;
};

struct Column
{
    QByteArray name;
    MDRFldType type;
    QString sql; // its quoted name, or the expression of a computed column
};

struct Table
{
    QByteArray name;
    QVector<Column> columns;

    QString sql() const { return '"' + name + '"'; }
    /// Letter case is ignored. Throws for a name that the table lacks.
    const Column& column(const QByteArray& columnName) const;
};

/// The SQLite file, held by this process alone for as long as the object lives. Every failure throws ServerError.
class Database
{
public:
    enum Contents { Empty, Demo };

    /// Opens the file; one that does not exist is first created with the given contents.
    Database(const QString& path, Contents contents);
    Q_DISABLE_COPY(Database)

    const QVector<Table>& tables() const { return m_tables; }
    /// Letter case is ignored. Throws for a name that the schema lacks.
    const Table& table(const QByteArray& name) const;

    /// Runs a statement that is kept prepared; read its rows before the next statement is run.
    QSqlQuery& run(const QString& sql, const QVariantList& values = {});
    /// Runs a statement whose text is unlikely to come again.
    QSqlQuery runOnce(const QString& sql, const QVariantList& values = {});
    /// The connection's own SQLite handle, for reads that are too large to go through Qt's values.
    sqlite3* handle() const { return m_handle; }
    /// Gives the cached pages back to the heap; later reads take them from the file again.
    void releaseCache();
    /// A statement on the handle that is kept prepared, to be reset after use and before the next one is asked for.
    /// Throws for one that does not prepare.
    sqlite3_stmt* keptStatement(const QString& sql);
    /// Runs statements that each end with a semicolon at the end of a line, as one transaction.
    void runScript(const QString& script);

    /// While it lives, a statement that takes the request beyond its time is interrupted.
    class Request
    {
    public:
        explicit Request(Database& database) : m_database(database) { m_database.m_requestTime.start(); }
        ~Request() { m_database.m_requestTime.invalidate(); }
        Q_DISABLE_COPY(Request)

    private:
        Database& m_database;
    };

    template <class Work>
    void inTransaction(Work work)
    {
        begin();
        try {
            work();
            finishReading();
            commit();
        } catch (const ServerError&) {
            rollBack();
            throw;
        }
    }

private:
    /// Qt's named connection, removed again when the object goes.
    struct Connection
    {
        explicit Connection(const QString& path);
        ~Connection();
        QString name;
    };

    explicit Database(const QString& path);
    static QString ensureFile(const QString& path, Contents contents);
    QSqlQuery prepare(const QString& sql) const;
    void checkContents();
    void readSchema();
    void begin();
    void commit();
    void finishReading();
    void rollBack();
    static int interruptsLongRequest(void* database);

    Connection m_connection;
    sqlite3* m_handle = nullptr;
    StatementCache<QSqlQuery> m_prepared;
    StatementCache<std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> m_kept;
    QVector<Table> m_tables;
    QElapsedTimer m_requestTime; // runs while a request is answered
};
