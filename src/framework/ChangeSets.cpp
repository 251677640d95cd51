#include "ChangeSets.h"

namespace {

MDRData* addChange(CMDArray& changes, const QString& key, ChangeFlag flag)
{
    dropPending(changes, key);
    MDRData* record = MDARecNew(changes.arrayHandle);
    MDRSetFlags(record, flag);
    setField(record, KeyLinkField, key);
    MDRSetUser(MDRFldByNum(changes.arrayHandle, KeyLinkField), record, flag == ChangeInsert);
    return changes.RecPost(record);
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
    MDRData* pending = findByKey(changes, keyOf(stored));
    if (pending && MDRGetFlags(pending) != ChangeDelete)
        return pending;
    dropPending(changes, keyOf(stored));
    return copyRecord(&table, stored, &changes, ChangeUpdate);
}

void dropPending(CMDArray& changes, const QString& key)
{
    if (MDRData* pending = findByKey(changes, key))
        changes.RecDel(pending);
}

MDRData* addInsertion(CMDArray& changes, const QString& key)
{
    return addChange(changes, key, ChangeInsert);
}

MDRData* addUpdate(CMDArray& changes, const QString& key)
{
    return addChange(changes, key, ChangeUpdate);
}

MDRData* addDeletion(CMDArray& changes, const QString& key)
{
    return addChange(changes, key, ChangeDelete);
}
