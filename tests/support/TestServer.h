#pragma once

#include "CVrkCliSes.h"
#include "EmbeddedServer.h"

#include <QTemporaryDir>

/// A server on a fresh database in a temporary folder.
class TestServer
{
public:
    /// With the demo data.
    TestServer() : TestServer(Database::Demo, {}) {}
    /// With the schema, and what the script inserts.
    explicit TestServer(const QString& script) : TestServer(Database::Empty, script) {}

    std::unique_ptr<ServerConnection> openConnection() { return m_server->openConnection(); }
    /// Closes the file and opens it again; connections made before are dead.
    void restart();

    /// Changes the database behind the windows' back: nobody is notified.
    void run(const QString& script) { m_server->database().runScript(script); }
    Database& database() { return m_server->database(); }
    /// The rows as text, such as "a|1; b|NULL".
    QString query(const QString& sql);
    /// The rows by field name, in lower case.
    QVector<QVariantMap> records(const QString& sql);
    /// Every row of every table.
    QString dump();

    // Changes by another workstation, through a session of its own. An invalid QVariant is a null.
    bool insert(const char* table, const QString& key, const QVariantMap& values);
    bool update(const char* table, const QString& key, const QVariantMap& values);
    bool remove(const char* table, const QString& key);
    void notify(const Notification& notification) { emit m_server->notified(notification); }

private:
    TestServer(Database::Contents contents, const QString& script);
    bool send(const char* table, ChangeFlag flag, const QString& key, const QVariantMap& values);

    QTemporaryDir m_folder;
    std::unique_ptr<EmbeddedServer> m_server;
};
