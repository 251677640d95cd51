/*
 * Lets the user pick a property's value from a list instead of typing it. The button of LineEditWB
 * opens one of two dialogs, which are created on first use, then kept and refilled for the cell at
 * each opening. On acceptance the dialog itself writes the value stored with the chosen row into
 * the sheet's model, without going through the editor. The cell is held as a persistent index, so
 * the write outlives the editor but lapses once the cell is gone.
 */
#include "ChoiceFun.h"

#include "ArchiveQueries.h"
#include "CVrkArchEdit.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr char choiceHeaderStyle[] = "QHeaderView::section{background-color: lightgrey;}";
constexpr char choiceRowStyle[] =
    "QTreeWidget::item{border: 1px solid #d9d9d9; border-top-color: transparent;}"
    "QTreeWidget::item:selected:active{"
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #6ea1f1, stop: 1 #567dbc);}"
    "QTreeWidget::item:selected:!active{"
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #6b9be8, stop: 1 #577fbf);}";

// Shared by all editors. The pointers turn null when the parent window destroys the dialogs, and
// the next opening then creates new ones.
QPointer<CChoiceFun> FCChoiceFun;
QPointer<CChoiceUnit> FCChoiceUnit;

/// The calculations that have a description, by their function names.
QMap<QString, const MDRData*> GetMapFuncByParam(int pnum)
{
    // The map sorts by function name and keeps one entry for each: of two described calculations
    // with the same "fname", the later one wins.
    QMap<QString, const MDRData*> calculations;
    for (const MDRData* calculation : recordsWith(pCArch->calculations(), CalculationsByPnum, {pnum})) {
        if (!textOf(calculation, "nameLoc").isEmpty())
            calculations[textOf(calculation, "fname")] = calculation;
    }
    return calculations;
}

} // namespace

void CellChoiceDialog::accept()
{
    if (m_tree->currentItem() && cellIndex.isValid()) {
        // An index gives out its model as const, while setData needs it writable.
        auto* sheet = const_cast<QAbstractItemModel*>(cellIndex.model());
        sheet->setData(cellIndex, m_tree->currentItem()->data(0, Qt::UserRole), Qt::EditRole);
    }
    QDialog::accept();
}

void CellChoiceDialog::adopt(QTreeWidget* tree, QDialogButtonBox* buttons)
{
    m_tree = tree;
    tree->setStyleSheet(choiceRowStyle);
    tree->header()->setStyleSheet(choiceHeaderStyle);
    tree->setColumnWidth(0, tree->header()->defaultSectionSize());
    tree->setSortingEnabled(true);
    // accept is virtual, so the connection reaches the override above, which writes the cell
    // before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CellChoiceDialog::ClearTree(const QModelIndex& cell)
{
    m_tree->clear();
    cellIndex = cell;
}

void CellChoiceDialog::addChoice(const QStringList& texts, const QString& value)
{
    auto* row = new QTreeWidgetItem(texts);
    // The value travels with the row, so sorting by a header cannot separate it from its text. It
    // has to be in column 0, where accept reads it.
    row->setData(0, Qt::UserRole, value);
    m_tree->addTopLevelItem(row);
}

CChoiceFun::CChoiceFun(QWidget* parent) : CellChoiceDialog(parent)
{
    setupUi(this);
    adopt(treeWid, buttonBox);
}

void CChoiceFun::FilltreeWid(const QModelIndex& cell, int pnum)
{
    ClearTree(cell);
    for (const MDRData* calculation : GetMapFuncByParam(pnum))
        addChoice({textOf(calculation, "fname"), textOf(calculation, "nameLoc")}, keyOf(calculation));
    // The blank row carries an empty key, so choosing it clears the property.
    addChoice({"", ""}, "");
    // A text such as "Avg,Mean value" gives "Avg", which is looked up in the first column. If it
    // is not listed, value(0) is null, no row becomes current, and accepting writes nothing.
    const QString cellText = cell.data().toString();
    treeWid->setCurrentItem(cellText.contains(',')
                                ? treeWid->findItems(cellText.section(',', 0, 0), Qt::MatchExactly).value(0)
                                : treeWid->topLevelItem(0));
}

CChoiceUnit::CChoiceUnit(QWidget* parent) : CellChoiceDialog(parent)
{
    setupUi(this);
    adopt(treeWid, buttonBox);
}

void CChoiceUnit::FilltreeWid(const QModelIndex& cell)
{
    ClearTree(cell);
    // A unit has no separate key: the text shown is also the value stored.
    for (const QString& name : GetMapUnit(pCArch->session()))
        addChoice({name}, name);
}

LineEditWB::LineEditWB(QWidget* parent, const QModelIndex& cell, ChoiceMode mode, int pnum)
    : QFrame(parent),
      lineEdit(new QLineEdit(this)),
      toolButton(new QToolButton(this)),
      cellIndex(cell),
      choiceMode(mode),
      pnumFilter(pnum)
{
    lineEdit->setObjectName("LEd");
    lineEdit->setReadOnly(true); // only the dialog sets the value
    toolButton->setObjectName("toolButton");
    toolButton->setText("...");
    connect(toolButton, &QToolButton::clicked, this, &LineEditWB::OpenExForm);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins({});
    layout->addWidget(lineEdit);
    layout->addWidget(toolButton);
    // Focus given to the editor lands on the button, since the text is read-only.
    setFocusProxy(toolButton);
    // Without a filled background, the cell's own text could show through the frame.
    setAutoFillBackground(true);
}

// The dialogs run no event loop of their own: this editor may be gone before they close.
void LineEditWB::OpenExForm()
{
    if (choiceMode == ChooseCalculation)
        OpenFormFun();
    else
        OpenFormUnit();
}

void LineEditWB::OpenFormFun()
{
    // The parent is the main window, not this editor, whose end would otherwise destroy the open
    // dialog.
    if (!FCChoiceFun)
        FCChoiceFun = new CChoiceFun(pCArch);
    // Filled at each opening, because the dialog still holds the list and the cell of the previous
    // one.
    FCChoiceFun->FilltreeWid(cellIndex, pnumFilter);
    FCChoiceFun->open();
}

void LineEditWB::OpenFormUnit()
{
    if (!FCChoiceUnit)
        FCChoiceUnit = new CChoiceUnit(pCArch);
    // Gives the shared dialog this editor's cell; without it, accepting would write to the cell of
    // an earlier opening.
    FCChoiceUnit->FilltreeWid(cellIndex);
    FCChoiceUnit->open();
}
