#pragma once

// The pickers of the organisation window's reference rows. They read local tables and never talk to the server.

#include "CPopPicker.h"

#include <QVector>

class CMDArray;
class CVrkCliMod;
class InputTreeModel;
class QTreeView;
class QTreeWidget;
class TabRec;
struct MDRData;

namespace MyItems {

struct SelectedItem
{
    QString key;
    QString name;
};

} // namespace MyItems

/// What the two pickers share. The choice is what setSelectedItems gave until the user selects a row. It follows the
/// selection, since a list makes its first row current merely by getting the focus.
class ItemInputDialog : public CPopPicker
{
    Q_OBJECT

public:
    void setSelectedItems(const QVector<MyItems::SelectedItem>& items) { m_SelectedItems = items; }
    QVector<MyItems::SelectedItem> selectedItems() const { return m_SelectedItems; }

signals:
    void itemsSelected(QVector<MyItems::SelectedItem> items);

protected:
    ItemInputDialog(CVrkCliMod* module, QTreeView* list);

    QVector<MyItems::SelectedItem> m_SelectedItems;

private:
    void applyChoice() override { emit itemsSelected(m_SelectedItems); }
};

/// Offers the records of one reference table as a flat list.
class SimpleInputDialog : public ItemInputDialog
{
    Q_OBJECT

public:
    /// `tables` and `fields` supply the captions; `data` holds the records, and must outlive the picker's use.
    SimpleInputDialog(CVrkCliMod* module, const QString& tableName, const QString& fieldName, const CMDArray* tables,
                      const CMDArray* fields, const CMDArray* data);

private:
    void loadList() override;
    void takeSelection();

    QTreeWidget* m_Tree;
    const CMDArray* m_Data;
    QByteArray m_FieldName;
};

/// Offers the menus of the table MenuFolder in their folders.
class MenuInputDialog : public ItemInputDialog
{
    Q_OBJECT

public:
    MenuInputDialog(CVrkCliMod* module, const CMDArray* menuFolder);

private:
    void loadList() override;
    void loadTree(TabRec* root);
    void loadContents(TabRec* folder);
    void loadFolders(TabRec* parent);
    void loadItems(TabRec* parent);
    TabRec* addRow(TabRec* parent, const MDRData* record, bool isFolder);
    void takeSelection();

    QTreeView* m_Tree;
    InputTreeModel* m_Model;
    const CMDArray* m_MenuFolder;
};
