/*
 * Keeps group numbers, names and categories consistent with the permission masks, in which a group
 * is one bit. Numbers are chosen by joining the bits of the groups and of the masks and looking
 * for a gap. When a group's bit is withdrawn, UpdateMasks collects the altered masks as change
 * records, and CheckAndDelRecPermission then decides for each whether it is an insertion, an
 * update or a deletion. The functions keep no state: they work on the arrays they are given.
 */
#include "GroupRules.h"

#include "ChangeSets.h"

namespace {

constexpr int maxGroups = 31;

// Joins the bits of all records: groups 1 and 3 give binary 1010.
quint32 usedBits(const CMDArray& table, quint32 (*bitsOf)(const MDRData*))
{
    quint32 used = 0;
    for (const MDRData* record : allRecords(table))
        used |= bitsOf(record);
    return used;
}

// Bits below `from` are not looked at. With binary 1011 used and `from` 1, bit 1 is taken and the
// result is 2.
std::optional<int> firstFreeBit(quint32 used, int from)
{
    for (int number = from; number < MaskBits; ++number) {
        if (!(used >> number & 1))
            return number;
    }
    return std::nullopt;
}

void setIfDifferent(MDRData* record, const char* field, const QVariant& value)
{
    // Null is tested on its own, so that a field without a value is written even if it would read
    // as equal, such as an unset flag against false.
    if (isNull(record, field) || variantOf(record, field) != value)
        setField(record, field, value);
}

} // namespace

bool isGroupLimitReached(const CMDArray& groups)
{
    const auto all = allRecords(groups);
    // Groups without a name or without a bit do not count towards the limit.
    const auto isUsable = [](const MDRData* group) { return !isNull(group, "nameLoc") && groupBit(group); };
    return std::count_if(all.begin(), all.end(), isUsable) >= maxGroups;
}

int GetMostNumGroup(const CMDArray& groups)
{
    int most = 0;
    for (const MDRData* group : allRecords(groups)) {
        // A number without a bit is skipped, or it would push the search for the next number past
        // the end of the mask.
        if (groupBit(group))
            most = std::max(most, intOf(group, "number_"));
    }
    return most;
}

std::optional<int> freeGroupNumber(const CMDArray& groups, const CMDArray* permissions)
{
    // Bits left in masks count as used, because a new group with such a number would inherit those
    // permissions. With groups 1, 2 and 5 and a mask that still holds bit 6, the search starts at
    // 6 and gives 7.
    const quint32 used = usedBits(groups, groupBit) | (permissions ? usedBits(*permissions, maskOf) : 0);
    const auto next = firstFreeBit(used, GetMostNumGroup(groups) + 1);
    return next || !permissions ? next : firstFreeBit(used, 0);
}

bool IsObjectsInGroup(const MDRData* group, const CMDArray& permissions)
{
    // A group without a bit yields 0, hence false.
    return usedBits(permissions, maskOf) & groupBit(group);
}

void UpdateMasks(const MDRData* group, const CMDArray& groups, const CMDArray& permissions, CMDArray& changes)
{
    // Clearing a shared bit would take the permissions from the other group too.
    if (!bitSharers(group, groups).empty())
        return;
    const quint32 bit = groupBit(group);
    // Pending changes go first, because they hold newer masks than `permissions`. The second loop
    // skips their keys so as not to overwrite them. For bit value 4, a mask of 13 becomes 9 and a
    // mask of 4 becomes 0, which CheckAndDelRecPermission flags for deletion.
    for (MDRData* change : allRecords(changes)) {
        if (maskOf(change) & bit)
            setMask(change, maskOf(change) & ~bit);
    }
    for (const MDRData* permission : allRecords(permissions)) {
        if (maskOf(permission) & bit && !findByKey(changes, keyOf(permission)))
            setMask(addUpdate(changes, keyOf(permission)), maskOf(permission) & ~bit);
    }
}

bool CheckNameField(const MDRData* group, const CMDArray& groups)
{
    const auto namesakes = recordsWith(groups, GroupsByName, {bytesOf(group, "nameLoc")});
    // The group may find itself under its name, so records are compared by key. A name that nobody
    // has passes as well.
    const auto isItself = [&](const MDRData* other) { return keyOf(other) == keyOf(group); };
    return std::all_of(namesakes.begin(), namesakes.end(), isItself);
}

bool CheckAndSetCategory(MDRData* group)
{
    if (isNull(group, "category"))
        return false;
    // An unset category becomes that of users, and "program" follows from it below. A category
    // that is neither users nor programs leaves "program" alone.
    if (intOf(group, "category") == CategoryUnset)
        setField(group, "category", CategoryUsers);
    if (const int category = intOf(group, "category"); category == CategoryUsers || category == CategoryPrograms)
        setIfDifferent(group, "program", category == CategoryPrograms);
    return true;
}

void correctCategory(MDRData* viewRecord)
{
    if (textOf(viewRecord, "_category") == "<0>" && !boolOf(viewRecord, "program"))
        setField(viewRecord, "_category", usersCategoryText);
}

void CheckAndDelRecPermission(CMDArray& changes, const CMDArray& permissions)
{
    // A record that is not stored yet and has an empty mask is dropped, since the server has
    // nothing to delete for it.
    for (MDRData* change : allRecords(changes)) {
        if (findByKey(permissions, keyOf(change)))
            MDRSetFlags(change, maskOf(change) ? ChangeUpdate : ChangeDelete);
        else if (maskOf(change))
            flagAsInsertion(change);
        else
            changes.RecDel(change);
    }
}

void flagAsInsertion(MDRData* record)
{
    MDRSetFlags(record, ChangeInsert);
    for (const MDRField& field : record->type->fields)
        MDRSetUser(&field, record, 1);
}
