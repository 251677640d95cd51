#pragma once

#include "CVrkCliSes.h"

#include <QObject>
#include <QSet>

#include <deque>

/// A window's subscriber: owns its session and queues the notifications that it asked for.
class CVrkCliAbo : public QObject
{
    Q_OBJECT

public:
    explicit CVrkCliAbo(std::unique_ptr<ServerConnection> connection);

    CVrkCliSes* session() { return &m_session; }

    /// Until this is first called, the reference-data notifications are queued.
    void SubEvent(const int* codes, int count);

    bool hasMessages() const { return !m_queue.empty(); }
    /// The oldest waiting notification, or null.
    std::unique_ptr<MDXCliParam> takeMessage();
    void dropMessages() { m_queue.clear(); }

signals:
    /// Comes from within a server request: do not handle the notification before that has returned.
    void messageQueued();

private:
    void enqueue(const Notification& notification);

    CVrkCliSes m_session;
    std::optional<QSet<int>> m_subscribed;
    std::deque<Notification> m_queue;
};

/// The record that a window's MessageData receives.
std::unique_ptr<MDXCliParam> toMessage(const Notification& notification);
