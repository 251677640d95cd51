#include "ServerReply.h"

#include "RecordFields.h"

ServerReply::ServerReply(CVrkCliSes* session, const char* name, const QByteArray& data) : m_session(session)
{
    if (session->PacketExec(name, reinterpret_cast<const unsigned char*>(data.constData()), data.size(), slot()))
        wait();
}

ServerReply::~ServerReply()
{
    if (m_reply)
        m_session->PrmFree(m_reply);
}

bool ServerReply::wait(int ms)
{
    return m_session->WaitResult(slot(), ms) && answered();
}

int ServerReply::code() const
{
    return intOf(record(), ReplyCodeField);
}

QByteArray ServerReply::payload() const
{
    const std::string_view bytes = valueOf(record(), ReplyPayloadField).toBytes();
    return QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()));
}

QString ServerReply::explanation() const
{
    return QString::fromUtf8(payload());
}
