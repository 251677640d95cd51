#pragma once

// An account or an operation belongs to a group when the mask of its "Permissions" record has the group's bit.

#include "RecordFields.h"

#include <QHash>

constexpr int MaskBits = 32;

enum GroupCategory : int { CategoryUnset = 0, CategoryUsers = 1, CategoryPrograms = 2 };

/// 0 for no group, for one without a number, and for one whose number has no bit in a mask.
quint32 groupBit(const MDRData* group);
/// The other groups whose number has the same bit.
std::vector<const MDRData*> bitSharers(const MDRData* group, const CMDArray& groups);
/// Why a group that has a number has no bit of its own: the bit is beyond the mask, or other groups have it too.
/// Empty when it has one.
QString noBitReason(const MDRData* group, const CMDArray& groups);
/// 0 for no record.
quint32 maskOf(const MDRData* permission);
/// Writes the mask and marks it as set.
void setMask(MDRData* permission, quint32 mask);
bool isForPrograms(const QVariant& category, bool program);

/// Appends a copy of a record with the same fields, none of them marked.
MDRData* appendUnmarked(CMDArray& target, const MDRData* record);

/// Memberships that the user granted or revoked and has not saved. They lie over the stored masks, so whatever another
/// workstation changes in the same mask meanwhile is kept.
class PermissionTicks
{
public:
    /// Without `permissions` the masks are unknown, and nothing can be ticked.
    void bind(const CMDArray* groups, const CMDArray* permissions);
    bool isKnown() const { return m_permissions; }

    /// The group's bit, or 0 when it has none of its own. A bit that another group has too would grant or revoke
    /// that group's rights as well, so such ticks show what is stored and cannot be set.
    quint32 ownBit(const MDRData* group) const;
    bool isStored(const MDRData* member, const MDRData* group) const;
    bool isTicked(const MDRData* member, const MDRData* group) const;
    void setTicked(const MDRData* member, const MDRData* group, bool ticked);
    /// For the check-state role: invalid while the masks are unknown or the group has no number, and what is stored
    /// for a group without a bit of its own.
    QVariant checkState(const MDRData* member, const MDRData* group) const;

    bool isEmpty() const { return m_pending.isEmpty(); }
    void clear() { m_pending.clear(); }
    /// Drops the ticks of a deleted member, or of a deleted group; true when there were any. A member and a group may
    /// have one key.
    bool forgetMember(const QString& key) { return forget(key, &QPair<QString, QString>::first); }
    bool forgetGroup(const QString& key) { return forget(key, &QPair<QString, QString>::second); }
    /// Drops the ticks of groups that have no bit of their own, since another workstation changed a number; gives
    /// their keys.
    QStringList forgetWithoutOwnBit();

    /// Puts the members' whole "Permissions" records into `changes`, with the new masks marked.
    void collect(CMDArray& changes, const std::string& memberTable) const;

private:
    bool forget(const QString& key, QString QPair<QString, QString>::*side);
    MDRData* changeOf(CMDArray& changes, const QString& memberKey, const std::string& memberTable) const;

    const CMDArray* m_groups = nullptr;
    const CMDArray* m_permissions = nullptr;
    QHash<QPair<QString, QString>, bool> m_pending; // by the keys of the member and the group
};
