// What the tabs show for the row of the main tree, and the rows of the property sheet that depend on other rows.

#include "ArchiveQueries.h"
#include "CVrkArchEdit.h"
#include "OpenEditor.h"

#include <QMessageBox>

namespace {

// Numbers of rows directly below the switching row that are hidden or shown with it.
constexpr int aggregationDetailRows = 3;
constexpr int sqlDetailRows = 1;

} // namespace

// The files of an archive lie on a Windows server, where letter case does not tell two places apart.
int CVrkArchEdit::archivesAt(const QString& place, const QString& archiveKey)
{
    // The archive's own key is left out, so that it never conflicts with itself. If another
    // archive lies at "D:\DATA" and the place is "d:\data", the result is 1.
    const QHash<QString, QString> places = archivePlaces(session());
    int count = 0;
    for (auto archive = places.begin(); archive != places.end(); ++archive)
        count += archive.key() != archiveKey && archive.value().compare(place, Qt::CaseInsensitive) == 0;
    return count;
}

void CVrkArchEdit::showStoredValues()
{
    // Without a tree model there is nothing to refresh, and the calls below use the models
    // unchecked.
    if (!treeModel)
        return;
    treeView->viewport()->update();
    refreshSheets();
    hideRowsAfter(archPropModel->indexOfField("conSql"), sqlDetailRows, false);
    flagModel->resetFreePriorities();
    setStatusFlagBut();
    valueModel->refreshAll();
}

// Edits of archives wait while the user stays among the archives, and those of groups among the groups.
void CVrkArchEdit::onCurrentRowChange(const QModelIndex& current)
{
    if (!current.isValid())
        return;
    // Must precede OnTreeViewclicked, which gives the sheets other records while an editor may
    // still hold text for the old one.
    commitOpenEditors(this);
    const bool toGroup = current.parent().isValid();
    // Read before the switch, because showRecords empties one of the two sheets. Going from an
    // archive to a group, the archive sheet still has its record here, so archChanges are sent;
    // going from group to group it has none, and nothing is sent.
    const bool changesLevel = (toGroup ? archPropModel : groupPropModel)->storedRecord();
    OnTreeViewclicked(current);
    if (changesLevel)
        sendPending(toGroup ? archChanges : groupChanges);
}

void CVrkArchEdit::OnTreeViewclicked(const QModelIndex& index)
{
    const NodeSTab* node = treeModel->nodeFromIndex(index);
    const bool isGroup = node->nodeKind == TreeModelTab::GroupNode;
    showRecords(isGroup ? nullptr : node->record(), isGroup ? node->record() : nullptr);
    SetSheet(node->nodeKind);
}

void CVrkArchEdit::showCurrentOrFirstRow()
{
    OnTreeViewclicked(treeView->currentIndex().isValid() ? treeView->currentIndex() : treeModel->index(0, 0));
}

void CVrkArchEdit::showRecords(MDRData* archive, MDRData* group)
{
    // Both sheets are set even when one gets null, so that the unused one keeps no record. With
    // two nulls the empty archive sheet is displayed.
    archPropModel->setRootNode_2(archive);
    groupPropModel->setRootNode_2(group);
    showModel(treeView_2, group ? groupPropModel.get() : archPropModel.get());
    // QTreeView forgets expanded and hidden rows when it is given another model, so both are set
    // again after showModel.
    treeView_2->expandAll();
    setTrHeadSize(ColumnWidths::Properties);
    AggregateDataManipulate();
    FillFLags(group);
    FillValues(group);
}

// Only a group has flags and value formats.
void CVrkArchEdit::SetSheet(int nodeKind)
{
    if (nodeKind == TreeModelTab::ArchiveNode) {
        // removeTab does not delete the page, which is why tab_2 and tab_3 can be added again
        // below. They are added only when a single tab is left, so moving between groups never
        // doubles them.
        while (tabWidget->count() > 1)
            tabWidget->removeTab(tabWidget->count() - 1);
    } else if (tabWidget->count() == 1) {
        tabWidget->addTab(tab_2, tr("Флаги"));
        tabWidget->addTab(tab_3, tr("Формат значениий"));
    }
}

void CVrkArchEdit::refreshSheets()
{
    archPropModel->refresh();
    groupPropModel->refresh();
    AggregateDataManipulate();
    // This only unhides: when conSql is false, the row stays as followEditedField left it.
    if (boolOf(archPropModel->values(), "conSql"))
        hideRowsAfter(archPropModel->indexOfField("conSql"), sqlDetailRows, false);
}

void CVrkArchEdit::followEditedField(const QByteArray& name)
{
    for (const TreeModelArchProp* sheet : {archPropModel.get(), groupPropModel.get()})
        treeModel->refreshRow(treeModel->indexOfData(sheet->storedRecord()));
    AggregateDataManipulate();
    if (name == "conSql")
        hideRowsAfter(archPropModel->indexOfField(name), sqlDetailRows, !boolOf(archPropModel->values(), name));
}

void CVrkArchEdit::AggregateDataManipulate()
{
    // With aggregatedData false, the three rows under it are hidden.
    hideRowsAfter(groupPropModel->indexOfField("aggregatedData"), aggregationDetailRows,
                  !boolOf(groupPropModel->values(), "aggregatedData"));
}

void CVrkArchEdit::hideRowsAfter(const QModelIndex& row, int count, bool hidden)
{
    // An invalid row ends the loop at once, so a field that the sheet lacks changes nothing. For a
    // field in row 4 and a count of 3, rows 5 to 7 under the same parent are affected.
    for (int below = 1; row.isValid() && below <= count; ++below)
        treeView_2->setRowHidden(row.row() + below, row.parent(), hidden);
}

void CVrkArchEdit::confirmEdit(const QString& question, const std::function<void()>& write)
{
    // The question and the function are captured by value, because they may be needed after this
    // call has returned. Cancel leaves write uncalled.
    afterCommit([this, question, write] {
        if (QMessageBox::information(this, tr("Предупреждение"), question, QMessageBox::Ok | QMessageBox::Cancel) ==
            QMessageBox::Ok)
            write();
    });
}

void CVrkArchEdit::OncurrentChanged()
{
    // Whichever cell of a flag was current, the bit column of the same row becomes current, but
    // only while the flags tab is in front.
    if (const QModelIndex flag = treeView_F->currentIndex(); flag.isValid() && tabWidget->currentWidget() == tab_2)
        treeView_F->setCurrentIndex(flag.siblingAtColumn(TreeModelArchGroupFlags::BitColumn));
}
