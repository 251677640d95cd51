/*
 * Maps the numbers of groups to bits of a 32-bit mask and keeps unsaved memberships as a layer
 * over the stored masks. A tick is looked up among the pending ones first and then in the member's
 * mask. collect() merges the pending ticks into the masks as they are at that moment and leaves
 * both the stored records and the ticks alone. Groups and permissions are read through the
 * pointers given to bind(), which have to outlive their use here.
 */
#include "PermissionTicks.h"

// Another tool may store any number. One beyond the mask would share the bit of another group, and give its members
// and rights to that group.
quint32 groupBit(const MDRData* group)
{
    const MDRVar number = valueOf(group, "number_");
    const bool inRange = number.hasValue() && number.toInteger() >= 0 && number.toInteger() < MaskBits;
    // Number 5 gives 0x20. The one is unsigned so that number 31 can reach the top bit,
    // 0x80000000.
    return inRange ? quint32(1) << number.toInteger() : 0;
}

std::vector<const MDRData*> bitSharers(const MDRData* group, const CMDArray& groups)
{
    std::vector<const MDRData*> sharers;
    for (const MDRData* other : allRecords(groups)) {
        // The first test matters: without it all groups that have no bit would count as sharers of
        // the bit 0.
        if (groupBit(group) && groupBit(other) == groupBit(group) && keyOf(other) != keyOf(group))
            sharers.push_back(other);
    }
    return sharers;
}

QString noBitReason(const MDRData* group, const CMDArray& groups)
{
    if (!group || isNull(group, "number_"))
        return {};
    const QString number = variantOf(group, "number_").toString();
    if (!groupBit(group)) {
        return QObject::tr("Номер группы %1 вне диапазона 0–%2: у группы нет своего бита прав, ее состав и операции "
                           "не задаются.")
            .arg(number)
            .arg(MaskBits - 1);
    }
    QStringList names;
    for (const MDRData* other : bitSharers(group, groups))
        names.append('"' + textOf(other, "nameLoc") + '"');
    if (names.isEmpty())
        return {};
    // The three texts go in with one call, so a "%1" within a group's name is not taken for a
    // placeholder.
    return QObject::tr("Номер группы %1 есть и у %2 %3: бит прав у них общий, поэтому их состав и операции здесь не "
                       "задаются.")
        .arg(number, names.size() == 1 ? QObject::tr("группы") : QObject::tr("групп"), names.join(", "));
}

quint32 maskOf(const MDRData* permission)
{
    return static_cast<quint32>(intOf(permission, "mask"));
}

void setMask(MDRData* permission, quint32 mask)
{
    // The field holds a signed number, so a mask with the top bit is stored as a negative one:
    // 0x80000000 becomes -2147483648. maskOf() casts it back without loss.
    setField(permission, "mask", static_cast<qint32>(mask));
}

bool isForPrograms(const QVariant& category, bool program)
{
    // A set category outweighs the flag: 2 means programs and 1 means users, whatever `program`
    // says. With 0 or any other number the flag decides.
    return category.toInt() == CategoryPrograms || (category.toInt() != CategoryUsers && program);
}

MDRData* appendUnmarked(CMDArray& target, const MDRData* record)
{
    MDRData* copy = MDARecNew(target.arrayHandle);
    // Fields are matched by position, so the target needs the structure of the record's own array.
    // SetVal() leaves them unmarked, unlike setField().
    for (int field = 0; field < target.FldCount(); ++field)
        target.SetVal(copy, field, valueOf(record, field));
    return target.RecPost(copy);
}

void PermissionTicks::bind(const CMDArray* groups, const CMDArray* permissions)
{
    m_groups = groups;
    m_permissions = permissions;
}

quint32 PermissionTicks::ownBit(const MDRData* group) const
{
    // Null is allowed for the group: it has no sharers and its bit is 0.
    return m_groups && bitSharers(group, *m_groups).empty() ? groupBit(group) : 0;
}

