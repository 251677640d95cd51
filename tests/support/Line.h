#pragma once

#include "Protocol.h"

#include <memory>

/// What happens between one workstation and the server: records the requests, and makes them fail or arrive damaged.
class Line
{
public:
    enum Failure {
        Lost,
        Refused,
        RefusedMidway, // the server applies a write, and then meets a change that it must refuse; others as Refused
    };

    /// The line must outlive the connection that it returns.
    std::unique_ptr<ServerConnection> wrap(std::unique_ptr<ServerConnection> connection);

    /// Makes the n-th request from now fail, counting from 1.
    void failRequest(int n, Failure how = Lost);
    /// Makes every request fail whose entry in `requests` starts with this, such as "SqlUpdate CalcNum".
    void failRequests(const QString& start, Failure how = Lost);
    void heal();
    /// What a window tells of its failed block: the server's reason, or its own words for a request that was lost.
    QString failureText() const;

    /// One entry each: the request's name, and for "SqlUpdate" and table requests a blank and the tables' names.
    QStringList requests;
    int failures = 0;
    /// Sees each request before it goes on, so that a test can compare it with what the server holds.
    std::function<void(const QByteArray& name, const QByteArray& data)> beforeRequest;
    std::function<void(const QByteArray& request, Reply&)> tamperWithReply;
    std::function<void(Notification&)> tamperWithNotification;

private:
    class Connection;

    bool fails(const QByteArray& name, const QByteArray& data);
    std::optional<Reply> noted(const Reply& reply);

    int m_countdown = 0;
    QString m_failingStart;
    Failure m_failure = Lost;
    QString m_refusal; // the last reason that the server, or the line, gave
};
