/*
 * Lets the user pick one calculation from a sorted table. CcalcModel reads the records straight
 * from the table, ProxyCalculationsModel orders them, and SimCalcSet turns the highlighted row
 * back into its record through Qt::UserRole, which passes through the proxy. The selection, not
 * the current index, decides both whether OK is enabled and what is chosen.
 */
#include "SimCalc.h"

#include "RecordFields.h"

#include <QPushButton>

CcalcModel::CcalcModel(const CModelTable* calculations, QObject* parent)
    : QAbstractTableModel(parent),
      calcTable(calculations)
{}

int CcalcModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a record, which has no children.
    return parent.isValid() ? 0 : calcTable->array.RecCount();
}

int CcalcModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CcalcModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::UserRole))
        return {};
    // The row counts along the key ByKeyLink; the proxy maps its own order to it.
    MDRData* calculation = MDARec(calcTable->array.arrayHandle, ByKeyLink, index.row());
    if (role == Qt::UserRole)
        return QVariant::fromValue<void*>(calculation);
    return textOf(calculation, index.column() == FunctionColumn ? "fname" : "nameLoc");
}

QVariant CcalcModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == FunctionColumn ? tr("Имя фуннкции") : tr("Наименование");
}

bool ProxyCalculationsModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return left.data().toString() < right.data().toString();
}

SimCalcSet::SimCalcSet(const CModelTable* calculations, QWidget* parent)
    : QDialog(parent),
      calcModel(new CcalcModel(calculations, this)),
      calcProxy(new ProxyCalculationsModel(this))
{
    setupUi(this);
    calcProxy->setSourceModel(calcModel);
    tableView->setModel(calcProxy);
    tableView->sortByColumn(CcalcModel::FunctionColumn, Qt::AscendingOrder);
    tableView->horizontalHeader()->setStyleSheet("QHeaderView::section{background-color: lightgrey;}");
    tableView->resizeColumnsToContents();
    connect(tableView->horizontalHeader(), &QHeaderView::sectionClicked, this, &SimCalcSet::OnHeaderClicked);
    connect(tableView, &QTableView::doubleClicked, this, &QDialog::accept);
    // This connection has to follow setModel, which gives the view a new selection model.
    connect(tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SimCalcSet::enableOk);
    enableOk();
}

void SimCalcSet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    highlightRow();
}

const MDRData* SimCalcSet::chosenCalculation() const
{
    // The focus alone makes the first row current, without highlighting it: that is no choice of the user's.
    const QModelIndex row = tableView->selectionModel()->selectedRows().value(0);
    // Without a selection, value(0) is an invalid index, whose data converts to a null pointer.
    return static_cast<const MDRData*>(row.data(Qt::UserRole).value<void*>());
}

void SimCalcSet::OnHeaderClicked(int section)
{
    // A second click on the same header asks for ascending order again.
    tableView->sortByColumn(section, Qt::AscendingOrder);
}

// The row left current by the last use, or else the first.
void SimCalcSet::highlightRow()
{
    if (tableView->selectionModel()->hasSelection())
        return;
    const QModelIndex current = tableView->currentIndex();
    const QModelIndex row = calcProxy->index(current.isValid() ? current.row() : 0, 0);
    // Whole rows are selected because selectedRows, on which chosenCalculation relies, leaves out
    // a row that is selected in part. An empty table gives an invalid index, so nothing is
    // highlighted and OK stays disabled.
    if (row.isValid())
        tableView->selectionModel()->setCurrentIndex(row,
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void SimCalcSet::enableOk()
{
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(tableView->selectionModel()->hasSelection());
}
