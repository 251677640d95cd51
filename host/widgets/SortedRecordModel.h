#pragma once

#include "RecordFields.h"

#include <QAbstractTableModel>
#include <QHash>

/// What a SortedRecordModel orders its rows by. Empty cells come first, then numbers, then texts. Ties go by the
/// record's key, which makes the order the same on every workstation.
struct RowSortKey
{
    QString text;
    double number;
};
// The keys are shifted as rows come and go, and a shift byte by byte spares the texts' reference counts.
Q_DECLARE_TYPEINFO(RowSortKey, Q_MOVABLE_TYPE);

/// Base of the models that show a selection of an array's records, one a row, in order. A change to one record moves
/// that row alone, so views keep their selection and their editor. Remove a record here before it is deleted.
class SortedRecordModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& parent = {}) const override;
    void sort(int column, Qt::SortOrder order) override;

    /// Null for an invalid index.
    MDRData* recordAt(const QModelIndex& index) const;
    /// Invalid when the record is not shown.
    QModelIndex indexOf(const MDRData* record, int column = 0) const;

    void load(std::vector<MDRData*> records);
    /// Shows a new record, or moves a changed one to where it now belongs and redraws it.
    void place(MDRData* record);
    /// Moves a changed record to where it now belongs and redraws it; does nothing when the record is not shown.
    void update(const MDRData* record);
    void remove(const MDRData* record);

protected:
    /// A number or a text.
    virtual QVariant sortValue(const MDRData* record, int column) const = 0;
    /// True when the column's sort value follows from the record alone, so that it can be kept with the row until the
    /// record changes. A value that also depends on other data is worked out again at every comparison.
    virtual bool sortValueIsOwn(int) const { return true; }
    void redraw(const MDRData* record);

private:
    using SortKey = RowSortKey;

    SortKey sortKey(const MDRData* record) const;
    bool isBefore(const SortKey& left, const MDRData* leftRecord, const SortKey& right,
                  const MDRData* rightRecord) const;
    void sortRows();
    /// -1 when the record is not shown.
    int rowOf(const MDRData* record) const;
    /// The row among first..last-1 before which the record belongs.
    int placeAmong(const MDRData* record, const SortKey& key, int first, int last) const;
    /// Returns the row where the record now stands.
    int move(int row);
    void redrawRow(int row);

    std::vector<MDRData*> m_rows;
    /// The sort key of each row, as it was when the row was last placed.
    QVector<SortKey> m_keys;
    /// The same keys by record, for exactly the records shown: they find a record's row without a search.
    QHash<const MDRData*, SortKey> m_keyOfRecord;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
