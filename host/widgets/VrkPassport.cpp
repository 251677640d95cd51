#include "VrkPassport.h"

#include "OpenEditor.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTreeView>

VrkPassport::VrkPassport()
{
    connect(&m_properties, &PropTreeModel1::edited, this, &VrkPassport::onPropertyEdited);
    connect(&m_users, &MemberTabModel::edited, this, &VrkPassport::VrkPasspChanged);
    connect(&m_operations, &MemberTabModel::edited, this, &VrkPassport::VrkPasspChanged);
    connect(&m_delegate, &FieldDelegate::typingChanged, this, &VrkPassport::VrkPasspChanged);
}

void VrkPassport::BindModelsTabWidg(QTabWidget* tabs)
{
    m_propertiesView = tabs->findChild<QTreeView*>("tV_Prop");
    m_propertiesView->setEditTriggers(m_propertiesView->editTriggers() | QTreeView::AnyKeyPressed);
    connect(m_propertiesView, &QTreeView::clicked, this, &VrkPassport::editValue);
    bindView(m_propertiesView, &m_properties);
    bindView(tabs->findChild<QTreeView*>("tV_Users"), &m_users);
    bindView(tabs->findChild<QTreeView*>("tV_Operations"), &m_operations);
}

void VrkPassport::PrepareListsForUsersAndGroups(const Tables& tables)
{
    m_tables = tables;
    m_fields.setDescriptions(tables.fields);
    m_properties.bind(&tables.groups->array, tables.permissions);
    m_users.bind(tables.users, &tables.groups->array, tables.permissions);
    m_operations.bind(tables.operations, &tables.groups->array, tables.permissions);
}

bool VrkPassport::SetObjectGroup(const QString& key, const CModelTable* table, const PassportRules& rules,
                                 PropTreeModel1::Groups groups)
{
    ClearAll();
    if (!table || !findByKey(table->array, key))
        return false;
    m_properties.showRecord(table, key, m_fields.of(*table, rules), groups);
    SetObjectPermissions();
    return true;
}

void VrkPassport::ClearAll()
{
    m_properties.showRecord(nullptr, {}, {}, PropTreeModel1::NoGroups);
    for (MemberTabModel* tab : {&m_users, &m_operations}) {
        tab->showGroup({});
        tab->ClearChanges();
    }
}

bool VrkPassport::hasChanges() const
{
    return !edits().isEmpty() || !m_properties.ticks().isEmpty() || !m_users.ticks().isEmpty() ||
           !m_operations.ticks().isEmpty();
}

bool VrkPassport::isTyping() const
{
    return FieldDelegate::isTyping(m_propertiesView);
}

bool VrkPassport::GetShownRecord(CModelTable& out) const
{
    if (!m_properties.record())
        return false;
    out.name = m_properties.table()->name;
    out.array.CopyFrom(&m_properties.table()->array, CopyStructure);
    MDRData* record = appendUnmarked(out.array, m_properties.record());
    bool complete = true;
    for (auto edit = edits().begin(); edit != edits().end(); ++edit)
        complete &= setField(record, edit.key(), edit.value());
    return complete;
}

std::unique_ptr<VrkPassport::Changes> VrkPassport::GetNewValuesFull(bool isNew)
{
    auto changes = std::make_unique<Changes>();
    if ((isNew || !edits().isEmpty()) && !GetShownRecord(changes->object)) {
        emit VrkPasspMessage(unstorableTextMessage());
        return nullptr;
    }
    m_properties.ticks().collect(changes->permissions, m_tables.users->name);
    m_users.collectChanges(changes->permissions);
    m_operations.collectChanges(changes->permissions);
    return changes;
}

void VrkPassport::UpdateTable(const QString& table, const QString& key)
{
    if (isTable(table, m_tables.groups))
        forgetTicksWithoutOwnBit();
    if (key == this->key() || isTable(table, m_tables.groups)) {
        m_properties.refresh();
        SetObjectPermissions();
    }
    // Each tab shows the records of its own table, while a changed mask may concern either.
    if (!isTable(table, m_tables.operations))
        m_users.updateMember(key);
    if (!isTable(table, m_tables.users))
        m_operations.updateMember(key);
}

bool VrkPassport::DelRecTable(const QString& table, const QString& key)
{
    bool dropped = false;
    if (isTable(table, m_tables.groups))
        dropped = m_properties.removeGroup(key);
    if (isTable(table, m_tables.users))
        dropped = m_users.removeMember(key);
    if (isTable(table, m_tables.operations))
        dropped = m_operations.removeMember(key);
    return dropped;
}

void VrkPassport::bindView(QTreeView* view, QAbstractItemModel* model)
{
    m_delegate.attachTo(view, model);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The keyboard acts on the current cell, and only the value can be changed.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [view](const QModelIndex& cell) {
        if (cell.column() == PassportNameColumn)
            view->selectionModel()->setCurrentIndex(cell.siblingAtColumn(PassportValueColumn), {});
    });
}

void VrkPassport::editValue(const QModelIndex& cell)
{
    if (!cell.flags().testFlag(Qt::ItemIsEditable) || openEditor(m_propertiesView))
        return;
    m_propertiesView->edit(cell);
    if (auto* list = qobject_cast<QComboBox*>(openEditor(m_propertiesView)))
        list->showPopup();
}

void VrkPassport::onPropertyEdited(const QByteArray& field)
{
    if (field == "category") {
        emit VrkPasspCategChanged();
        SetObjectPermissions();
    }
    emit VrkPasspChanged();
}

bool VrkPassport::showsGroup() const
{
    return m_properties.table() && m_properties.table()->name == m_tables.groups->name;
}

bool VrkPassport::isTable(const QString& name, const CModelTable* table)
{
    return table && name.compare(QString::fromStdString(table->name), Qt::CaseInsensitive) == 0;
}

// A group whose number another workstation gives to another group too, puts beyond the mask or clears has no bit of its
// own any more. Save leaves its ticks out, so they go at once, and the user is told why.
void VrkPassport::forgetTicksWithoutOwnBit()
{
    QStringList groups = m_properties.forgetTicksWithoutOwnBit();
    for (MemberTabModel* tab : {&m_users, &m_operations})
        groups += tab->forgetTicksWithoutOwnBit();
    groups.removeDuplicates();
    QStringList told;
    for (const QString& key : groups) {
        const MDRData* group = findByKey(m_tables.groups->array, key);
        const QString reason = noBitReason(group, m_tables.groups->array);
        told.append(tr("Несохраненные отметки группы \"%1\" отменены. %2")
                        .arg(textOf(group, "nameLoc"), reason.isEmpty() ? tr("У группы нет номера.") : reason));
    }
    if (told.isEmpty())
        return;
    emit VrkPasspChanged();
    emit VrkPasspMessage(told.join('\n'));
}

void VrkPassport::SetObjectPermissions()
{
    if (!showsGroup())
        return;
    m_users.showGroup(key(), isForPrograms(m_properties.value("category"), m_properties.value("program").toBool()));
    m_operations.showGroup(key());
}
