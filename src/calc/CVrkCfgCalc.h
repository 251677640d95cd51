#pragma once

#include "ChangeSetWindow.h"
#include "GroupSheetPC.h"
#include "ModelsPC.h"
#include "ui_PeriodicCalc.h"

class SimCalcSet;

/// The module "PeriodicCalc": groups of cyclic calculations, and the calculations that are linked to each.
/// A group's properties and a link's use flag wait for Save; additions and deletions are sent at once.
/// The page on the right always belongs to the tree's current row.
class CVrkCfgCalc : public ChangeSetWindow, private Ui_PeriodicCalc
{
    Q_OBJECT

public:
    explicit CVrkCfgCalc(CVrkCliApp* app);
    ~CVrkCfgCalc() override;

    /// False after a successful start too.
    bool ModuleStart() override;
    /// The window keeps no state between runs.
    QString GetParamState() override { return " "; }

private:
    // Construction and start
    void createActions();
    void setUpPages();
    void RakeLiteModel();
    void FillMainTable();

    // The page of the current row
    void onCurrentRowChange(const QModelIndex& current);
    void clearPages();
    void SetSheet(int nodeKind);
    void FillPropCalGroup(MDRData* group);
    void FillPropCalculation(MDRData* link);
    void FillList(QStringList* list);
    void refreshPage();
    void showStoredValues() override;

    // Editing, in CVrkCfgCalcEdit.cpp
    void onGroupEdited();
    void OnCheckStatChange(int state);
    void OnA1add();
    void OnA2add();
    void OnAminus();
    /// Takes in the waiting notifications. When the row of that kind and key has gone with them, says so.
    bool isGone(CalcNodeKind kind, const QString& key);
    const MDRData* askCalculation();
    /// The group's link to the calculation, if it has one.
    const MDRData* linkOf(const QString& groupKey, const QString& calculationKey) const;
    bool confirmDeletion(const QString& question);
    void DeleteFromGroup(const QString& groupKey);

    // Notifications, in CVrkCfgCalcNotifications.cpp
    void ReactOnNew(TEventNciParse& event) override;
    void ReactOnUpdate(TEventNciParse& event) override;
    void ReactOnDelete(TEventNciParse& event) override;
    void takeInRecord(const TEventNciParse& event);
    void FindCalcAfterWr();
    void removeRecord(CModelTable* table, CMDArray& changes, const TEventNciParse& event);
    bool isShown(const MDRData* record) const;

    CModelTable* groupTable = nullptr;
    CModelTable* calcNumTable = nullptr;
    CModelTable* fieldsTable = nullptr;
    CModelTable* calcTable = nullptr;
    CMDArray calcGroupChanges;
    CMDArray calcNumChanges;

    std::unique_ptr<TreeModelTabPC> treeModel;
    std::unique_ptr<TreeModelCalcPropPC> propModel; // null unless a group is shown
    MDRData* currentCalcRecord = nullptr;           // null unless a link is shown
    QString addedLinkKey;                           // the link to select when the server reports it
    SimCalcSet* FSimCalcSet = nullptr;              // made on first use
};

/// The window that the entry point created last; null once that is destroyed.
extern CVrkCfgCalc* pCfgCalc;
