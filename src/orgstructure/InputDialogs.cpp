/*
 * Fills two pickers, a flat list of one reference table and a tree of menus, and keeps the choice
 * in m_SelectedItems. loadList builds the rows and restores the earlier choice by its key. From
 * then on takeSelection follows the view's selection, and applying the picker emits whatever is
 * held at that moment.
 */
#include "InputDialogs.h"

#include "COrgStructModels.h"
#include "CVrkCliMod.h"
#include "OrgTables.h"
#include "QrgPassports.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

// The "order_" of a MenuFolder record tells which part of its folder it belongs to.
constexpr char amongFolders[] = "1000";
constexpr char amongMenus[] = "2000";

std::vector<MDRData*> contentsOf(const CMDArray& menuFolder, const TabRec* folder, const char* part)
{
    return recordsWith(menuFolder, OrgKey::MenusByOrderAndParent, {part, folder->data(KeyColumn)});
}

// A null description, as for a table or field with no record of its own, gives the fallback.
QString captionOf(const MDRData* description, const QString& fallback)
{
    return description ? textOf(description, "nameLoc") : fallback;
}

} // namespace

ItemInputDialog::ItemInputDialog(CVrkCliMod* module, QTreeView* list) : CPopPicker(module, -1, list)
{
    setOrgViewFont(list);
}

// The list widget is created in the call to the base and fetched back with findChild, so the base
// has to make it a descendant before m_Tree is initialised.
SimpleInputDialog::SimpleInputDialog(CVrkCliMod* module, const QString& tableName, const QString& fieldName,
                                     const CMDArray* tables, const CMDArray* fields, const CMDArray* data)
    : ItemInputDialog(module, new QTreeWidget),
      m_Tree(findChild<QTreeWidget*>()),
      m_Data(data),
      m_FieldName(fieldName.toLatin1())
{
    const MDRData* table = findRecord(*tables, OrgKey::TablesByName, {tableName});
    const MDRData* field = findRecord(*fields, OrgKey::FieldsByTableAndName, {keyOf(table), fieldName});
    setWindowTitle(captionOf(table, tr("Выбор значения")));
    m_Tree->setObjectName("valuesTree");
    m_Tree->setFrameShape(QFrame::NoFrame);
    m_Tree->setHeaderLabel(captionOf(field, tr("заголовок")));
    connect(m_Tree, &QTreeWidget::itemSelectionChanged, this, &SimpleInputDialog::takeSelection);
}

void SimpleInputDialog::loadList()
{
    // Read once before the rows are rebuilt, because setCurrentItem below runs takeSelection,
    // which overwrites m_SelectedItems. With no earlier choice value(0) gives an empty key.
    const QString chosenKey = m_SelectedItems.value(0).key;
    m_Tree->clear();
    for (const MDRData* record : allRecords(*m_Data, ByKeyLink)) {
        // The header has a single label, so the key travels with the item without being shown as a
        // column.
        auto* item = new QTreeWidgetItem(m_Tree, {textOf(record, m_FieldName), keyOf(record)});
        if (item->text(KeyColumn) == chosenKey)
            m_Tree->setCurrentItem(item);
    }
}

void SimpleInputDialog::takeSelection()
{
    // An emptied selection keeps the previous choice, unlike in the menu picker, where it clears
    // it.
    if (const QTreeWidgetItem* item = m_Tree->selectedItems().value(0))
        m_SelectedItems = {{item->text(KeyColumn), item->text(NameColumn)}};
}

MenuInputDialog::MenuInputDialog(CVrkCliMod* module, const CMDArray* menuFolder)
    : ItemInputDialog(module, new QTreeView),
      m_Tree(findChild<QTreeView*>()),
      m_Model(new InputTreeModel({"name", "keylink", "type"}, this)),
      m_MenuFolder(menuFolder)
{
    setWindowTitle(tr("Выбор меню"));
    m_Tree->setObjectName("menusTree");
    m_Tree->setHeaderHidden(true);
    m_Tree->setTextElideMode(Qt::ElideNone);
    // The model comes first: the columns to hide exist only with it, and setModel also replaces
    // the selection model that is connected below.
    m_Tree->setModel(m_Model);
    m_Tree->hideColumn(KeyColumn);
    m_Tree->hideColumn(TypeColumn);
    connect(m_Tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MenuInputDialog::takeSelection);
    connect(m_Tree, &QTreeView::expanded, m_Model, &InputTreeModel::setItemExpanded);
    connect(m_Tree, &QTreeView::collapsed, m_Model, &InputTreeModel::setItemCollapsed);
}

void MenuInputDialog::loadList()
{
    m_Model->rebuild([this](TabRec* root) { loadTree(root); });
    const QModelIndex chosen = m_Model->findIndexByKey(m_SelectedItems.value(0).key);
    m_Tree->setCurrentIndex(chosen);
    m_Tree->scrollTo(chosen);
    // Called directly because selectionChanged stays silent when the selection does not change,
    // for example when the stored key has no row. The choice and the apply button must still be
    // brought in line.
    takeSelection();
}

void MenuInputDialog::loadTree(TabRec* root)
{
    // Only records without a parent become top rows here; the others are reached through the
    // folder that holds them.
    for (const MDRData* record : allRecords(*m_MenuFolder, OrgKey::MenusByOrder)) {
        if (!isNull(record, "ParentKey"))
            continue;
        const bool isFolder = boolOf(record, "isFolder");
        TabRec* row = addRow(root, record, isFolder);
        if (isFolder)
            loadContents(row);
    }
}

void MenuInputDialog::loadContents(TabRec* folder)
{
    loadFolders(folder);
    loadItems(folder);
}

void MenuInputDialog::loadFolders(TabRec* parent)
{
    for (const MDRData* record : contentsOf(*m_MenuFolder, parent, amongFolders)) {
        // A folder that has a row already would lead back to itself.
        if (!keyOf(record).isEmpty() && !m_Model->findIndexByKey(keyOf(record)).isValid())
            loadContents(addRow(parent, record, boolOf(record, "isFolder")));
    }
}

void MenuInputDialog::loadItems(TabRec* parent)
{
    for (const MDRData* record : contentsOf(*m_MenuFolder, parent, amongMenus))
        addRow(parent, record, false);
}

TabRec* MenuInputDialog::addRow(TabRec* parent, const MDRData* record, bool isFolder)
{
    const int type = isFolder ? InputTreeModel::Folder : InputTreeModel::Menu;
    // The values stand in the order of the columns given to the model: name, keylink, type.
    return m_Model->appendItem(parent, {textOf(record, "caption"), keyOf(record), type});
}

void MenuInputDialog::takeSelection()
{
    const QModelIndex row = m_Tree->selectionModel()->selectedIndexes().value(0);
    m_SelectedItems.clear();
    // Only a menu can be chosen. Selecting a folder leaves the choice empty, which disables the
    // apply button.
    if (m_Model->getItemType(row) == InputTreeModel::Menu)
        m_SelectedItems.append({m_Model->getItemKeyLink(row), m_Model->value(row, NameColumn).toString()});
    m_ApplyButton->setEnabled(!m_SelectedItems.isEmpty());
}
