// The reference rows. One picker is open at a time, and it closes when the sheets turn to another item,
// so that a choice can only land in the item and the row that it was opened for.

#include "CModOrgStructure.h"
#include "ZonesTreeDialog.h"

namespace {

// The key becomes a list of one item with an empty name, since the row holds only the key: "17"
// gives one item with key "17". An empty key gives an empty list, so nothing is preselected.
template <class Item>
QVector<Item> choiceOf(const QString& key)
{
    return key.isEmpty() ? QVector<Item>() : QVector<Item>{Item{key, {}}};
}

} // namespace

void CModOrgStructure::passportButtonEdit_triggered(const QString& editorName)
{
    const PassportField* field = findPassportField(currentKind(), editorName);
    if (!field)
        return;
    closePickers();
    CPopTemplate* picker = preparePicker(field->column, treeModel->value(currentRow(), field->column).toString());
    picker->closeOnEscape = true;
    // Set only after closePickers, which clears it.
    dialogField = editorName;
    picker->show();
}

void CModOrgStructure::passportButtonClear_triggered(const QString& editorName)
{
    if (const PassportField* field = findPassportField(currentKind(), editorName)) {
        // editCurrentRow changes only the tree row, so the sheet has to be cleared separately.
        editCurrentRow(field->column, QVariant());
        mainPassport->setRowValue(editorName, QVariant());
    }
}

CPopTemplate* CModOrgStructure::preparePicker(int column, const QString& key)
{
    // Both zone fields share one dialog; takePickedValue tells them apart by dialogField.
    if (column == OrgColumn::ResolutionZoneKey || column == OrgColumn::ControlZoneKey) {
        zonesPicker()->widget()->setSelectedZones(choiceOf<Zones::SelectedItem>(key));
        return zonesPicker();
    }
    // Any column not named above or here gets the type picker, so a further kind of reference
    // needs its own branch.
    ItemInputDialog* picker = column == OrgColumn::MenuKey ? menuPicker() : typePicker();
    picker->setSelectedItems(choiceOf<MyItems::SelectedItem>(key));
    return picker;
}

ZonesTreeDialog* CModOrgStructure::zonesPicker()
{
    // The dialog is made at the first use and kept. The connection belongs inside this branch:
    // made at each opening, it would deliver one choice several times.
    if (!zonesDialog) {
        zonesDialog = new ZonesTreeDialog(this, -1);
        zonesDialog->widget()->init(this);
        connect(zonesDialog, &ZonesTreeDialog::zonesSelected, this, &CModOrgStructure::appendZonesSelected);
    }
    return zonesDialog;
}

ItemInputDialog* CModOrgStructure::menuPicker()
{
    if (!menuDialog) {
        menuDialog = new MenuInputDialog(this, &tables.tblMenuFolder);
        connect(menuDialog, &ItemInputDialog::itemsSelected, this, &CModOrgStructure::inputDialogItemsSelected);
    }
    return menuDialog;
}

ItemInputDialog* CModOrgStructure::typePicker()
{
    if (!simpleDialog) {
        simpleDialog =
            new SimpleInputDialog(this, "OrgTypes", "name_", &tables.tblTables, &tables.tblFields, &tables.tblOrgTypes);
        connect(simpleDialog, &ItemInputDialog::itemsSelected, this, &CModOrgStructure::inputDialogItemsSelected);
    }
    return simpleDialog;
}

void CModOrgStructure::appendZonesSelected()
{
    // The field holds a single key, so only the first zone counts, and an empty choice leaves the
    // field as it was.
    if (const auto zones = zonesDialog->widget()->selectedZones(); !zones.isEmpty())
        takePickedValue(zones.first().key, zones.first().name);
}

void CModOrgStructure::inputDialogItemsSelected(const QVector<MyItems::SelectedItem>& items)
{
    if (!items.isEmpty())
        takePickedValue(items.first().key, items.first().name);
}

void CModOrgStructure::takePickedValue(const QString& key, const QString& name)
{
    const PassportField* field = findPassportField(currentKind(), dialogField);
    // Picking the value that is already there begins no edit: with "17" in the row, choosing "17"
    // again returns here and Save stays as it was.
    if (!field || treeModel->value(currentRow(), field->column).toString() == key)
        return;
    // The row takes the key, which is what gets saved, and the sheet takes the name as text to
    // read.
    editCurrentRow(field->column, key);
    mainPassport->setRowValue(dialogField, referenceText(name));
}

void CModOrgStructure::closePickers()
{
    dialogField.clear();
    // A picker that was never opened is still null. The others are closed but not deleted, since
    // the same pointers serve the next opening.
    for (QWidget* picker : std::initializer_list<QWidget*>{zonesDialog, menuDialog, simpleDialog}) {
        if (picker)
            picker->close();
    }
}
