#pragma once

#include "RecordEditModel.h"

#include <QSortFilterProxyModel>

/// The 32 status bits of one measurement group, a row each. A bit with a flag record is described; the others are
/// free, and their cells are empty.
class TreeModelArchGroupFlags : public RecordEditModel
{
    Q_OBJECT

public:
    static constexpr int bitCount = 32;
    enum Column : int { BitColumn, NameColumn, ColourColumn, SymbolColumn, PriorityColumn, ColumnCount };
    enum NodeKind : int { RootRow = -1, FreeBit = -1, DescribedBit = 2 };

    explicit TreeModelArchGroupFlags(EditedTable flags) : RecordEditModel(flags) {}

    int columnCount(const QModelIndex& = {}) const override { return ColumnCount; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Qt::UserRole in the first column gives a described bit's stored record.
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Null leaves no rows.
    void InitTreeFlags(const MDRData* group);
    bool isOfShownGroup(const MDRData* flag) const { return textOf(flag, "MeasurementArchGroupKey") == m_groupKey; }
    /// Whether the row still shows a record that is no longer its bit's.
    bool hasMovedAway(const QModelIndex& row) const { return flagAt(row) && flagAt(row) != flagOfBit(row.row()); }
    /// Binds every row to the record that the table now has for its bit.
    void ResetData();
    /// Turns the row of a record into a free bit.
    void release(const MDRData* flag);

    /// The stored record; null for a free bit and for an invalid index.
    MDRData* flagAt(const QModelIndex& row) const { return row.isValid() ? nodeFromIndex(row)->record() : nullptr; }
    /// The pending or else the stored value; null for a free bit.
    MDRVar GetField(const QModelIndex& row, const char* fieldName) const;

    /// A free bit has a priority too, which is stored nowhere and starts as its number.
    int priority(const QModelIndex& row) const;
    void setPriority(const QModelIndex& row, int priority);
    void resetFreePriorities();

signals:
    /// A free bit was edited: `place` has the fields that any record of that bit needs.
    void newFlagWanted(const QVariantMap& place, const char* field, const QVariant& value);

private:
    MDRData* flagOfBit(int bit) const;
    QVariant cellValue(const QModelIndex& index) const;
    bool describeBit(const QModelIndex& index, const QVariant& entered);

    QString m_groupKey;
};

/// Orders the bits by priority.
class ProxyFlagsModelN : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ProxyFlagsModelN(TreeModelArchGroupFlags* flags) : m_flags(flags) { setSourceModel(flags); }

    /// The nearest bit above (-1) or below (+1) with another priority, since swapping equal ones would move nothing.
    /// Takes and gives an index of the source model; invalid when there is no such bit.
    QModelIndex nextWithOtherPriority(const QModelIndex& bit, int step) const;

protected:
    /// Reversed, because a header starts out descending: in that order the lowest priority comes first.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    TreeModelArchGroupFlags* m_flags;
};
