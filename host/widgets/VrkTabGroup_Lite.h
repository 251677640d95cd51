#pragma once

#include "RecordTableModel.h"

class QLayout;
class QTreeView;

/// A sortable table over some of an array's records, with editing in place. Rows are addressed by their "KeyLink".
class VrkTabGroup_Lite : public QObject
{
    Q_OBJECT

public:
    /// Takes over the tree view of the layout. The view's own header holds the captions, so whatever else stands in
    /// the layout is hidden.
    void BindVBoxlLayout(QLayout* layout);
    QTreeView* view() const { return m_view; }

    /// The array must outlive the table.
    void Initialization(const CMDArray* array, const QVector<RecordColumn>& columns);
    /// Shows the records sorted by a field, with the first row current. False when the table has no columns.
    bool LoadData(MDList records, const QByteArray& sortField);

    bool hasColumn(const QByteArray& field) const { return m_model.columnOf(field) >= 0; }
    void setColumnWidth(const QByteArray& field, int width);

    int rowCount() const { return m_model.rowCount(); }
    /// Invalid when the table does not show the record.
    QModelIndex GetModelIndexByKeyLink(const QString& key) const;
    /// Null, and an empty key, without a current row.
    const MDRData* currentRecord() const;
    QString currentKey() const { return keyOf(currentRecord()); }
    /// Does nothing when the table does not show the record.
    void setCurrentKey(const QString& key);

    /// Lets the user edit this record alone, and shows what is pending for it.
    void SetChangedValues(const QString& key, const FieldEdits& edits) { m_model.setEdited(key, edits); }
    bool isTyping() const;

    void InsertRecTable(const QString& key);
    /// For a record that changed, or whose computed cells did. Does nothing when the table does not show it.
    void UpdateTable(const QString& key) { UpdateRecord(m_model.recordWithKey(key)); }
    /// The same for a record in hand, of any array.
    void UpdateRecord(const MDRData* record) { m_model.update(record); }
    /// To be called while the record still exists.
    void DelRecTable(const QString& key) { m_model.remove(m_model.recordWithKey(key)); }

signals:
    /// The user entered a value for the record named in SetChangedValues.
    void signIsChanged1(const QByteArray& field, const QVariant& value);
    void typingChanged();
    /// By the mouse, by the keyboard, or because the row went.
    void currentRowChanged();
    void rowCountChanged();

private:
    void ensureCurrentRow();
    void setCurrentRow(const QModelIndex& row);

    RecordTableModel m_model;
    FieldDelegate m_delegate;
    QTreeView* m_view = nullptr;
};
