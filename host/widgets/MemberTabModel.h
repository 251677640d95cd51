#pragma once

#include "CLiteModel.h"
#include "PermissionTicks.h"
#include "SortedRecordModel.h"

/// The columns of every tab of a VrkPassport.
enum PassportColumn : int { PassportNameColumn, PassportValueColumn, PassportColumnCount };

/// A user's surname with initials, or else the login.
QString accountDisplayName(const MDRData* account, bool program);

/// A tab of a group's passport: the accounts or the operations, with a tick for each that belongs to the group.
class MemberTabModel : public SortedRecordModel
{
    Q_OBJECT

public:
    enum Kind { Accounts, Operations };

    explicit MemberTabModel(Kind kind) : m_kind(kind) {}

    void bind(const CModelTable* members, const CMDArray* groups, const CMDArray* permissions);
    /// Offers the users or the programs, and any account that is in the group already. An empty key shows nothing.
    /// The rows are rebuilt only when something differs from the last call.
    void showGroup(const QString& key, bool forPrograms = false);
    void setUntickedHidden(bool hidden);
    /// Ticks everything that belongs to another group.
    void tickMembersOf(const QString& groupKey);

    const PermissionTicks& ticks() const { return m_ticks; }
    void ClearChanges();
    void collectChanges(CMDArray& permissions) const;

    /// For a member that is new or changed, or whose mask changed.
    void updateMember(const QString& key);
    /// True when a pending tick went with it.
    bool removeMember(const QString& key);
    QStringList forgetTicksWithoutOwnBit();

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void edited();

private:
    QVariant sortValue(const MDRData* record, int) const override { return nameOf(record); }
    QString nameOf(const MDRData* member) const;
    const MDRData* group() const;
    MDRData* member(const QString& key) const;
    bool offers(const MDRData* member, const MDRData* group) const;
    void reload();

    const Kind m_kind;
    const CModelTable* m_members = nullptr;
    const CMDArray* m_groups = nullptr;
    PermissionTicks m_ticks;
    QString m_groupKey;
    quint32 m_bit = 0;
    bool m_forPrograms = false;
    bool m_untickedHidden = false;
};
