#pragma once

#include "DescribedFields.h"
#include "MemberTabModel.h"

/// The properties tab of a passport: a record's fields and, for an account, a tick for each group under a heading.
/// The record is looked up by key and never written: what the user entered lies over it.
class PropTreeModel1 : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Which groups an object may join.
    enum Groups { NoGroups, UserGroups, ProgramGroups };

    void bind(const CMDArray* groups, const CMDArray* permissions);
    /// Drops whatever was pending. A null table shows nothing.
    void showRecord(const CModelTable* table, const QString& key, QVector<DescribedField> fields, Groups groups);

    const CModelTable* table() const { return m_table; }
    const QString& key() const { return m_key; }
    /// Null when nothing is shown.
    const MDRData* record() const { return m_table ? findByKey(m_table->array, m_key) : nullptr; }
    QVariant value(const QByteArray& field) const;
    /// Entering the stored value again takes the edit back.
    void setValue(const QByteArray& field, const QVariant& value);

    const FieldEdits& edits() const { return m_edits; }
    const PermissionTicks& ticks() const { return m_ticks; }

    /// For a change of the record, of its mask or of a group.
    void refresh();
    /// True when a pending tick went with it.
    bool removeGroup(const QString& key);
    QStringList forgetTicksWithoutOwnBit() { return m_ticks.forgetWithoutOwnBit(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    /// The field's name is empty for a tick.
    void edited(const QByteArray& field);

private:
    int headingRow() const { return m_fields.size(); }
    int firstGroupRow() const { return headingRow() + 1; }
    const MDRData* groupAt(int row) const;
    QStringList offeredGroups() const;
    void setGroupRows(const QStringList& keys);
    void redraw();

    QVariant fieldData(const DescribedField& field, int column, int role) const;
    QVariant groupData(const MDRData* group, int column, int role) const;

    const CMDArray* m_groups = nullptr;
    const CModelTable* m_table = nullptr;
    QString m_key;
    QVector<DescribedField> m_fields;
    Groups m_offered = NoGroups;
    QStringList m_groupKeys;
    FieldEdits m_edits;
    PermissionTicks m_ticks;
};
