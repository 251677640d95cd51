/*
 * Perform sends the tool's query and loads the answer into a fresh model, which it keeps only if
 * nothing failed; the one-table tools then pick their table from that model by name.
 */
#include "CVrkTools.h"

#include "CVrkCliMod.h"
#include "ServerReply.h"

CVrkToolObject::CVrkToolObject(CVrkCliMod* module, const char* request) : m_module(module), m_request(request)
{
    setObjectName(request);
}

bool CVrkToolObject::Perform(bool /*inBackground*/)
{
    const ServerReply reply(m_module->session(), m_request, query().pack());
    const QByteArray payload = reply.payload();
    auto model = std::make_unique<CLiteModel>();
    m_errorText.clear();
    // The order matters: LoadFromBuff is tried only on the payload of a reply that came and
    // succeeded.
    if (!reply.answered())
        m_errorText = tr("Операция на сервере не вернула результат.");
    else if (!reply.succeeded())
        m_errorText = tr("Сервер отклонил запрос. %1").arg(reply.explanation());
    else if (!model->LoadFromBuff(payload.constData(), payload.size()))
        m_errorText = tr("Нарушение структуры данных");
    m_state = m_errorText.isEmpty() ? Done : Failed;
    m_result = m_state == Done ? std::move(model) : nullptr;
    return m_state == Done;
}

CMDArray* CToolOneTable::result() const
{
    // The name is read again here, so it must not change after Perform.
    CModelTable* loaded = m_result ? m_result->GetTableByName(table.toStdString()) : nullptr;
    return loaded ? &loaded->array : nullptr;
}

bool CToolOneTable::takeResult(CMDArray& target)
{
    CMDArray* loaded = result();
    if (loaded)
        target.TakeFrom(*loaded);
    return loaded;
}
