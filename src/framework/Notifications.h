#pragma once

#include "MDPacking.h"
#include "Protocol.h"
#include "RecordFields.h"

/// A decoded notification. It points into the message, so it lives no longer than the MessageData call.
/// A message of another structure has code 0. One that cannot be trusted (no key, a key with a zero byte, table
/// information too short, a damaged record, or one whose key field holds another key or is marked as null) has no table
/// name, so that no handler finds its table. A key that is empty or holds a zero byte reads as null, whatever the code.
class TEventNciParse
{
public:
    explicit TEventNciParse(MDXCliParam* message);
    ~TEventNciParse() { MDRTypFree(&eventRecordType); }
    Q_DISABLE_COPY(TEventNciParse)

    QString key() const { return fromServerText(keyText); }
    /// Letter case is ignored.
    bool isFor(const char* table) const { return nciTableName.compare(table, Qt::CaseInsensitive) == 0; }

    MDXCliParam* eventMsg;
    int eventCode = 0;
    const char* keyText = nullptr;
    const char* tableText = nullptr;
    QString nciTableName;
    MDRType eventRecordType;
    MDRData eventRecord;

private:
    bool decodeRecord();
};

/// Writes the fields that the notification marks as set into a record of the same table, and marks them.
void copyNotifiedFields(const TEventNciParse& event, MDRData* target);

// The table's key 0 must be on "KeyLink", and its fields must stand in the server's order.

/// The table's record with the notified key, sought by the key's own bytes; null when there is none.
MDRData* findNotified(const TEventNciParse& event, const CMDArray& table);
/// The stored new record; null, with nothing changed, when the key is already there.
MDRData* insertNotified(const TEventNciParse& event, CMDArray* table);
/// Writes the notified fields into `stored`, a record of the table, and gives it back as stored.
MDRData* updateNotified(const TEventNciParse& event, CMDArray* table, MDRData* stored);

/// False, with nothing changed, when the key is already there.
bool insertToBaseTable(const TEventNciParse& event, CMDArray* table);
/// False when the key is not there.
bool updateBaseTable(const TEventNciParse& event, CMDArray* table);
