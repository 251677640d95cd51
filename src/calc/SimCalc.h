#pragma once

// The picker of the calculation that is to be added to a group.

#include "CLiteModel.h"
#include "ui_SimCalc.h"

#include <QSortFilterProxyModel>

/// The table "Calculations" in the order of its keys. Qt::UserRole gives a row's record.
class CcalcModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { FunctionColumn, NameColumn, ColumnCount };

    CcalcModel(const CModelTable* calculations, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const CModelTable* calcTable;
};

/// Sorts by character code, whatever the locale: capitals before small letters, Latin before Cyrillic.
class ProxyCalculationsModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

/// Keeps its order, size and current row from one use to the next. It opens with a row highlighted, and OK is
/// disabled while none is.
class SimCalcSet : public QDialog, private Ui_SimCalc
{
    Q_OBJECT

public:
    SimCalcSet(const CModelTable* calculations, QWidget* parent);

    /// The record of the highlighted row, or null.
    const MDRData* chosenCalculation() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnHeaderClicked(int section);
    void highlightRow();
    void enableOk();

    CcalcModel* calcModel;
    ProxyCalculationsModel* calcProxy;
};
