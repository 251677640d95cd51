#pragma once

#include "RecordFields.h"

#include <QAbstractTableModel>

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
    void remove(const MDRData* record);

protected:
    /// A number or a text.
    virtual QVariant sortValue(const MDRData* record, int column) const = 0;
    void redraw(const MDRData* record);

private:
    struct SortKey;

    SortKey sortKey(const MDRData* record) const;
    bool isBefore(const SortKey& left, const SortKey& right) const;
    void sortRows();
    /// The row among first..last-1 before which the record belongs.
    int placeAmong(const MDRData* record, int first, int last) const;
    void move(int row);

    std::vector<MDRData*> m_rows;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
