#pragma once

// A change set has the fields and keys of one server table, and one flagged record for each pending change.

#include "RecordFields.h"

bool isContains(const CMDArray* array, const MDRData* record);

/// Appends a copy of a record of `source` with the given flags and every field marked as set.
/// A target without fields first takes the source's. Null when the record is not the source's.
MDRData* copyRecord(CMDArray* source, MDRData* record, CMDArray* target, int flags);

/// What the user should see of a stored record: its pending copy when there is one.
const MDRData* pendingOrStored(const CMDArray& changes, const MDRData* stored);
/// The record's pending copy, made now if this is its first edit. Write to it with setField.
MDRData* pendingCopy(CMDArray& table, MDRData* stored, CMDArray& changes);
/// Writes one field of the record's pending copy. A value that the field cannot hold is not written, and leaves no
/// copy behind that was not there before: a refused edit must not count as pending.
bool setPendingField(CMDArray& table, MDRData* stored, CMDArray& changes, FieldRef field, const QVariant& value);
void dropPending(CMDArray& changes, const QString& key);
/// What to send of change records: a pending copy writes only the fields in which it differs from its record in
/// `stored`, and one that differs in none is left out. Other changes are copied as they are.
void copyWritten(const CMDArray& records, const CMDArray& stored, CMDArray& written);

// These store a change record in place of whatever was pending for its key. Fill it with setField.

/// The key is marked as set.
MDRData* addChange(CMDArray& changes, const QString& key, ChangeFlag flag);
MDRData* addInsertion(CMDArray& changes, const QString& key, const QVariantMap& fields = {});
/// The key is not marked, so only the fields set afterwards are written.
MDRData* addUpdate(CMDArray& changes, const QString& key);
MDRData* addDeletion(CMDArray& changes, const QString& key);
