#pragma once

#include "ChangeSetWindow.h"
#include "ColumnWidths.h"
#include "FlagModels.h"
#include "FormatModels.h"
#include "TreeModelArchProp.h"
#include "TreeModelTab.h"
#include "ui_ArchEdit.h"

#include <QAction>
#include <QFile>
#include <QPointer>

class ErrOnDel;

/// The archive configurator: archives of measurements, their groups, and each group's flag bits and value formats.
/// Edits of properties wait for Save; adding and deleting go to the server at once, each press in one block.
class CVrkArchEdit : public ChangeSetWindow, private Ui_MainWindow
{
    Q_OBJECT

public:
    explicit CVrkArchEdit(CVrkCliApp* app);
    ~CVrkArchEdit() override;

    /// Always false.
    bool ModuleStart() override;
    void ModuleStop() override;
    void MessageOn() override;
    /// Reads the text that the host has kept, not the argument.
    bool SetParamState(QString) override;
    QString GetParamState() override { return trSizes.Str4Save(); }
    void ModDataEditPost() override { SaveAllInBD(); }

    /// How many archives other than that one the server holds at the place (path and file name).
    int archivesAt(const QString& place, const QString& archiveKey);
    const CMDArray& calculations() const { return calcTable->array; }

protected:
    void ReactOnNew(TEventNciParse& event) override;
    void ReactOnUpdate(TEventNciParse& event) override;
    void ReactOnDelete(TEventNciParse& event) override;
    void showStoredValues() override;

private:
    // Building, starting and stopping: CVrkArchEdit.cpp
    void openDebugFile();
    void createActions();
    void TuningPropTab_1();
    void TuningPropTab_2();
    void setUpViews();
    void setUpMenusAndKeys();
    void RakeLiteModel();
    void createModels();
    void connectModels();
    void FillMainTable();
    void releaseModels();
    void OnPressS();
    void OnShowSigMess(const QString& mess);
    std::array<QTreeView*, ColumnWidths::ViewCount> views() const;
    void setTrHeadSize(ColumnWidths::View view);
    void OnHeadTreeResize(ColumnWidths::View view, int section, int width);
    static void showModel(QTreeView* view, QAbstractItemModel* model);

    // What the tabs show: CVrkArchEditSheets.cpp
    void onCurrentRowChange(const QModelIndex& current);
    void OnTreeViewclicked(const QModelIndex& index);
    void showCurrentOrFirstRow();
    /// At most one of the two is not null.
    void showRecords(MDRData* archive, MDRData* group);
    void SetSheet(int nodeKind);
    void refreshSheets();
    void AggregateDataManipulate();
    void followEditedField(const QByteArray& name);
    void hideRowsAfter(const QModelIndex& row, int count, bool hidden);
    void confirmEdit(const QString& question, const std::function<void()>& write);
    void OncurrentChanged();

    // Notifications: CVrkArchEditNotifications.cpp
    MDRData* takeForDeletion(const CModelTable* table, CMDArray& changes, const TEventNciParse& event);
    // These take null for a record that the table does not have.
    void followArchive(MDRData* archive);
    void followGroup(MDRData* group);
    void followFlag(const MDRData* flag);
    void followFormat(MDRData* format);
    void removeFromTree(MDRData* record);
    void removeRowOf(const MDRData* record);
    void removeFlag(MDRData* flag);
    void removeFormat(MDRData* format);
    bool isBusyEditing() const;

    // Adding and deleting archives and groups: CVrkArchEditRecords.cpp
    void OnA1add();
    void OnA2add();
    void OnAminus();
    /// The row of the main tree that shows the archive or group of that key, if any.
    QModelIndex rowOf(const CMDArray& table, const QString& key) const;
    bool BeforeDel(const QModelIndex& index);
    void showGroupsInUse(const QStringList& lines);
    void deleteArchive(const QString& key);
    void deleteGroup(const QString& key);
    /// Deletes the groups with their flags and value formats, and then the further records, in one block.
    bool sendGroupDeletions(const QStringList& groups, const std::vector<Deletions>& after);

    // The flags tab: CVrkArchEditFlags.cpp
    void FillFLags(const MDRData* group);
    QModelIndex currentFlag() const;
    void showFlagsThrough(QAbstractItemModel* model);
    void refreshFlags();
    void setStatusFlagBut();
    void OnClickedFlags();
    void showPriority(const QModelIndex& flag);
    bool onSaveFlagInfo(const QVariantMap& place, const char* field, const QVariant& value);
    void OnHideNotUsed();
    void OnSortByPriority();
    void OnMoveByPriorityUp();
    void OnMoveByPriorityDown();
    void treeView_F_PriorChange(int step);
    void OnClearFlagDesc();

    // The value formats tab: CVrkArchEditFormats.cpp
    void FillValues(const MDRData* group);
    const MDRData* currentFormat() const;
    void OnAddValueB();
    void OnDelValueB();
    void deleteFormat(const QString& key);

    QFile FFstderr{"myfile.txt"};
    ColumnWidths trSizes;

    // liteModel owns the tables.
    CModelTable* archTable = nullptr;
    CModelTable* groupTable = nullptr;
    CModelTable* flagsTable = nullptr;
    CModelTable* valuesTable = nullptr;
    CModelTable* fieldsTable = nullptr;
    CModelTable* calcTable = nullptr;
    CMDArray archChanges;
    CMDArray groupChanges;
    CMDArray flagChanges;
    CMDArray valueChanges;

    // These exist from a successful ModuleStart to ModuleStop.
    std::unique_ptr<TreeModelTab> treeModel;
    std::unique_ptr<TreeModelArchProp> archPropModel;
    std::unique_ptr<TreeModelArchProp> groupPropModel;
    std::unique_ptr<TreeModelArchGroupFlags> flagModel;
    std::unique_ptr<ProxyFlagsModelN> flagProxy;
    std::unique_ptr<ModelFmtValues> valueModel;
    std::unique_ptr<ProxyFmtValuesModel> valueProxy;

    QAction* addArchAct = nullptr;
    QAction* addGroupAct = nullptr;
    QAction* hideUnusedAct = nullptr;
    QAction* sortPriorityAct = nullptr;
    QAction* moveUpAct = nullptr;
    QAction* moveDownAct = nullptr;
    QAction* clearFlagAct = nullptr;
    ErrOnDel* FErrOnDel = nullptr;

    QString m_addedArchive;   // the key of the last one added here
    QString m_arrivedArchive; // the key of the one to select when the waiting notifications are in
};

/// The archive configurator that the factory made last. Its dialogs and checks reach their window through this.
extern QPointer<CVrkArchEdit> pCArch;
