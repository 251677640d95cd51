#pragma once

#include "CVrkCliSes.h"

/// Makes one request and holds its reply, which goes back to the session on every way out.
class ServerReply
{
public:
    static constexpr int noTimeLimit = -1;

    /// Holds no reply yet: pass slot() to a session call, then wait().
    explicit ServerReply(CVrkCliSes* session) : m_session(session) {}
    /// Sends a named request and waits for its reply.
    ServerReply(CVrkCliSes* session, const char* name, const QByteArray& data);
    ~ServerReply();
    Q_DISABLE_COPY(ServerReply)

    MDXCliParam** slot() { return &m_reply; }
    bool wait(int ms = noTimeLimit);

    bool answered() const { return m_reply; }
    bool succeeded() const { return answered() && code() == ReplyOk; }
    int code() const;
    /// Null when the reply carries none. Not a copy: valid while this object lives.
    QByteArray payload() const;
    /// The server's explanation of a failure; null when it gave none.
    QString explanation() const;

private:
    const MDRData* record() const { return m_reply ? &m_reply->record : nullptr; }

    CVrkCliSes* m_session;
    MDXCliParam* m_reply = nullptr;
};
