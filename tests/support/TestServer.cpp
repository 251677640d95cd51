/*
 * Runs an embedded server on a database file in a temporary folder and gives tests two ways to it.
 * Reads go straight to the database and come back as text or maps, while insert, update and remove
 * go through send(), which opens a client session for each change.
 */
#include "TestServer.h"

#include "ChangeSets.h"
#include "ServerTables.h"

#include <QSqlRecord>

TestServer::TestServer(Database::Contents contents, const QString& script)
    : m_server(std::make_unique<EmbeddedServer>(m_folder.filePath("test.db"), contents))
{
    run(script);
}

void TestServer::restart()
{
    // The old server must let go of the file before the new one opens it; assigning directly would
    // have both alive for a moment.
    m_server.reset();
    m_server = std::make_unique<EmbeddedServer>(m_folder.filePath("test.db"));
}

QString TestServer::query(const QString& sql)
{
    QStringList rows;
    for (QSqlQuery result = m_server->database().runOnce(sql); result.next();) {
        QStringList values;
        for (int i = 0, count = result.record().count(); i < count; ++i)
            values.append(result.isNull(i) ? "NULL" : result.value(i).toString());
        rows.append(values.join('|'));
    }
    return rows.join("; ");
}

QVector<QVariantMap> TestServer::records(const QString& sql)
{
    QVector<QVariantMap> rows;
    for (QSqlQuery result = m_server->database().runOnce(sql); result.next();) {
        QVariantMap values;
        // The keys are lower-cased, so of two columns with the same name the later one wins.
        for (int i = 0, count = result.record().count(); i < count; ++i)
            values.insert(result.record().fieldName(i).toLower(), result.value(i));
        rows.append(values);
    }
    return rows;
}

QString TestServer::dump()
{
    QString text;
    // The order by rowid keeps the text stable, so that two dumps can be compared.
    for (const Table& table : m_server->database().tables())
        text += table.name + ": " + query("SELECT * FROM " + table.sql() + " ORDER BY rowid") + '\n';
    return text;
}

bool TestServer::insert(const char* table, const QString& key, const QVariantMap& values)
{
    return send(table, ChangeInsert, key, values);
}

bool TestServer::update(const char* table, const QString& key, const QVariantMap& values)
{
    return send(table, ChangeUpdate, key, values);
}

bool TestServer::remove(const char* table, const QString& key)
{
    return send(table, ChangeDelete, key, {});
}

bool TestServer::send(const char* table, ChangeFlag flag, const QString& key, const QVariantMap& values)
{
    CVrkCliSes session(openConnection());
    CMDArray changes;
    QString error;
    // A wrong table or field is a mistake in the test and ends the program; a change that
    // SqlUpdate does not accept comes back as false.
    if (!GetTableStructure(&session, table, changes, &error))
        qFatal("%s", qPrintable(error));
    MDRData* record = addChange(changes, key, flag);
    for (auto value = values.begin(); value != values.end(); ++value) {
        if (!setField(record, value.key().toLatin1(), value.value()))
            qFatal("%s cannot take the value of %s", table, qPrintable(value.key()));
    }
    return session.SqlUpdate(table, changes.arrayHandle, true, nullptr);
}
