#pragma once

#include "RecordEditModel.h"

#include <QSortFilterProxyModel>

/// The value formats of one measurement group: for a stored value, the text and the colour that show it.
class ModelFmtValues : public RecordEditModel
{
    Q_OBJECT

public:
    enum Column : int { ValueColumn, DisplayColumn, ColourColumn, ColumnCount };
    enum NodeKind : int { RootRow = -1, FormatRow = 2 };

    explicit ModelFmtValues(EditedTable formats) : RecordEditModel(formats) {}

    int columnCount(const QModelIndex& = {}) const override { return ColumnCount; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Qt::UserRole in the first column gives the row's stored record.
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Null leaves no rows.
    void InitTreeValues(const MDRData* group);
    /// Empty while no group is shown.
    QString GetMainRecKey() const { return m_groupKey; }
    bool isOfShownGroup(const MDRData* format) const;
    /// Adds, refreshes or removes the row of a record that has arrived or changed.
    void placeFormat(MDRData* format);

private:
    QString m_groupKey;
};

/// Orders the formats by the text of their values, whichever column is sorted.
class ProxyFmtValuesModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ProxyFmtValuesModel(ModelFmtValues* formats) : m_formats(formats) { setSourceModel(formats); }

protected:
    /// Reversed, because a header starts out descending: in that order the texts ascend.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    ModelFmtValues* m_formats;
};
