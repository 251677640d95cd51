// The server's notifications, which bring every change into the loaded tables and the views: our own as well.
// Typed text belongs to its record. It is committed before that record leaves its row, and goes with a deleted one.

#include "CVrkArchEdit.h"
#include "OpenEditor.h"

#include <QApplication>

// The jump to a new archive waits until MessageGet has returned, since ReactOnNew only notes the
// key and the tree has the row by then. The archive created by OnA1add is selected even during
// editing, as its key is in m_addedArchive.
void CVrkArchEdit::MessageOn()
{
    MessageGet();
    // Taking the key empties the member, so an arrival is considered once: a jump refused because
    // the user is busy is dropped, not postponed.
    const QString key = std::exchange(m_arrivedArchive, {});
    const QModelIndex arrived = key.isEmpty() ? QModelIndex() : treeModel->indexOfArchive(key);
    // Another workstation's archive must not take the sheet away from under the user's hands.
    if (arrived.isValid() && (key == m_addedArchive || !isBusyEditing()))
        treeView->setCurrentIndex(arrived);
}

void CVrkArchEdit::ReactOnNew(TEventNciParse& event)
{
    // This look-up must come before ReactOnUpdate, which brings the record into the table;
    // afterwards no archive would count as new.
    if (event.nciTableName == "Archives" && !findNotified(event, archTable->array))
        m_arrivedArchive = event.key();
    ReactOnUpdate(event);
}

void CVrkArchEdit::ReactOnUpdate(TEventNciParse& event)
{
    // Each follow method takes the record that applyNotified returns and leaves at once when it is
    // null.
    if (event.nciTableName == "Archives")
        followArchive(applyNotified(event, archTable));
    else if (event.nciTableName == "MeasurementArchGroup")
        followGroup(applyNotified(event, groupTable));
    else if (event.nciTableName == "ArchiveGroupFlags")
        followFlag(applyNotified(event, flagsTable));
    else if (event.nciTableName == "ArchiveGroupValues")
        followFormat(applyNotified(event, valuesTable));
}

// The record is only looked up here; the remove method takes it out of the views first and calls
// MDARecDel last, so that no row still points to it.
void CVrkArchEdit::ReactOnDelete(TEventNciParse& event)
{
    if (event.nciTableName == "Archives")
        removeFromTree(takeForDeletion(archTable, archChanges, event));
    else if (event.nciTableName == "MeasurementArchGroup")
        removeFromTree(takeForDeletion(groupTable, groupChanges, event));
    else if (event.nciTableName == "ArchiveGroupFlags")
        removeFlag(takeForDeletion(flagsTable, flagChanges, event));
    else if (event.nciTableName == "ArchiveGroupValues")
        removeFormat(takeForDeletion(valuesTable, valueChanges, event));
    AvailPost();
}

// Null when the table does not have the record.
MDRData* CVrkArchEdit::takeForDeletion(const CModelTable* table, CMDArray& changes, const TEventNciParse& event)
{
    // The pending edit is dropped by key, whether or not the table has the record.
    dropEditOfDeleted(changes, event.key());
    return findNotified(event, table->array);
}

void CVrkArchEdit::followArchive(MDRData* archive)
{
    if (!archive)
        return;
    // The tree takes in every archive, but the sheets are touched only when the archive is the one
    // they show.
    treeModel->placeArchive(archive);
    if (archive != archPropModel->storedRecord())
        return;
    if (archPropModel->isObsolete(treeView_2->currentIndex()))
        commitOpenEditor(treeView_2);
    refreshSheets();
}

void CVrkArchEdit::followGroup(MDRData* group)
{
    if (!group)
        return;
    // A group that placeGroup refuses loses its row but stays in the table, unlike a deleted one.
    if (!treeModel->placeGroup(group))
        removeRowOf(group);
    // Read after removeRowOf: if that took the shown group away, the sheets have turned to another
    // record and this test fails.
    if (group == groupPropModel->storedRecord()) {
        refreshSheets();
        treeView->expand(treeModel->indexOfData(group).parent());
    }
}

void CVrkArchEdit::followFlag(const MDRData* flag)
{
    // The first test catches a flag that is shown but may have left the group, the second one that
    // belongs to the group but may not be shown yet.
    if (flag && (flagModel->indexOfData(flag).isValid() || flagModel->isOfShownGroup(flag)))
        refreshFlags();
}

void CVrkArchEdit::followFormat(MDRData* format)
{
    if (!format)
        return;
    // Commits only when the format being edited leaves the shown group, because placeFormat may
    // then take its row from under the editor.
    if (format == currentFormat() && !valueModel->isOfShownGroup(format))
        commitOpenEditor(treeView_Fmt);
    valueModel->placeFormat(format);
}

void CVrkArchEdit::removeFromTree(MDRData* record)
{
    // The editors are closed before removeRowOf, which would otherwise commit their text into the
    // deleted record.
    if (record && (record == archPropModel->storedRecord() || record == groupPropModel->storedRecord())) {
        for (QTreeView* view : views())
            closeEditorOfDeleted(view);
    }
    removeRowOf(record);
    MDARecDel(record);
}

void CVrkArchEdit::removeRowOf(const MDRData* record)
{
    const QModelIndex row = treeModel->indexOfData(record);
    const QModelIndex shownGroup = treeModel->indexOfData(groupPropModel->storedRecord());
    // Without the validity test, a record that has no row would equal a missing shown group, since
    // two invalid indexes compare equal. The last comparison covers an archive whose group is on
    // show.
    const bool takesShown =
        row.isValid() && (record == archPropModel->storedRecord() || row == shownGroup || row == shownGroup.parent());
    if (takesShown) {
        // Text is committed while its record is still on show, then the sheets let go of both
        // records before the row disappears.
        commitOpenEditors(this);
        showRecords(nullptr, nullptr);
    }
    treeModel->Delete(row);
    if (takesShown)
        showCurrentOrFirstRow();
}

void CVrkArchEdit::removeFlag(MDRData* flag)
{
    // Asked before release, which changes what the model answers.
    const bool isShown = flagModel->indexOfData(flag).isValid();
    if (isShown && flagModel->flagAt(currentFlag()) == flag)
        closeEditorOfDeleted(treeView_F);
    flagModel->release(flag);
    MDARecDel(flag);
    if (isShown)
        refreshFlags();
}

void CVrkArchEdit::removeFormat(MDRData* format)
{
    // The null test matters: with no current format both sides would be null, and an unrelated
    // editor would close.
    if (format && format == currentFormat())
        closeEditorOfDeleted(treeView_Fmt);
    valueModel->Delete(valueModel->indexOfData(format));
    MDARecDel(format);
}

bool CVrkArchEdit::isBusyEditing() const
{
    const auto all = views();
    return hasUnsavedEdits() || std::any_of(all.begin(), all.end(), openEditor) || QApplication::activeModalWidget() ||
           QApplication::activePopupWidget();
}
