/*
 * Turns a server notification into a change of a local table. TEventNciParse reads code, key and
 * table information from the message and sets the table name only when its checks pass. The
 * functions after it find, insert or update the record with that key, and they do nothing for an
 * event without a table name. An event must therefore be decoded completely before any table is
 * touched.
 */
#include "Notifications.h"

#include <cstring>

namespace {

constexpr int tableNameOffset = 4;

bool isReferenceData(int code)
{
    return code == EventInserted || code == EventUpdated || code == EventDeleted || code == EventRestructured;
}

QString tableNameIn(const char* info)
{
    // The name runs from the fifth character to the first comma: in "1234NAMES,x" the comma is at
    // 9, which gives the 5 bytes of "NAMES". A comma at 4 or earlier gives no name.
    const char* comma = info ? std::strchr(info, ',') : nullptr;
    if (!comma || comma - info <= tableNameOffset)
        return {};
    return QString::fromUtf8(info + tableNameOffset, static_cast<int>(comma - info) - tableNameOffset);
}

} // namespace

TEventNciParse::TEventNciParse(MDXCliParam* message) : eventMsg(message)
{
    // Both are initialised before the early return, because the destructor frees the type in every
    // case.
    MDRTypInit(&eventRecordType);
    MDRRecInit(&eventRecord);
    if (!message || message->type.id != EventStructureId)
        return;
    MDRGetAsInt32(MDRFldByNum(&message->type, EventCodeField), &message->record, &eventCode);
    int keyLength = 0;
    MDRGetTextRef(MDRFldByNum(&message->type, EventKeyField), &message->record, &keyLength, &keyText);
    MDRGetTextPtr(MDRFldByNum(&message->type, EventInfoField), &message->record, &tableText);
    // A key is read up to its first zero byte, so one that holds a zero would name another record: it names none.
    const bool wholeKey = keyLength > 0 && qstrlen(keyText) == uint(keyLength);
    if (!wholeKey)
        keyText = nullptr;
    // A deletion needs only the key, so its record is not decoded.
    if (isReferenceData(eventCode) && wholeKey && (eventCode == EventDeleted || decodeRecord()))
        nciTableName = tableNameIn(tableText);
}

bool TEventNciParse::decodeRecord()
{
    // An event without a record block is accepted, and the key alone then identifies the row.
    const std::string_view block = valueOf(&eventMsg->record, EventRecordField).toBytes();
    if (block.empty())
        return true;
    MDRRecSet(&eventRecord, block);
    if (MDRTypGen(&eventRecordType, "NCI", &eventRecord) != MD_OK)
        return false;
    // A notification never changes a record's key: one that writes a key, a null included, must write this one.
    if (!isNull(&eventRecord, KeyLinkField))
        return bytesOf(&eventRecord, KeyLinkField) == keyText;
    return !isMarked(&eventRecord, KeyLinkField);
}

void copyNotifiedFields(const TEventNciParse& event, MDRData* target)
{
    // Fields are matched by number alone. Those not marked keep the value that the target already
    // has.
    for (const MDRField& field : event.eventRecordType.fields) {
        if (isMarked(&event.eventRecord, field.number))
            setFieldValue(target, field.number, valueOf(&event.eventRecord, field.number));
    }
}

MDRData* findNotified(const TEventNciParse& event, const CMDArray& table)
{
    const int keyFields = MDAKeyFldCount(table.arrayHandle, ByKeyLink);
    if (event.nciTableName.isEmpty() || keyFields < 1 || table.RecCount() == 0)
        return nullptr;
    // The seek takes one value for each field of the key; only the first, the key link, is filled
    // in.
    std::vector<MDRVar> values(keyFields);
    values.front() = MDRVar::ofBytes(event.keyText);
    return MDARecSeekV(table.arrayHandle, ByKeyLink, values.data(), nullptr);
}

MDRData* insertNotified(const TEventNciParse& event, CMDArray* table)
{
    if (event.nciTableName.isEmpty() || table->FldCount() == 0 || findNotified(event, *table))
        return nullptr;
    MDRData* record = MDARecNew(table->arrayHandle);
    MDRSetFlags(record, ChangeInsert);
    copyNotifiedFields(event, record);
    // Set separately, since a notification may leave its key field unmarked and the copy would
    // then skip it.
    table->SetValF(record, KeyLinkField, MDRVar::ofBytes(event.keyText));
    return table->RecPost(record);
}

MDRData* updateNotified(const TEventNciParse& event, CMDArray* table, MDRData* stored)
{
    MDRData* record = MDARecEdit(stored);
    copyNotifiedFields(event, record);
    return table->RecPost(record);
}

bool insertToBaseTable(const TEventNciParse& event, CMDArray* table)
{
    return insertNotified(event, table);
}

bool updateBaseTable(const TEventNciParse& event, CMDArray* table)
{
    // Without a stored record nothing is edited or posted.
    MDRData* stored = findNotified(event, *table);
    return stored && updateNotified(event, table, stored);
}
