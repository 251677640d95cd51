#pragma once

#include "MDRVar.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include <map>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

/// Ends the request in progress, or the opening of the database.
struct ServerError : std::runtime_error
{
    ServerError(int code, const QString& text) : std::runtime_error(text.toStdString()), code(code) {}
    int code;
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

    /// Runs a statement that is kept prepared; read its rows before it is run again.
    QSqlQuery& run(const QString& sql, const QVariantList& values = {});
    /// Runs a statement whose text is unlikely to come again.
    QSqlQuery runOnce(const QString& sql, const QVariantList& values = {});
    /// The connection's own SQLite handle, for reads that are too large to go through Qt's values.
    sqlite3* handle() const { return m_handle; }
    /// Gives the cached pages back to the heap; later reads take them from the file again.
    void releaseCache();
    /// A statement on the handle that is kept prepared, to be reset after use. Throws for one that does not prepare.
    sqlite3_stmt* keptStatement(const QString& sql);
    /// Runs statements that each end with a semicolon at the end of a line, as one transaction.
    void runScript(const QString& script);

    template <class Work>
    void inTransaction(Work work)
    {
        run("BEGIN IMMEDIATE");
        try {
            work();
            finishReading();
            run("COMMIT");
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
    void finishReading();
    void rollBack();

    Connection m_connection;
    sqlite3* m_handle = nullptr;
    std::map<QString, QSqlQuery> m_prepared;
    std::map<QString, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> m_kept;
    QVector<Table> m_tables;
};
