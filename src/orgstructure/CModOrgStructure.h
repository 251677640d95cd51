#pragma once

#include "CVrkCliMod.h"
#include "InputDialogs.h"
#include "OrgSheets.h"
#include "OrgTreeLoader.h"

class QMenu;
class QToolButton;
class Ui_FrmOrgStructure;
class ZonesTreeDialog;

enum class OrgEditorMode : int {
    Browsing = 0,
    NewOrganization = 1,
    NewDepartment = 2,
    NewRole = 3,
    NewWorker = 5,
    EditOrganization = 6,
    EditDepartment = 7,
    EditRole = 8,
    EditWorker = 10,
};

/// The organisation structure editor. At most one item is pending, and it lives in its tree row: the sheets write
/// there, Save sends what stands there, and the server's notification turns it into a stored row.
class CModOrgStructure : public CVrkCliMod
{
    Q_OBJECT

public:
    explicit CModOrgStructure(CVrkCliApp* app);
    ~CModOrgStructure() override;

    bool ModuleStart() override;
    void ModuleStop() override;
    void MessageOn() override;
    bool MessageData(MDXCliParam* message) override;
    void AppIdleEvent() override;
    bool hasUnsavedEdits() const override { return editorMode != OrgEditorMode::Browsing; }

signals:
    /// The sheets show another row now. A notification can do that under an open menu, which must then close:
    /// its entries would act on a row that the user did not choose.
    void sheetsTurned();

private slots:
    void on_actNewOrg_triggered();
    void on_actNewChildOrg_triggered() { createInOrganization(OrgItemType::Organization); }
    void on_actNewDepartment_triggered() { createInOrganization(OrgItemType::Department); }
    void on_actNewRole_triggered() { createInFolder(OrgItemType::Role); }
    void on_actNewWorker_triggered() { createInFolder(OrgItemType::Worker); }
    void on_actSave_triggered() { finishEditing(); }
    void on_actCancel_triggered();
    void on_actDelete_triggered();
    void delete_object_message(QAbstractButton* button);
    void common_error_message(QAbstractButton* button);

private:
    // CModOrgStructure.cpp: the form
    void fillToolBar();
    void fillDataToolBar();
    void setArrangement();
    void arrangeTree();

    // CModOrgStructureSelection.cpp: the sheets and menus of the current row
    QModelIndex currentRow() const { return treeModel->rowOf(currentItem); }
    OrgItemType currentKind() const { return treeModel->kindOf(currentRow()); }
    void tvTree_currentChanged();
    OrgItemId selectedItem() const;
    bool leaveEditedItem();
    void selectFirstRowIfNone();
    void showCurrentRow();
    void showTabs(OrgItemType kind);
    OrgPassport currentPassport() const;
    void loadPassport();
    void reloadPassport();
    void loadDataPassport();
    void clearMenuAndActions();
    void showMenuAndActions(const QModelIndex& index);
    void addCreatingActions(QMenu* menu, const QModelIndex& index) const;
    void showContextMenu_tvTree(const QPoint& pos);

    // CModOrgStructureNotifications.cpp
    void followRecord(OrgItemType kind, const QString& key);
    void rewriteRow(const QModelIndex& row, const MDRData* record);
    void moveTreeRow(const QModelIndex& row, const OrgTreeLoader::Place& place);
    void dropEditWithin(const QModelIndex& row);
    void removeTreeRow(const QModelIndex& row);

    // CModOrgStructureEditing.cpp: creating, saving, cancelling and deleting
    bool isNewItemPending() const;
    void createInOrganization(OrgItemType kind);
    void createInFolder(OrgItemType kind);
    void createItem(OrgItemType kind, const QModelIndex& parent, int row, const QVariant& parentKey);
    void passportLineEditChanged(const QString& editorName, const QString& text);
    void editCurrentRow(int column, const QVariant& value);
    void checkEditorMode(OrgItemType kind);
    void beginEditing(OrgItemType kind, bool isNew);
    void endEditing();
    void setEditorMode(OrgEditorMode mode);
    bool finishEditing();
    bool savePendingItem();
    bool canDelete(const QModelIndex& row) const;
    bool deleteItem(const QModelIndex& row);
    void showError(const QString& text, const QString& field = {});
    void showNotice(const QString& text);

    // CModOrgStructurePickers.cpp
    void passportButtonEdit_triggered(const QString& editorName);
    void passportButtonClear_triggered(const QString& editorName);
    CPopTemplate* preparePicker(int column, const QString& key);
    ZonesTreeDialog* zonesPicker();
    ItemInputDialog* menuPicker();
    ItemInputDialog* typePicker();
    void appendZonesSelected();
    void inputDialogItemsSelected(const QVector<MyItems::SelectedItem>& items);
    void takePickedValue(const QString& key, const QString& name);
    void closePickers();

    const std::unique_ptr<Ui_FrmOrgStructure> ui;
    OrgTables tables;
    // These four exist only between a successful start and the stop.
    std::unique_ptr<OrgTreeModel> treeModel;
    std::unique_ptr<OrgTreeLoader> treeLoader;
    std::unique_ptr<MainPassport> mainPassport;
    std::unique_ptr<DataPassport> dataPassport;

    QMenu* const mnuCreate;
    QMenu* const mnuDataCreate;
    QToolButton* tbCreate = nullptr;
    QToolButton* tbDataCreate = nullptr;
    ZonesTreeDialog* zonesDialog = nullptr;
    ItemInputDialog* menuDialog = nullptr;
    ItemInputDialog* simpleDialog = nullptr;

    OrgEditorMode editorMode = OrgEditorMode::Browsing;
    OrgItemId currentItem;               // what the sheets show, which is the pending item if there is any
    QSet<int> editedColumns;             // of the pending row; notifications leave them alone
    QPersistentModelIndex lastIdleIndex; // the row that the menus were made for
    bool menusAreStale = true;
    QString dialogField;    // the passport row whose picker is open
    QString errorField;     // the passport row to return to when the error box is closed
    OrgItemId deleteTarget; // the item that the open question is about
    QString deleteName;     // as the question gave it
};
