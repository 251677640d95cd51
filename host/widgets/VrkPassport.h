#pragma once

#include "PropTreeModel1.h"

class QTabWidget;
class QTreeView;

/// The property sheet of one group or account. It holds everything that is pending for that object, and writes to none
/// of the tables that it reads.
class VrkPassport : public QObject
{
    Q_OBJECT

public:
    /// They must outlive the sheet.
    struct Tables
    {
        const CMDArray* fields;
        const CModelTable* groups;
        const CModelTable* users;
        const CModelTable* operations;
        const CMDArray* permissions; // null when it could not be loaded
    };

    /// Whole records, with the changed fields marked. An array without changes is empty.
    struct Changes
    {
        CModelTable object;
        CMDArray permissions;
    };

    VrkPassport();

    /// Takes over the views "tV_Prop", "tV_Users" and "tV_Operations".
    void BindModelsTabWidg(QTabWidget* tabs);
    void PrepareListsForUsersAndGroups(const Tables& tables);
    DescribedFields& fields() { return m_fields; }
    MemberTabModel& usersModel() { return m_users; }
    MemberTabModel& operationsModel() { return m_operations; }

    /// Shows a record of `table`, which must stay until the sheet is cleared; false when there is none.
    bool SetObjectGroup(const QString& key, const CModelTable* table, const PassportRules& rules,
                        PropTreeModel1::Groups groups);
    void ClearAll();
    /// Empty when nothing is shown.
    QString key() const { return m_properties.key(); }

    void SetChangedValue(const QByteArray& field, const QVariant& value) { m_properties.setValue(field, value); }
    void SetIP(const QString& addresses) { SetChangedValue("userAddr", addresses); }
    void SetIP_TU(const QString& addresses) { SetChangedValue("userTUAddr", addresses); }

    const FieldEdits& edits() const { return m_properties.edits(); }
    bool hasChanges() const;
    bool isTyping() const;
    /// Fills an empty table with the shown record as the user sees it. False when the record cannot hold an edit.
    bool GetShownRecord(CModelTable& out) const;
    /// Null, after VrkPasspMessage, when the record cannot hold an edit. A new record counts as changed.
    std::unique_ptr<Changes> GetNewValuesFull(bool isNew);

    /// For a record of any of the tables that is new or changed, and for a deleted group or "Permissions" record.
    void UpdateTable(const QString& table, const QString& key);
    /// To be called while the record still exists; records of other tables with the same key stay. True when a
    /// pending tick went with it.
    bool DelRecTable(const QString& table, const QString& key);

signals:
    /// What is pending may have changed.
    void VrkPasspChanged();
    void VrkPasspCategChanged();
    void VrkPasspMessage(const QString& text);

private:
    void bindView(QTreeView* view, QAbstractItemModel* model);
    void editValue(const QModelIndex& cell);
    void onPropertyEdited(const QByteArray& field);
    bool showsGroup() const;
    static bool isTable(const QString& name, const CModelTable* table);
    void forgetTicksWithoutOwnBit();
    void SetObjectPermissions();

    Tables m_tables{};
    DescribedFields m_fields;
    PropTreeModel1 m_properties;
    MemberTabModel m_users{MemberTabModel::Accounts};
    MemberTabModel m_operations{MemberTabModel::Operations};
    FieldDelegate m_delegate;
    QTreeView* m_propertiesView = nullptr;
};
