// Loading the tables. The start never stops early: what could not be loaded stays empty.

#include "CModUserPermissions.h"

#include "AccountRules.h"
#include "CVrkTools.h"
#include "GroupRules.h"
#include "ServerTables.h"

#include <QLoggingCategory>
#include <QMessageBox>

namespace {

// Debug messages of this category are off by default, since its lowest level is QtInfoMsg. The
// record counts that FillCmdArray traces appear once logging rules enable them.
Q_LOGGING_CATEGORY(loadTrace, "vrk.permissions", QtInfoMsg)

void showDiagnostic(const QString& text)
{
    // The box is modal, so the start waits here until it is closed and then goes on.
    QMessageBox::information(nullptr, {}, text, QMessageBox::Ok);
}

} // namespace

// The order of the steps matters. The views fall back on the tables, so the tables come first. The
// limit is read from m_System and must be known before the columns are made, because
// addTriesColumn asks for it. The group columns take their choices from m_Passport, which
// preparePassport fills. Rows come after the category correction and the columns. The result is
// true even when a load has failed.
bool CModUserPermissions::ModuleStart()
{
    SetModTitle(tr("Пользователи и группы"), "");
    // Subscribing before the first read leaves no gap between reading and listening in which a
    // change would go unnoticed.
    PrepareSubEvent();
    loadMdxTables();
    initializeAfterLoad();
    correctCategoryPermissionGroups();
    m_MaxPswTryCnt = MaxPswTryCnt();
    // With a limit of 0 there is no blocking to show, so neither the blocked accounts are fetched
    // nor the tries column is added.
    if (m_MaxPswTryCnt != 0)
        GetBlokingUsers();
    completeToolBar();
    preparePassport();
    createColumnsGroups();
    createColumnsUsers();
    createColumnsPrograms();
    loadRows();
    SetModeGroupView(m_ModeGroup);
    return true;
}

void CModUserPermissions::PrepareSubEvent()
{
    constexpr int codes[] = {EventInserted, EventUpdated, EventDeleted, EventPasswordTry};
    subscriber()->SubEvent(codes, std::size(codes));
}

// A failed request is logged and the loop below still runs, because takeLiteTable copes with a
// null model and with a table that is not there.
void CModUserPermissions::loadMdxTables()
{
    CToolLiteModel tool(this);
    tool.tables = QStringList{"Operations", "PermissionGroups", "Users"};
    if (!tool.Perform(false))
        LogFile(LogLevelError, "CModUserPermissions::loadMdxTables", tool.errorText());
    for (CModelTable* table : {&m_Fields, &m_Operations, &m_PermissionGroups, &m_Users})
        takeLiteTable(tool.model(), *table);
    setSearchKeys(m_Operations.array, {}, KeyExact);
    // The position in this list fixes the search key's number: nameLoc is GroupsByName (1) and
    // number_ is GroupsByNumber (2). Reordering the fields would make CheckNameField search by the
    // wrong one.
    setSearchKeys(m_PermissionGroups.array, {"nameLoc", "number_"}, KeyExact);
    setSearchKeys(m_Users.array, {"login_"}, KeyExact);

    FillCmdArray("Permissions,KeyLink,mask,TablesKey,PermissionGroupsKey", m_cmd_Permissions);
    setSearchKeys(m_cmd_Permissions, {}, KeyExact);
    if (m_cmd_Permissions.RecCount() == 0)
        showDiagnostic("!m_cmd_Permissions->RecCount()");
    FillCmdArray("System,KeyLink,SPARAM,SVALUE", m_System);
    setSearchKeys(m_System, {"SPARAM"}, KeyExact);
}

void CModUserPermissions::takeLiteTable(CLiteModel* model, CModelTable& table)
{
    // The records are taken out of the loaded model, not looked up there later. A missing table
    // leaves the member as it was and is reported, except for m_Fields, which is passed over
    // silently.
    if (CModelTable* loaded = model ? model->GetTableByName(table.name) : nullptr)
        table.array.TakeFrom(loaded->array);
    else if (&table != &m_Fields)
        showDiagnostic("!m_" + QString::fromStdString(table.name));
}

// The request is the table's name followed by its fields, separated by commas. A failure is logged
// and shown but not returned, so callers judge by the contents of the array, as knownPermissions
// does.
void CModUserPermissions::FillCmdArray(const char* request, CMDArray& out)
{
    QString error;
    if (GetTableRecords(session(), request, out, &error)) {
        qCDebug(loadTrace) << "tblname:" << request << "RecCount()=" << out.RecCount();
        return;
    }
    LogFile(LogLevelError, QString("CModUserPermissions::FillCmdArray %1").arg(request), error);
    showDiagnostic("CModUserPermissions::FillCmdArray : str");
}

void CModUserPermissions::initializeAfterLoad()
{
    loadView(m_PermissionGroups, m_GroupsCMDArray);
    loadView(m_Users, m_UsersProgramsCMDArray);
    if (m_UsersProgramsCMDArray.RecCount() == 0)
        showDiagnostic(QString("m_UsersProgramsCMDArray.RecCount() = %1").arg(0));
}

