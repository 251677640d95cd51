#pragma once

#include "RecordEditModel.h"

#include <functional>

/// The property sheet of one archive or measurement group: a row for each field that the table "Fields" describes.
/// An archive's period fields are gathered in one row, and its storage depths under another.
class TreeModelArchProp : public RecordEditModel
{
    Q_OBJECT

public:
    enum Subject { ArchiveSheet, GroupSheet };
    enum Column : int { CaptionColumn, ValueColumn, ColumnCount };
    enum NodeKind : int { DepthGroupRow = -11, RootRow = -1, BareFieldRow = 1, FieldRow = 2, PeriodRow = 21 };

    TreeModelArchProp(Subject subject, EditedTable table, CModelTable* fields, const CModelTable* calculations);

    int columnCount(const QModelIndex& = {}) const override { return ColumnCount; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Qt::UserRole in the caption column gives a field row's description.
    QVariant data(const QModelIndex& index, int role) const override;
    /// An invalid value changes nothing. An enumeration takes its values' names as well as their keys.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Shows a stored record; null empties the sheet.
    void setRootNode_2(MDRData* stored);
    /// Brings the rows into line with the record without resetting them, so that an open editor stays.
    void refresh();
    /// Whether the next refresh removes this row.
    bool isObsolete(const QModelIndex& row) const;
    /// Null while the sheet is empty.
    const MDRData* storedRecord() const { return record; }
    /// The shown record with its pending edits.
    const MDRData* values() const { return m_table.shown(record); }
    /// Invalid when the field has no row.
    QModelIndex indexOfField(const char* name) const { return indexOfData(describe(name)); }

signals:
    void fieldEdited(const QByteArray& name);
    /// An edit waits for the user's consent; `write` then carries it out.
    void confirmationWanted(const QString& question, const std::function<void()>& write);

private:
    NodeSTab* InitTreeFollow();
    NodeSTab* newFieldRow(NodeSTab* parent, MDRData* description) const;
    void gatherDepthRows(NodeSTab* root) const;
    void AddMyCicRow();
    MDRData* describe(const char* fieldName) const;

    QVariant caption(const NodeSTab* row) const;
    QVariant valueText(const NodeSTab* row) const;

    bool setPeriod(const QString& label);
    bool setFieldOf(const QModelIndex& index, const QVariant& entered);
    bool writeIfValid(const QByteArray& fieldName, const MDRVar& value, const std::function<void()>& write);
    void store(const QString& key, const QByteArray& fieldName, const QVariant& value);

    Subject m_subject;
    CModelTable* fieldsTable;
    const CModelTable* calcTable;
    MDRData* record = nullptr;
};

/// A field row's "nameLat" and "FieldsTypeKey"; empty for any other row.
QByteArray fieldNameOf(const NodeSTab* row);
QByteArray fieldTypeOf(const NodeSTab* row);
/// Whether the field holds the key of a calculation.
bool isCalculationField(const QByteArray& name);
