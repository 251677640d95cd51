/*
 * Builds the flagged records that stand for unsaved changes and works out which of their fields
 * need sending. The first edit of a stored record makes a full copy in the change set; later edits
 * write into that copy, while the stored record stays as it was. Readers get the copy through
 * pendingOrStored. Before a send, copyWritten compares the copies with the stored records, and the
 * marks on the fields decide what is written.
 */
#include "ChangeSets.h"

#include <algorithm>

namespace {

MDRData* withUnmarkedKey(MDRData* record)
{
    // The key's value stays, so the record can still be found by it; only its mark goes, so it
    // does not count as a field to write.
    MDRSetUser(FieldRef(KeyLinkField).in(record), record, 0);
    return record;
}

// A pending copy holds the whole record, but only the fields that the user changed are written: the others keep
// what the server holds, also when another workstation has changed them and its notification is still waiting.
void markChangedFieldsOnly(MDRData* change, const MDRData* stored)
{
    // Marks are cleared here and never set, so a record from addUpdate gains no fields. The key
    // matches the stored one anyway and is skipped, or a copy would lose its key mark.
    for (const MDRField& field : change->type->fields) {
        if (field.number != KeyLinkField && variantOf(change, field.number) == variantOf(stored, field.number))
            MDRSetUser(FieldRef(field.number).in(change), change, 0);
    }
}

bool hasWrittenField(const MDRData* change)
{
    // A full copy has its key marked too, so counting the key would make an unchanged copy look
    // like an edit.
    const auto& fields = change->type->fields;
    return std::any_of(fields.begin(), fields.end(), [change](const MDRField& field) {
        return field.number != KeyLinkField && isMarked(change, field.number);
    });
}

} // namespace

bool isContains(const CMDArray* array, const MDRData* record)
{
    return array && record && MDARecArr(record) == array->arrayHandle;
}

MDRData* copyRecord(CMDArray* source, MDRData* record, CMDArray* target, int flags)
{
    if (!target || !isContains(source, record))
        return nullptr;
    if (target->FldCount() == 0)
        target->CopyFrom(source, CopyStructure);
    MDRData* copy = MDARecNew(target->arrayHandle);
    MDRSetFlags(copy, flags);
    // Fields are matched by position, so source and target must list them in the same order.
    for (int field = 0; field < source->FldCount(); ++field)
        setFieldValue(copy, field, valueOf(record, field));
    return target->RecPost(copy);
}

const MDRData* pendingOrStored(const CMDArray& changes, const MDRData* stored)
{
    const MDRData* pending = stored && changes.RecCount() > 0 ? findByKey(changes, keyOf(stored)) : nullptr;
    // A delete record holds nothing but its key.
    return pending && MDRGetFlags(pending) != ChangeDelete ? pending : stored;
}

MDRData* pendingCopy(CMDArray& table, MDRData* stored, CMDArray& changes)
{
    // A pending deletion holds just a key and cannot take an edit, so it gives way to a full copy.
    // A pending insertion or update is returned as it is.
    MDRData* pending = findByKey(changes, keyOf(stored));
    if (pending && MDRGetFlags(pending) != ChangeDelete)
        return pending;
    dropPending(changes, keyOf(stored));
    return copyRecord(&table, stored, &changes, ChangeUpdate);
}

bool setPendingField(CMDArray& table, MDRData* stored, CMDArray& changes, FieldRef field, const QVariant& value)
{
    // Has to be found out before pendingCopy runs: once the copy exists, a refused first edit
    // looks the same as a refusal after earlier edits, which must be kept.
    const bool wasEdited = pendingOrStored(changes, stored) != stored;
    if (setField(pendingCopy(table, stored, changes), field, value))
        return true;
    if (!wasEdited)
        dropPending(changes, keyOf(stored));
    return false;
}

void dropPending(CMDArray& changes, const QString& key)
{
    if (MDRData* pending = findByKey(changes, key))
        changes.RecDel(pending);
}

MDRData* addChange(CMDArray& changes, const QString& key, ChangeFlag flag)
{
    // Goes first, so that the key keeps a single record: deleting a record after editing it leaves
    // just the deletion.
    dropPending(changes, key);
    MDRData* record = MDARecNew(changes.arrayHandle);
    MDRSetFlags(record, flag);
    setField(record, KeyLinkField, key);
    return changes.RecPost(record);
}

MDRData* addInsertion(CMDArray& changes, const QString& key, const QVariantMap& fields)
{
    MDRData* record = addChange(changes, key, ChangeInsert);
    for (auto field = fields.begin(); field != fields.end(); ++field)
        setField(record, field.key().toLatin1(), field.value());
    return record;
}

MDRData* addUpdate(CMDArray& changes, const QString& key)
{
    return withUnmarkedKey(addChange(changes, key, ChangeUpdate));
}

MDRData* addDeletion(CMDArray& changes, const QString& key)
{
    return withUnmarkedKey(addChange(changes, key, ChangeDelete));
}

void copyWritten(const CMDArray& records, const CMDArray& stored, CMDArray& written)
{
    // The marks are cleared on this copy, so the pending set keeps its own whatever becomes of the
    // send.
    written.CopyFrom(&records, CopyAll);
    for (MDRData* change : allRecords(written)) {
        const MDRData* original = MDRGetFlags(change) == ChangeUpdate ? findByKey(stored, keyOf(change)) : nullptr;
        if (original)
            markChangedFieldsOnly(change, original);
        // A name changed from A to B and back to A leaves no mark but the key's, so its record is
        // not sent.
        if (original && !hasWrittenField(change))
            written.RecDel(change);
    }
}
