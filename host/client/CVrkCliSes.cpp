/*
 * Every call but SqlRequest reaches the server through exchange, which leaves at most one reply
 * record in m_reply until WaitResult gives it away, so a reply must be taken before the next such
 * call. SqlRequest leaves that slot alone and unpacks its rows into m_queryResult. Between
 * BlockBeg and BlockEnd, SqlUpdate only adds packed arrays to m_block, and BlockEnd sends them
 * together.
 */
#include "CVrkCliSes.h"

#include "MDPacking.h"
#include "RecordFields.h"

#include <utility>

namespace {

constexpr int minPasswordBytes = 8;
constexpr int maxPasswordBytes = 72; // the hash ignores anything longer

std::unique_ptr<MDXCliParam> toRecord(const Reply& reply)
{
    auto param = std::make_unique<MDXCliParam>(0, std::vector{MDR_INT32, MDR_INT32, MDR_TEXT});
    setField(&param->record, ReplyCodeField, reply.code);
    // A null QByteArray still makes a valid QVariant, so without this test setField would write
    // the field and mark it as set.
    if (!reply.payload.isNull())
        setField(&param->record, ReplyPayloadField, reply.payload);
    return param;
}

} // namespace

CVrkCliSes::CVrkCliSes(std::unique_ptr<ServerConnection> connection)
    : codec(serverCodec()),
      m_connection(std::move(connection))
{}

bool CVrkCliSes::PacketExec(const char* name, const unsigned char* data, int length, MDXCliParam** reply)
{
    // Any reply counts as success here, even ReplyNotFound; only the code in the reply record
    // tells a refusal.
    return exchange(name, QByteArray(reinterpret_cast<const char*>(data), length), reply).has_value();
}

bool CVrkCliSes::WaitResult(MDXCliParam** reply, int /*ms*/)
{
    // The record is given away once, so a second call for the same reply returns false.
    if (!reply || !m_reply)
        return false;
    *reply = m_reply.release();
    return true;
}

void CVrkCliSes::PrmFree(MDXCliParam* reply)
{
    delete reply;
}

bool CVrkCliSes::SqlUpdate(const char* table, MDArray* changes, bool /*notify*/, MDXCliParam** reply)
{
    if (!table || !changes)
        return false;
    // Packed at once, so the block holds the array as it is now, whatever the caller does to it
    // before BlockEnd.
    const PackedTable packed{table, packArray(changes)};
    if (!m_block)
        return exchange("SqlUpdate", packTables({packed}), reply) == ReplyOk;
    m_block->changes.append(packed);
    m_block->wantsReply |= reply != nullptr;
    return true;
}

void CVrkCliSes::BlockBeg()
{
    m_block = Block{};
}

bool CVrkCliSes::BlockEnd(bool commit, MDXCliParam** reply)
{
    // Taking the block out first closes it on every path, whether it is then sent, dropped or
    // fails.
    const auto block = std::exchange(m_block, std::nullopt);
    m_reply.reset();
    if (!block || !commit)
        return block.has_value();
    const bool wantsReply = block->wantsReply || reply;
    const auto code = exchange("SqlUpdate", packTables(block->changes), wantsReply);
    // If the server answers ReplyNotAllowed, this is true when a reply was wanted and false
    // otherwise.
    return wantsReply ? code.has_value() : code == ReplyOk;
}

MDArray* CVrkCliSes::SqlRequest(const char* sql)
{
    const auto reply = m_connection ? m_connection->request("SqlRequest", sql) : std::nullopt;
    if (!reply || reply->code != ReplyOk || MDXArrayUnPack(m_queryResult.arrayHandle, reply->payload, 1) != MD_OK)
        return nullptr;
    return m_queryResult.arrayHandle;
}

bool CVrkCliSes::PasswordValidation(const QByteArray& password, QString* reason) const
{
    reason->clear();
    if (password.size() < minPasswordBytes)
        *reason = QObject::tr("не менее %1 символов").arg(minPasswordBytes);
    else if (password.size() > maxPasswordBytes)
        *reason = QObject::tr("не более %1 символов").arg(maxPasswordBytes);
    return reason->isEmpty();
}

void CVrkCliSes::Close()
{
    m_connection.reset();
}

void CVrkCliSes::listen(ServerConnection::Listener listener)
{
    if (m_connection)
        m_connection->listen(std::move(listener));
}

std::optional<int> CVrkCliSes::exchange(const QByteArray& name, const QByteArray& data, bool keepReply)
{
    // Cleared before sending, so that WaitResult cannot hand over an earlier answer after a failed
    // request.
    m_reply.reset();
    const auto reply = m_connection ? m_connection->request(name, data) : std::nullopt;
    if (!reply)
        return std::nullopt;
    if (keepReply)
        m_reply = toRecord(*reply);
    return reply->code;
}
