#pragma once

#include "CVrkCliMod.h"
#include "UserPswCells.h"
#include "VrkPassport.h"
#include "VrkTabGroup_Lite.h"

#include <array>

class QActionGroup;
class QLabel;
class TEventNciParse;
class Ui_FrmUserPermissions;
class UsersIPRange;

/// The tables of one block, in the order in which the server applies them.
using BlockParts = std::vector<std::pair<std::string, const CMDArray*>>;

/// The window in which permission groups, users and programs are administered: a table for each, and a property sheet.
///
/// Only the record that the sheet shows can have pending changes, and the sheet holds them all: an edit in a table goes
/// there too. Whatever leaves that record saves it first, and stays on it when that is refused or fails. Stored records
/// change through notifications alone.
class CModUserPermissions : public CVrkCliMod
{
    Q_OBJECT

public:
    /// Also the numbers of the pages.
    enum ModeGroup : int { ModeGroups, ModeUsers, ModePrograms, ModeCount };

    explicit CModUserPermissions(CVrkCliApp* app);
    ~CModUserPermissions() override;

    bool ModuleStart() override;
    bool MessageData(MDXCliParam* message) override;
    QString GetParamProfile() override { return stateModule(); }
    bool SetParamState(QString text) override { return setStateModule(text); }
    QString GetParamState() override { return stateModule(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

signals:
    /// Has the sheet follow the current row, once whatever is changing the rows has finished.
    void signClickCurrent();

private slots:
    // The pop-up box finds these by name.
    void confirmDelGroup(QAbstractButton* button);
    void confirmDelUserProg(QAbstractButton* button);
    void confirmRemoveUserBlock(QAbstractButton* button);
    void confirmRemoveProgBlock(QAbstractButton* button);

private:
    /// What each mode has of its own.
    struct Page
    {
        VrkTabGroup_Lite& table;
        QAction* modeAction = nullptr;
        QActionGroup* actions = nullptr;
        QList<QAction*> recordActions{}; // those that a new record, or an edit in the table, disables
    };

    enum class SaveResult { Saved, Refused, Failed };

    // Construction and column widths
    void bindPage(ModeGroup mode, QLayout* layout);
    void bindPassport();
    void onSplitterMoved();
    void resizeColumns(int tableWidth, int propWidth);
    VrkTabGroup_Lite* GetTabGroup() { return &m_Pages[m_ModeGroup].table; }
    void showError(const QString& title, const QString& text);
    void onSignMessage(const QString& text);
    /// Puts a question about a record; the slot gets its key back from confirmedKey.
    void ask(const QString& key, const QString& title, const QString& text, const char* slot);
    /// Empty unless the button accepts.
    QString confirmedKey(QAbstractButton* button);

    // Actions
    QAction* createAction(const char* name, const QString& text, const QString& icon);
    template <class Handler>
    QAction* createAction(ModeGroup mode, const char* name, const QString& text, const QString& icon, Handler handler);
    void SetModeActions();
    void SetGroupsActions();
    void SetUsersActions();
    void SetProgramsActions();
    void FillToolBar();
    void completeToolBar();
    void CreateContextMenu(ModeGroup mode, const QList<QAction*>& furtherActions);
    void SetEnabledActGroup(ModeGroup mode, bool on);

    // Start-up
    void PrepareSubEvent();
    void loadMdxTables();
    void takeLiteTable(CLiteModel* model, CModelTable& table);
    void FillCmdArray(const char* request, CMDArray& out);
    void initializeAfterLoad();
    void loadView(const CModelTable& table, CMDArray& view);
    void correctCategoryPermissionGroups();
    int MaxPswTryCnt() const;
    void preparePassport();
    void createColumnsGroups();
    void createColumnsUsers();
    void createColumnsPrograms();
    void addTriesColumn(QVector<RecordColumn>& columns) const;
    void loadRows();
    /// Null when "Permissions" could not be loaded.
    const CMDArray* knownPermissions() const;

    // Modes and state
    void SetModeGroupView(ModeGroup mode);
    /// The mode stays when the save is refused or fails.
    void ExecModeActGroup(ModeGroup mode);
    void SetVisTabsPassport();
    void OntabBarClicked(int index) { m_PasspTabIndex = index; }
    void updateCountLabel();
    QString stateModule() const;
    bool setStateModule(const QString& text);
    bool restoreMode(const QString& name);
    void ExecAboutProg();

    // The current row and the sheet
    void onRowPressed();
    void onSignClickCurrent();
    /// Drops whatever is pending.
    void showCurrentRow();
    /// Why the shown group has no bit of its own; empty in the other modes.
    QString noBitLine();
    void followNoBitLine(const QString& before);
    const CModelTable* getLiteModel(const QString& key);
    void onPasspChanged();
    void onTabGroupChanged(const QByteArray& field, const QVariant& value);
    bool isPending() const;
    void AvailEdit(bool on);
    /// False, after saying that it must be saved first, for an account that exists only here.
    bool isStoredAccount(const QString& key, const QString& title);

    // Adding and deleting
    void AddNewGroup();
    void AddCopyGroup();
    std::optional<int> numberForNewGroup();
    void addGroup(int number, const QString& sourceKey);
    void AddNewUserProg();
    void showNewRecord(const QString& key);
    void UndoTemporary();
    void DelGroup();
    void DelUserProg();
    /// Whether the question may be put; it leaves what is pending alone.
    bool mayDelete(const QString& key);
    bool requirePermissions();
    /// The table and the table view of a mode's records.
    CModelTable& tableOf(ModeGroup mode) { return mode == ModeGroups ? m_PermissionGroups : m_Users; }
    CMDArray& viewOf(ModeGroup mode) { return mode == ModeGroups ? m_GroupsCMDArray : m_UsersProgramsCMDArray; }

    // Saving and cancelling
    SaveResult onActSave_Triggered();
    /// Null, after a message, when a check fails.
    std::unique_ptr<VrkPassport::Changes> checkedChanges();
    bool checkGroup(MDRData* group);
    bool checkAccount(const MDRData* account);
    void flagChanges(VrkPassport::Changes& changes, const QByteArray& passwordHash);
    /// Sends the deletion, with what is pending, as one block.
    void sendDeletion(const CModelTable& table, const QString& key);
    /// Sends the parts as one block. Stored, the window shows what the server holds now; a failure is reported and
    /// leaves what is pending as it was.
    bool sendBlock(const BlockParts& parts);
    void onActCancel_Triggered();
    void Cancel();

    // Notifications
    void applyToObject(const TEventNciParse& event, CModelTable& table, CMDArray& view);
    void UpdateRecCMDArray(CMDArray& view, const CModelTable& table, const QString& key);
    void showInserted(const CModelTable& table, const QString& key);
    /// Gives an account an entry of failed tries, 0, unless it has one.
    void countTries(const QString& key);
    void setTries(const QString& key, int tries);
    void keepNewGroupNumberFree(const QString& notifiedKey);
    void deleteObject(const QString& key, CModelTable& table, CMDArray& view);
    void applyToOperation(const TEventNciParse& event);
    void UpdatePermissions(const TEventNciParse& event);
    void onPasswordTry(const TEventNciParse& event);
    void reportDroppedEdit();

    // Passwords and PIN codes
    bool GetPswPassword(QByteArray& hash, const QString& mismatchTitle);
    void ChangePswPassword();
    void ChangePin();
    void DelPswPassword();
    using AccountFields = std::vector<std::pair<const char*, QVariant>>;
    /// Stores the fields of one account in one block.
    bool DoSqlUpdate(const QString& key, const AccountFields& fields, QString* err);
    /// The account's record after what is queued is in; null, and the user told, when it is gone.
    const MDRData* accountNow(const QString& key, const QString& title);

    // Failed-login blocks
    void GetBlokingUsers();
    void CheckLock(const QString& key);
    void ActRemoveUserBlock();
    void ActRemoveProgBlock();
    void removeBlock(const QString& key, bool program);

    // Allowed addresses
    void SetIPRange();
    void onSignSetIP(const QString& text);
    void onSignSetIP_TU(const QString& text);
    bool returnToAddressOwner();
    static bool sameAddresses(const QString& given, const QString& opened);

    std::unique_ptr<Ui_FrmUserPermissions> ui;

    // A table that could not be loaded has no fields. The data comes before the widgets that point into it.
    CModelTable m_Fields{"Fields", {}};
    CModelTable m_Operations{"Operations", {}};
    CModelTable m_PermissionGroups{"PermissionGroups", {}};
    CModelTable m_Users{"Users", {}};
    CMDArray m_cmd_Permissions;
    CMDArray m_System;
    CMDArray m_GroupsCMDArray;
    CMDArray m_UsersProgramsCMDArray;
    CLiteModel m_LiteModel;             // the shown record, as the server last gave it
    int m_MaxPswTryCnt = 0;             // 0: no limit, and nothing is counted
    QHash<QString, int> m_BlockedUsers; // failed password entries by account
    UserPswDaysCell m_PswDaysCell{&m_System};
    UserPswTryCntCell m_PswTryCntCell{&m_BlockedUsers, &m_MaxPswTryCnt};

    VrkTabGroup_Lite m_TabGr_Groups;
    VrkTabGroup_Lite m_TabGr_Users;
    VrkTabGroup_Lite m_TabGr_Programs;
    std::array<Page, ModeCount> m_Pages{{{m_TabGr_Groups}, {m_TabGr_Users}, {m_TabGr_Programs}}};
    VrkPassport m_Passport;
    UsersIPRange* m_UsersIPRange = nullptr;
    QLabel* m_CountLabel = nullptr;
    QAction* m_ActSave = nullptr;
    QAction* m_ActCancel = nullptr;
    QAction* m_ActPinCode = nullptr;
    QAction* m_ActIPRange = nullptr;
    QAction* m_ActResetPsw = nullptr;
    QAction* m_ActUnblockUser = nullptr;
    QAction* m_ActUnblockProgram = nullptr;

    ModeGroup m_ModeGroup = ModeGroups;
    int m_PasspTabIndex = 0;
    QString m_CurrentKey;     // the row that the sheet is for
    bool m_NewRecord = false; // that row exists only here
    bool m_Saving = false;
    QString m_AskedKey;                            // the record that the pop-up's question is about
    QString m_AddressKey;                          // the user that the address dialog was opened for
    std::pair<QString, QString> m_OpenedAddresses; // his two lists as the dialog got them
};

/// Words a refusal that the server did not explain.
QString GetStringDescriptionError(int code);
