#pragma once

#include "Protocol.h"

#include <QMap>

#include <memory>

/// The workstation as its windows see it.
class CVrkCliApp
{
public:
    using Connector = std::function<std::unique_ptr<ServerConnection>()>;

    CVrkCliApp(Connector connector, QString path) : m_connector(std::move(connector)), m_path(std::move(path)) {}

    std::unique_ptr<ServerConnection> connectToServer() const { return m_connector(); }
    /// The workstation's own folder, ending in a slash.
    QString path() const { return m_path; }

    /// The stored form of a remote-control PIN code, bound to its account. Empty when it cannot be derived.
    QByteArray UserPinHash(const QString& pin, const QString* userKey) const;

    /// The file that the windows were loaded from.
    QString libraryFile;
    /// Each window's state text, by module name.
    QMap<QString, QString> windowStates;

private:
    Connector m_connector;
    QString m_path;
};

/// A new unique record key of 32 characters.
QByteArray GenGuid32();

/// Writes the stored form of a password (60 characters and a zero byte) into `hash`, which holds `size` bytes.
/// False, with an empty `hash`, when it cannot be derived.
bool RSAKeyGenerate(const QByteArray& password, char* hash, int size);
