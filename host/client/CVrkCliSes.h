#pragma once

#include "CMDArray.h"
#include "Protocol.h"

#include <memory>

class QTextCodec;

/// One window's session with the server. Every call returns when the server has answered.
class CVrkCliSes
{
public:
    explicit CVrkCliSes(std::unique_ptr<ServerConnection> connection);

    /// Sends a named request; false when it did not get through. WaitResult hands the reply over.
    bool PacketExec(const char* name, const unsigned char* data, int length, MDXCliParam** reply);
    /// The caller frees the reply with PrmFree. False when none was asked for, or none came.
    bool WaitResult(MDXCliParam** reply, int ms);
    void PrmFree(MDXCliParam* reply);

    /// Sends a change array as one transaction; false when it was not stored. Within a block it is only collected.
    /// A `reply` that is not null asks for the server's answer, to be taken with WaitResult.
    bool SqlUpdate(const char* table, MDArray* changes, bool notify, MDXCliParam** reply);
    void BlockBeg();
    /// Sends the collected changes as one transaction, or drops them. When a reply was asked for, here or in one of
    /// the block's updates, true only says that the block got through; otherwise it says that it was stored.
    bool BlockEnd(bool commit, MDXCliParam** reply);

    /// The rows of a query, or null. The session owns them until the next query. Their texts are UTF-8.
    MDArray* SqlRequest(const char* sql);

    /// Whether the password, in Windows-1251, may be used; `reason` says why not.
    bool PasswordValidation(const QByteArray& password, QString* reason) const;

    /// Ends the session: later requests fail, and no more notifications come.
    void Close();
    void listen(ServerConnection::Listener listener);

    QTextCodec* const codec;

private:
    struct Block
    {
        QVector<PackedTable> changes;
        bool wantsReply = false;
    };

    /// The reply's code; nothing when the request did not get through.
    std::optional<int> exchange(const QByteArray& name, const QByteArray& data, bool keepReply);

    std::unique_ptr<ServerConnection> m_connection;
    std::unique_ptr<MDXCliParam> m_reply;
    std::optional<Block> m_block;
    CMDArray m_queryResult;
};
