/*
 * Lists the accounts or operations that can be ticked into one group. bind sets the arrays,
 * showGroup picks the group, and reload fills the rows with the records that offers lets through.
 * Changed ticks stay in m_ticks, from which collectChanges passes them to a permissions array and
 * ClearChanges drops them. The group's own bit, kept in m_bit, decides whether ticks can be set at
 * all.
 */
#include "MemberTabModel.h"

namespace {

// Namesakes differ by their logins.
QString accountName(const MDRData* account)
{
    const QString login = textOf(account, "login_");
    QString name = accountDisplayName(account, boolOf(account, "program"));
    // A program, or an account without a last name, already goes by its login, which is not
    // repeated.
    if (name == login)
        return login;
    name.reserve(name.size() + login.size() + 3);
    return name.append(" (").append(login).append(')');
}

} // namespace

// Every account of the passport is named for its sorting, so this spares the temporary texts.
QString accountDisplayName(const MDRData* account, bool program)
{
    QString name = program ? QString() : textOf(account, "lastName");
    if (name.isEmpty())
        return textOf(account, "login_");
    const QString firstName = textOf(account, "firstName");
    if (firstName.isEmpty())
        return name;
    const QString middleName = textOf(account, "midlName");
    // Room for a space and two initials with their dots: "Smith", "Ann" and "Lee" give "Smith
    // A.L.".
    name.reserve(name.size() + 5);
    name.append(' ').append(firstName.front()).append('.');
    return middleName.isEmpty() ? name : name.append(middleName.front()).append('.');
}

void MemberTabModel::bind(const CModelTable* members, const CMDArray* groups, const CMDArray* permissions)
{
    // Members and groups are kept as pointers, so the arrays must outlive their use here. The rows
    // stay as they are until the next reload.
    m_members = members;
    m_groups = groups;
    m_ticks.bind(groups, permissions);
}

void MemberTabModel::showGroup(const QString& key, bool forPrograms)
{
    // The key is replaced before group() looks it up, so the bit of the last call is compared with
    // that of the new group. The same key with another bit also needs a reload.
    const bool sameRows = std::exchange(m_groupKey, key) == key && m_bit == m_ticks.ownBit(group());
    m_bit = m_ticks.ownBit(group());
    // The exchange stands first so that the new value is stored even when the rows differ anyway.
    if (std::exchange(m_forPrograms, forPrograms) != forPrograms || !sameRows)
        reload();
}

void MemberTabModel::setUntickedHidden(bool hidden)
{
    m_untickedHidden = hidden;
    reload();
}

void MemberTabModel::tickMembersOf(const QString& groupKey)
{
    const MDRData* source = findByKey(*m_groups, groupKey);
    for (const MDRData* candidate : allRecords(m_members->array)) {
        // The whole table is searched, not just the rows on show, and ticks are only added:
        // members of the shown group stay in it.
        if (m_ticks.isStored(candidate, source))
            m_ticks.setTicked(candidate, group(), true);
    }
    reload();
}

void MemberTabModel::ClearChanges()
{
    if (m_ticks.isEmpty())
        return;
    m_ticks.clear();
    reload();
}

void MemberTabModel::collectChanges(CMDArray& permissions) const
{
    m_ticks.collect(permissions, m_members->name);
}

void MemberTabModel::updateMember(const QString& key)
{
    MDRData* changed = member(key);
    // A change can make a member fit the list or drop out of it. Without a shown group, member()
    // gives null and nothing happens.
    if (changed && offers(changed, group()))
        place(changed);
    else if (changed)
        remove(changed);
}

bool MemberTabModel::removeMember(const QString& key)
{
    remove(member(key));
    return m_ticks.forgetMember(key);
}

QStringList MemberTabModel::forgetTicksWithoutOwnBit()
{
    const QStringList groups = m_ticks.forgetWithoutOwnBit();
    if (!groups.isEmpty())
        reload();
    return groups;
}

int MemberTabModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : PassportColumnCount;
}

QVariant MemberTabModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == PassportNameColumn)
        return m_kind == Accounts ? tr("Учетная запись") : tr("Операция");
    return m_kind == Accounts ? tr("Входит в группу") : tr("Разрешена");
}

Qt::ItemFlags MemberTabModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = SortedRecordModel::flags(index);
    if (index.column() != PassportValueColumn)
        return flags;
    // A group without a bit of its own shows its ticks greyed: none can be set.
    return flags.setFlag(Qt::ItemIsUserCheckable, m_ticks.isKnown() && m_bit).setFlag(Qt::ItemIsEnabled, m_bit);
}

QVariant MemberTabModel::data(const QModelIndex& index, int role) const
{
    if (index.column() == PassportNameColumn && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return nameOf(recordAt(index));
    if (index.column() == PassportValueColumn && role == Qt::CheckStateRole)
        return m_ticks.checkState(recordAt(index), group());
    return {};
}

bool MemberTabModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !flags(index).testFlag(Qt::ItemIsUserCheckable))
        return false;
    // Anything but a full tick counts as cleared. The row is not removed here even if unticked
    // ones are hidden, so the click can be taken back.
    m_ticks.setTicked(recordAt(index), group(), value.toInt() == Qt::Checked);
    emit dataChanged(index, index);
    emit edited();
    return true;
}

QString MemberTabModel::nameOf(const MDRData* member) const
{
    return m_kind == Accounts ? accountName(member) : textOf(member, "nameLoc");
}

const MDRData* MemberTabModel::group() const
{
    return m_groupKey.isEmpty() ? nullptr : findByKey(*m_groups, m_groupKey);
}

MDRData* MemberTabModel::member(const QString& key) const
{
    return m_groupKey.isEmpty() ? nullptr : findByKey(m_members->array, key);
}

bool MemberTabModel::offers(const MDRData* member, const MDRData* group) const
{
    if (m_untickedHidden)
        return m_ticks.isTicked(member, group);
    // Accounts of the other kind stay listed while ticked or stored: a program in a group shown
    // for people can be unticked, and ticked again while the change is pending.
    return m_kind == Operations || boolOf(member, "program") == m_forPrograms || m_ticks.isTicked(member, group) ||
           m_ticks.isStored(member, group);
}

void MemberTabModel::reload()
{
    std::vector<MDRData*> offered;
    if (const MDRData* shown = group()) {
        const auto members = allRecords(m_members->array);
        std::copy_if(members.begin(), members.end(), std::back_inserter(offered),
                     [&](const MDRData* member) { return offers(member, shown); });
    }
    // Without a group the vector is still empty, and loading it clears the rows of the last one.
    load(std::move(offered));
}
