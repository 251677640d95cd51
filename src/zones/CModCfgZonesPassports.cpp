// The property sheet of the zones window. It shows the current tree row, and each edit goes straight back into that
// row.

#include "CModCfgZones.h"

#include "CPopSelectObject.h"
#include "OpenEditor.h"
#include "PropModel.h"
#include "ui_FrmCfgZones.h"

namespace {

enum Access { Editable, ReadOnly };

struct Property
{
    QString name;
    QString caption;
    int column;
    Access access;
    MyEditorType editor = MyEditorType::LineEdit;
};

struct Passport
{
    QString title;
    QVector<Property> properties;
    ZoneEditorMode editMode;
};

Passport passportOf(ZoneItemType type)
{
    using Window = CModCfgZones;
    const Property key{"keylink", Window::tr("Идентификатор"), KeyColumn, ReadOnly};
    const Property name{"caption", Window::tr("Наименование"), NameColumn,
                        type == ZoneItemType::Object ? ReadOnly : Editable};
    if (type == ZoneItemType::Folder)
        return {Window::tr("Дерево зон ответственности"), {key, name}, ZoneEditorMode::EditFolder};
    if (type == ZoneItemType::Zone) {
        const Property comment{"comment", Window::tr("Комментарий"), ZoneRow::Comment, Editable};
        return {Window::tr("Зоны ответственности"), {key, name, comment}, ZoneEditorMode::EditZone};
    }
    return {Window::tr("Объект зоны ответственности"),
            {key,
             {"object", Window::tr("Объект"), ZoneRow::ObjectKey, ReadOnly, MyEditorType::ButtonEdit},
             name,
             {"type", Window::tr("Тип"), ZoneRow::ClassName, ReadOnly},
             {"excluded", Window::tr("Исключение из зоны"), ZoneRow::Excluded, Editable, MyEditorType::CheckBox}},
            ZoneEditorMode::EditObject};
}

void loadPassport(PropModel* sheet, const ZoneRow& item)
{
    const Passport passport = passportOf(item.type());
    sheet->AddCategoryRow("properties", passport.title, {});
    for (const Property& property : passport.properties) {
        sheet->AddEditorRow(property.name, property.caption, property.editor, sheet->index(0, 0),
                            property.access == ReadOnly);
        sheet->setRowValue(property.name, item[property.column]);
    }
}

QModelIndex valueCell(const PropModel* sheet, const QString& rowName)
{
    return sheet->findIndexByKey(rowName).siblingAtColumn(PropModel::Value);
}

} // namespace

void CModCfgZones::showPassport(const QModelIndex& row)
{
    discardOpenEditor(ui->tvProp);
    if (focusWidget() == ui->tvProp)
        ui->tvTree->setFocus(); // keys meant for the former sheet must not edit this one
    propModel->clearRows();
    currentItem = treeModel->idOf(row);
    if (row.isValid())
        loadPassport(propModel, treeModel->rowAt(row));
    ui->tvProp->expandAll();
}

// Puts in the values that differ, and leaves an open editor alone unless its own value changed.
void CModCfgZones::refillPassport(const ZoneRow& item)
{
    for (const Property& property : passportOf(item.type()).properties)
        propModel->refreshRowValue(property.name, item[property.column]);
}

// A new item whose save seemed to fail was stored after all: what the user gave it in its sheet becomes an edit of
// the stored record.
void CModCfgZones::adoptStoredItem(const ZoneRow& pending)
{
    const ZoneRow stored = tables.storedRow(editItem.type, editItem.key);
    const Passport passport = passportOf(editItem.type);
    editorMode = passport.editMode;
    for (const Property& property : passport.properties) {
        if (pending[property.column] != stored[property.column])
            editedColumns.insert(property.column);
    }
}

// Opens the one property that a new item cannot do without.
void CModCfgZones::startEditingPassport()
{
    ui->tvProp->setCurrentIndex(valueCell(propModel, editorMode == ZoneEditorMode::NewObject ? "object" : "caption"));
}

void CModCfgZones::on_editor_valueChanged(const QString& rowName, const QVariant& value)
{
    const QModelIndex row = currentRow();
    if (!row.isValid())
        return;
    const Passport passport = passportOf(treeModel->typeOf(row));
    if (!hasUnsavedEdits())
        setEditorMode(passport.editMode, currentItem);
    for (const Property& property : passport.properties) {
        if (property.name == rowName) {
            treeModel->setData(row.siblingAtColumn(property.column), value, Qt::DisplayRole);
            editedColumns.insert(property.column);
        }
    }
    ui->tvTree->update(row); // the icon depends on a hidden column
}

void CModCfgZones::on_passp_buttonpressed(const QString& rowName)
{
    if (rowName != "object")
        return;
    if (!objectPicker) {
        objectPicker = new CPopSelectObject(this, session());
        objectPicker->Init(CPopSelectObject::IdentifiedObjects, CPopSelectObject::ListView, CPopSelectObject::SelectOne,
                           "", "", "", "", "", "");
        connect(objectPicker, &CPopSelectObject::objectSelected, this, &CModCfgZones::on_select_ZoneObject);
    }
    pickerItem = currentItem;
    objectPicker->SetFocusedObject(propModel->getRowValue("object").toString(), "");
    objectPicker->show();
    objectPicker->activateWindow();
}

// The picker is not modal, so another row may be current by now, with an edit that has to be saved first.
void CModCfgZones::on_select_ZoneObject()
{
    QStringList keys, names, classes;
    objectPicker->GetSelectedValuesWithCl(&keys, &names, &classes);
    const QModelIndex row = treeModel->rowOf(pickerItem);
    if (keys.isEmpty())
        return;
    if (pickerItem != editItem && !isStored(row))
        return showError(ZoneTables::goneUnsavedMessage(pickerItem.type));
    if (pickerItem != editItem && !savePendingItem())
        return;
    ui->tvTree->setCurrentIndex(row);
    propModel->setData(valueCell(propModel, "object"), keys.first());
    propModel->setData(valueCell(propModel, "caption"), names.first());
    propModel->setData(valueCell(propModel, "type"), tables.classCaption(classes.first()));
}