bool PermissionTicks::isStored(const MDRData* member, const MDRData* group) const
{
    // Uses groupBit() rather than ownBit(), so that a shared bit still shows what is stored. A
    // member without a "Permissions" record has the mask 0 and belongs to no group.
    return isKnown() && maskOf(findByKey(*m_permissions, keyOf(member))) & groupBit(group);
}

bool PermissionTicks::isTicked(const MDRData* member, const MDRData* group) const
{
    const auto pending = m_pending.find({keyOf(member), keyOf(group)});
    return pending == m_pending.end() ? isStored(member, group) : *pending;
}

void PermissionTicks::setTicked(const MDRData* member, const MDRData* group, bool ticked)
{
    // Only a difference from the stored mask is pending. Ticking a box and clearing it again
    // leaves nothing to save.
    if (ticked == isStored(member, group))
        m_pending.remove({keyOf(member), keyOf(group)});
    else
        m_pending.insert({keyOf(member), keyOf(group)}, ticked);
}

QVariant PermissionTicks::checkState(const MDRData* member, const MDRData* group) const
{
    if (!isKnown() || !group || isNull(group, "number_"))
        return {};
    return (ownBit(group) ? isTicked(member, group) : isStored(member, group)) ? Qt::Checked : Qt::Unchecked;
}

bool PermissionTicks::forget(const QString& key, QString QPair<QString, QString>::*side)
{
    const int before = m_pending.size();
    // `side` selects the half of the key to compare, so a member and a group with equal keys are
    // not confused.
    for (auto tick = m_pending.begin(); tick != m_pending.end();)
        tick = tick.key().*side == key ? m_pending.erase(tick) : std::next(tick);
    return m_pending.size() < before;
}

QStringList PermissionTicks::forgetWithoutOwnBit()
{
    QStringList groups;
    for (auto tick = m_pending.cbegin(); tick != m_pending.cend(); ++tick) {
        const QString& key = tick.key().second;
        const MDRData* group = findByKey(*m_groups, key);
        if (group && !ownBit(group) && !groups.contains(key))
            groups.append(key);
    }
    // The keys are gathered first, because forgetGroup() erases from the hash that the loop above
    // walks through.
    for (const QString& key : groups)
        forgetGroup(key);
    return groups;
}

void PermissionTicks::collect(CMDArray& changes, const std::string& memberTable) const
{
    for (auto tick = m_pending.begin(); tick != m_pending.end(); ++tick) {
        const auto& [memberKey, groupKey] = tick.key();
        const quint32 bit = ownBit(findByKey(*m_groups, groupKey));
        // Skips a group that is gone or has lost its own bit since the tick was made.
        if (!bit)
            continue;
        MDRData* change = changeOf(changes, memberKey, memberTable);
        // Only the group's bit changes: granting 0x2 turns the mask 0x5 into 0x7, and revoking 0x4
        // turns it into 0x1. For a second tick of the same member changeOf() returns the same
        // record, so the changes add up.
        setMask(change, tick.value() ? maskOf(change) | bit : maskOf(change) & ~bit);
    }
}

// Takes the member's record from `changes` if an earlier tick put it there, else copies the stored
// one, else starts a new one. Looking in `changes` first is what keeps one record per member and
// the bits already merged.
MDRData* PermissionTicks::changeOf(CMDArray& changes, const QString& memberKey, const std::string& memberTable) const
{
    if (changes.FldCount() == 0)
        changes.CopyFrom(m_permissions, CopyStructure);
    if (MDRData* collected = findByKey(changes, memberKey))
        return collected;
    if (const MDRData* stored = findByKey(*m_permissions, memberKey))
        return appendUnmarked(changes, stored);
    // A new record has to say whose it is, so its link and table are marked as set, which the
    // fields of a copied one are not.
    MDRData* first = MDARecNew(changes.arrayHandle);
    setField(first, KeyLinkField, memberKey);
    setField(first, "TablesKey", QByteArray::fromStdString("$Tbl_" + memberTable));
    return changes.RecPost(first);
}
