#pragma once

#include "CVrkCliMod.h"
#include "FolderOrder.h"
#include "MainTreeModel.h"
#include "ZoneTables.h"

class CPopSelectObject;
class PropModel;
class Ui_FrmCfgZones;

enum class ZoneEditorMode { Browsing, NewFolder, NewZone, NewObject, EditFolder, EditZone, EditObject };

/// The "CfgZones" window: the tree of folders, zones of responsibility and their objects, beside the current item's
/// property sheet. One item at a time is pending, new or edited, and lives in its tree row until it is saved.
/// Changes from elsewhere reach the tree and the sheet meanwhile, around what the user has changed.
class CModCfgZones : public CVrkCliMod
{
    Q_OBJECT

public:
    explicit CModCfgZones(CVrkCliApp* app);
    ~CModCfgZones() override;

    bool ModuleStart() override;
    void MessageOn() override;
    bool MessageData(MDXCliParam* message) override;
    void AppIdleEvent() override;
    bool hasUnsavedEdits() const override { return editorMode != ZoneEditorMode::Browsing; }

private slots:
    void on_delete_object_message(QAbstractButton* button);

private:
    using ChangeWriter = std::function<void(CMDArray& changes)>;
    /// Records of one press for the table of one kind of item, written to its change array.
    struct Write
    {
        ZoneItemType type;
        ChangeWriter write;
    };

    // The form and its actions: CModCfgZones.cpp
    void addCreateButton();
    void connectActions();
    void setTreeArrangement();
    void arrangeTree();
    void arrangeSheet();
    void setActionsEnabled();
    void showContextMenu_tvTree(const QPoint& pos);
    void showError(const QString& text);
    static Write writeOf(const ZoneRow& item, ChangeFlag flag);
    bool sendToServer(const std::vector<Write>& writes);

    // The current row, and following the server: CModCfgZonesTree.cpp
    QModelIndex currentRow() const { return treeModel->rowOf(currentItem); }
    bool isStored(const QModelIndex& row) const;
    bool holderIsGone(const QModelIndex& row) const;
    void on_tvTree_currentChanged(const QModelIndex& current);
    void returnToPendingItem();
    bool treeStandsStill() const;
    void catchUpWithTables();
    void setFocusedItemAfterChanges();
    void rebuildTree();
    std::optional<ZoneRow> takePendingRow();
    void putBackPendingRow(const ZoneRow& pending);
    void selectWithoutScrolling(const QVector<ZoneItemId>& candidates);
    ZoneItemId survivorOf(const ZoneItemId& item) const;
    QModelIndex nearestStored(const QModelIndex& row) const;

    // The property sheet: CModCfgZonesPassports.cpp
    void showPassport(const QModelIndex& row);
    void refillPassport(const ZoneRow& item);
    void adoptStoredItem(const ZoneRow& pending);
    void startEditingPassport();
    void on_editor_valueChanged(const QString& rowName, const QVariant& value);
    void on_passp_buttonpressed(const QString& rowName);
    void on_select_ZoneObject();

    // Creating, saving, cancelling and deleting: CModCfgZonesEditing.cpp
    void on_actCreateFolder_triggered();
    void on_actCreateChildFolder_triggered();
    void on_actCreateZone_triggered();
    void on_actCreateZoneObject_triggered();
    void on_actSave_triggered() { savePendingItem(); }
    void on_actCancel_triggered();
    void on_actDelete_triggered();
    bool isCreating() const;
    void setEditorMode(ZoneEditorMode mode, const ZoneItemId& item);
    void endEdit();
    QModelIndex currentOrItsOwner(ZoneItemType type) const;
    void createFolder(const QModelIndex& parent);
    void createItem(ZoneEditorMode mode, const QModelIndex& parent, int position, ZoneRow item);
    ZoneRow pendingRow() const;
    ChangeFlag pendingFlag() const;
    bool savePendingItem();
    bool isStorable(const ZoneRow& item);
    void removeNewRow(const QModelIndex& row);
    bool pendingItemIsLost() const;
    QString lostItemMessage() const;
    void dropLostItem();
    void deleteItem(const ZoneRow& item);

    // Ordering, drag and drop: CModCfgZonesMoves.cpp
    void on_actUp_triggered() { moveFolder(FolderMove::Up); }
    void on_actDown_triggered() { moveFolder(FolderMove::Down); }
    void on_actUpEnd_triggered() { moveFolder(FolderMove::UpEnd); }
    void on_actDownEnd_triggered() { moveFolder(FolderMove::DownEnd); }
    void moveFolder(FolderMove move);
    bool allowsDrop(const ZoneRow& item, const QString& targetKey) const;
    void on_tree_dragdrop(const QModelIndex& target, const QModelIndex& source);

    const std::unique_ptr<Ui_FrmCfgZones> ui;
    ZoneTables tables{this};
    MainTreeModel* treeModel = nullptr; // null until the tables are loaded, like propModel
    PropModel* propModel = nullptr;
    CPopSelectObject* objectPicker = nullptr;

    // Every item that the window has to find again is known by its kind and key, never by its key alone.
    ZoneEditorMode editorMode = ZoneEditorMode::Browsing;
    ZoneItemId editItem;     // the pending item
    QSet<int> editedColumns; // what the user changed in it
    ZoneItemId currentItem;  // the item whose passport is shown
    ZoneItemId deleteTarget; // the item that the deletion question is about
    ZoneItemId pickerItem;   // the item that the picker was opened for

    // What the next rebuild of the tree is to do.
    bool treeIsStale = false;
    ZoneItemId focusItem;    // the row to show after a change of this window
    ZoneItemId notifiedItem; // otherwise, the item that was last edited or deleted anywhere
    ZoneItemId expandItem;   // the former parent of a dragged item

    bool treeIsEdited = false; // rows have been changed here, not by the tables, since the tree was last loaded
};
