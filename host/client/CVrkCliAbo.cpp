/*
 * Filters server notifications by code as they arrive, queues them, and turns each into a record
 * when the window takes it. The code is tested on arrival, so a later SubEvent leaves the queue as
 * it is. messageQueued follows the push, so hasMessages is already true in its slots.
 */
#include "CVrkCliAbo.h"

#include "RecordFields.h"
#include "ServerText.h"

CVrkCliAbo::CVrkCliAbo(std::unique_ptr<ServerConnection> connection) : m_session(std::move(connection))
{
    m_session.listen([this](const Notification& notification) { enqueue(notification); });
}

void CVrkCliAbo::SubEvent(const int* codes, int count)
{
    // The first call starts from an empty set, not from the reference-data codes, so a window that
    // still wants those must name them; later calls add to the set.
    m_subscribed = m_subscribed.value_or(QSet<int>()).unite(QSet<int>(codes, codes + count));
}

std::unique_ptr<MDXCliParam> CVrkCliAbo::takeMessage()
{
    if (m_queue.empty())
        return nullptr;
    // Built before the pop, which destroys the notification that front refers to.
    auto message = toMessage(m_queue.front());
    m_queue.pop_front();
    return message;
}

void CVrkCliAbo::enqueue(const Notification& notification)
{
    static const QSet<int> referenceData{EventInserted, EventUpdated, EventDeleted, EventRestructured};
    if (!m_subscribed.value_or(referenceData).contains(notification.code))
        return;
    m_queue.push_back(notification);
    emit messageQueued();
}

std::unique_ptr<MDXCliParam> toMessage(const Notification& notification)
{
    auto message =
        std::make_unique<MDXCliParam>(EventStructureId, std::vector{MDR_INT32, MDR_INT32, MDR_INT32, MDR_INT32,
                                                                    MDR_TEXT, MDR_TEXT, MDR_INT32, MDR_BYTES});
    const auto setBytes = [&](EventField field, const QByteArray& bytes) {
        // A null array leaves its field unset, while an empty one that is not null is still
        // stored.
        if (!bytes.isNull())
            setFieldValue(&message->record, field, MDRVar::ofBytes(viewOf(bytes)));
    };
    setFieldValue(&message->record, EventCodeField, MDRVar::ofInteger(notification.code));
    setBytes(EventKeyField, notification.key);
    setBytes(EventInfoField, notification.info);
    setBytes(EventRecordField, notification.record);
    return message;
}
