#pragma once

#include "ACellValue.h"
#include "FieldDelegate.h"
#include "SortedRecordModel.h"

/// One column of a record table.
struct RecordColumn
{
    QByteArray field;
    QString caption;
    QString toolTip = {};
    /// Makes the column a computed one: centred, and not editable.
    const ACellValue* renderer = nullptr;
    /// The field that an edit goes to, when `field` only words it.
    QByteArray sourceField = {};
    FieldChoices choices = {};

    QByteArray editedField() const { return sourceField.isEmpty() ? field : sourceField; }
};

/// The rows of a VrkTabGroup_Lite. It changes no record: it reports an edit, and shows the edits that it is handed.
class RecordTableModel : public SortedRecordModel
{
    Q_OBJECT

public:
    /// Columns whose field the array lacks are left out.
    void setColumns(const CMDArray* array, const QVector<RecordColumn>& columns);
    /// The column that shows or edits the field, or -1.
    int columnOf(const QByteArray& field) const;
    MDRData* recordWithKey(const QString& key) const { return m_array ? findByKey(*m_array, key) : nullptr; }
    /// Only this record can be edited, and the edits are shown in its row.
    void setEdited(const QString& key, const FieldEdits& edits);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void edited(const QByteArray& field, const QVariant& value);

private:
    QVariant sortValue(const MDRData* record, int column) const override;
    /// A computed cell may depend on more than its record.
    bool sortValueIsOwn(int column) const override { return !m_columns[column].renderer; }
    bool isEdited(const MDRData* record) const;
    QVariant storedText(const MDRData* record, const RecordColumn& column) const;
    QVariant fieldData(const MDRData* record, const RecordColumn& column, int role) const;
    QVariant renderedData(const MDRData* record, const RecordColumn& column, int role) const;

    const CMDArray* m_array = nullptr;
    QVector<RecordColumn> m_columns;
    QString m_editedKey;
    FieldEdits m_edits;
};