void CModUserPermissions::loadView(const CModelTable& table, CMDArray& view)
{
    // A table without fields was not loaded, so there is nothing to ask a view for and nothing to
    // fall back on.
    if (table.array.FldCount() == 0)
        return;
    CVrkToolGetTableView tool(this);
    tool.table = QString::fromStdString(table.name);
    if (!tool.Perform(false) || !tool.takeResult(view)) {
        LogFile(LogLevelError, "CModUserPermissions::initializeAfterLoad " + tool.table, tool.errorText());
        // Without a view from the server the plain table is shown. Its fields may differ from a
        // view's, which is why createColumnsGroups checks for "_category".
        view.CopyFrom(&table.array, CopyAllForWrite);
    }
    setSearchKeys(view, {}, KeyExact);
    // The view's records are changed in place afterwards, for instance by correctCategory, so they
    // have to be writable.
    MDAUnpackForWrite(view.arrayHandle);
}

void CModUserPermissions::correctCategoryPermissionGroups()
{
    for (MDRData* group : allRecords(m_GroupsCMDArray))
        correctCategory(group);
}

int CModUserPermissions::MaxPswTryCnt() const
{
    // An invalid setting converts to 0, which counts as no limit.
    return systemNumber(m_System, "MAX_PSW_TRY_CNT").toInt();
}

void CModUserPermissions::preparePassport()
{
    // knownPermissions() may be null here, when the masks could not be read.
    m_Passport.PrepareListsForUsersAndGroups(
        {&m_Fields.array, &m_PermissionGroups, &m_Users, &m_Operations, knownPermissions()});
    CMDArray menus;
    // The menus are a convenience of the sheet: if they cannot be read, the failure is logged
    // without a box and the sheet is left without them.
    if (QString error; GetTableRecords(session(), "MenuFolder,KeyLink,caption,isFolder", menus, &error))
        m_Passport.fields().setMenus(menus);
    else
        LogFile(LogLevelError, "CModUserPermissions::preparePassport MenuFolder", error);
}

void CModUserPermissions::createColumnsGroups()
{
    // The worded field is shown when the view has it, otherwise the plain number. In both cases
    // "category" stays the source field, and its choices come from the sheet, so preparePassport
    // must have run.
    const bool worded = MDRFldByName(m_GroupsCMDArray.arrayHandle, "_category");
    RecordColumn category{worded ? "_category" : "category", tr("Категория группы")};
    category.sourceField = "category";
    category.choices = m_Passport.fields().choices(m_PermissionGroups.name, category.sourceField);
    m_TabGr_Groups.Initialization(&m_GroupsCMDArray,
                                  {{"nameLoc", tr("Наименование")}, category, {"comment", tr("Примечание")}});
}

void CModUserPermissions::createColumnsUsers()
{
    QVector<RecordColumn> columns{{"department", tr("Подразделение")},
                                  {"login_", tr("Учетная запись")},
                                  {"lastName", tr("Фамилия")},
                                  {"firstName", tr("Имя")},
                                  {"midlName", tr("Отчество")}};
    addTriesColumn(columns);
    columns.append({"psw_ChgTime", tr("Срок пароля"), tr("Оставшееся кол-во дней действия пароля"), &m_PswDaysCell});
    m_TabGr_Users.Initialization(&m_UsersProgramsCMDArray, columns);
}

void CModUserPermissions::createColumnsPrograms()
{
    QVector<RecordColumn> columns{{"login_", tr("Имя программы")}, {"lastName", tr("Примечание")}};
    addTriesColumn(columns);
    m_TabGr_Programs.Initialization(&m_UsersProgramsCMDArray, columns);
}

// The tries are no field of the record; they take the place of one that the tables do not show.
void CModUserPermissions::addTriesColumn(QVector<RecordColumn>& columns) const
{
    // Against a limit of 0, UserPswTryCntCell would call an account with 0 tries blocked, because
    // 0 >= 0.
    if (m_MaxPswTryCnt != 0)
        columns.append({"phone", tr("Неверный пароль"), tr("Кол-во попыток ввода неверного пароля"), &m_PswTryCntCell});
}

// Users and programs share one array and are split by the "program" flag, so an account lands in
// exactly one of the two lists. The lists hold pointers into that array, not copies.
void CModUserPermissions::loadRows()
{
    MDList users, programs;
    for (MDRData* account : allRecords(m_UsersProgramsCMDArray))
        MDLAdd(boolOf(account, "program") ? &programs : &users, account);
    m_TabGr_Groups.LoadData({allRecords(m_GroupsCMDArray)}, "nameLoc");
    if (!m_TabGr_Users.LoadData(std::move(users), "lastName"))
        showDiagnostic("if (!m_TabGr_Users->LoadData(&m_UsersMDList))");
    if (!m_TabGr_Programs.LoadData(std::move(programs), "login_"))
        showDiagnostic("if (!m_TabGr_Programs->LoadData(&m_ProgramsMDList))");
}

const CMDArray* CModUserPermissions::knownPermissions() const
{
    // A table that was read has fields even when it has no records. Null therefore means that the
    // masks are unknown, not that there are none, and freeGroupNumber then does not go back to
    // lower numbers.
    return m_cmd_Permissions.FldCount() > 0 ? &m_cmd_Permissions : nullptr;
}
