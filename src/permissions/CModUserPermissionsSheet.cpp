// Keeping the property sheet on the current row, and the window's state in step with what is pending.

#include "CModUserPermissions.h"

#include "ServerTables.h"
#include "ui_FrmUserPermissions.h"

namespace {

using Mode = CModUserPermissions::ModeGroup;

PassportRules sheetRules(Mode mode)
{
    const QByteArrayList neverShown{"KeyLink", "psw_log", "program", "psw_cmd"};
    const QByteArrayList ofPeople{"firstName",     "midlName", "phone",      "department", "post",
                                  "MenuFolderKey", "userAddr", "userTUAddr", "psw_ChgTime"};
    switch (mode) {
    case Mode::ModeUsers: return {neverShown, {"psw_ChgTime", "userAddr", "userTUAddr", "psw_CntFails"}, {}};
    case Mode::ModePrograms:
        return {neverShown + ofPeople,
                {"psw_CntFails"},
                {{"lastName", QObject::tr("Примечание")}, {"login_", QObject::tr("Имя программы")}}};
    default: return {};
    }
}

constexpr PropTreeModel1::Groups offeredGroups[] = {PropTreeModel1::NoGroups, PropTreeModel1::UserGroups,
                                                    PropTreeModel1::ProgramGroups};

} // namespace

// A press on the shown row reads it again; a press on another one moves the current row, and that is followed.
void CModUserPermissions::onRowPressed()
{
    if (GetTabGroup()->currentKey() == m_CurrentKey && !isPending())
        showCurrentRow();
}

// The sheet holds the edits of its row alone: when they are not stored, the selection goes back to that row, where they
// wait to be saved again or cancelled.
void CModUserPermissions::onSignClickCurrent()
{
    if (m_Saving || GetTabGroup()->currentKey() == m_CurrentKey)
        return;
    if (onActSave_Triggered() != SaveResult::Saved)
        GetTabGroup()->setCurrentKey(m_CurrentKey);
    else if (GetTabGroup()->currentKey() != m_CurrentKey)
        showCurrentRow();
}

void CModUserPermissions::showCurrentRow()
{
    m_Passport.ClearAll();
    ui->statusBar->clearMessage();
    m_CurrentKey = GetTabGroup()->currentKey();
    if (!m_CurrentKey.isEmpty()) {
        GetTabGroup()->setCurrentKey(m_CurrentKey);
        const CModelTable* table = m_NewRecord ? &tableOf(m_ModeGroup) : getLiteModel(m_CurrentKey);
        m_Passport.SetObjectGroup(m_CurrentKey, table, sheetRules(m_ModeGroup), offeredGroups[m_ModeGroup]);
        if (const QString line = noBitLine(); !line.isEmpty())
            ui->statusBar->showMessage(line);
    }
    CheckLock(m_CurrentKey);
    onPasspChanged();
}

QString CModUserPermissions::noBitLine()
{
    const MDRData* group = m_ModeGroup == ModeGroups ? findByKey(m_PermissionGroups.array, m_CurrentKey) : nullptr;
    return noBitReason(group, m_PermissionGroups.array);
}

// Another workstation may give the shown group's number to another group too, or take it back.
void CModUserPermissions::followNoBitLine(const QString& before)
{
    const QString line = noBitLine();
    if (line == before)
        return;
    if (!line.isEmpty())
        ui->statusBar->showMessage(line);
    else if (ui->statusBar->currentMessage() == before)
        ui->statusBar->clearMessage();
}

// A failure goes to the status bar: a box would replace the one about a failed save, which often comes just before.
const CModelTable* CModUserPermissions::getLiteModel(const QString& key)
{
    m_LiteModel.Clear();
    const ServerReply reply(session(), "LiteModel", "obj=" + key.toUtf8());
    QString error;
    if (checkReply(reply, &error) && !m_LiteModel.LoadFromBuff(reply.payload().constData(), reply.payload().size()))
        error = getServerErrorText(ReplyDamaged);
    if (!error.isEmpty()) {
        LogFile(LogLevelError, "CModUserPermissions::getLiteModel " + key, error);
        ui->statusBar->showMessage(tr("Не удалось прочитать свойства. %1").arg(error));
    }
    return m_LiteModel.GetTableByName(tableOf(m_ModeGroup).name);
}

void CModUserPermissions::onPasspChanged()
{
    GetTabGroup()->SetChangedValues(m_Passport.key(), m_Passport.edits());
    AvailEdit(isPending());
    if (m_NewRecord || !isPending())
        SetEnabledActGroup(m_ModeGroup, !m_NewRecord);
}

void CModUserPermissions::onTabGroupChanged(const QByteArray& field, const QVariant& value)
{
    m_Passport.SetChangedValue(field, value);
    SetEnabledActGroup(m_ModeGroup, !m_NewRecord && !m_Passport.hasChanges());
}

bool CModUserPermissions::isPending() const
{
    return m_NewRecord || m_Passport.hasChanges() || m_Passport.isTyping() || m_Pages[m_ModeGroup].table.isTyping();
}

// Credentials and blocks go to the server at once, and it knows nothing of an account that has not been saved, or
// that another workstation has deleted.
bool CModUserPermissions::isStoredAccount(const QString& key, const QString& title)
{
    if (key.isEmpty())
        return false;
    if (!m_NewRecord || key != m_CurrentKey)
        return accountNow(key, title);
    popUp(title,
          m_ModeGroup == ModePrograms ? tr("Программа еще не сохранена. Сначала сохраните ее.")
                                      : tr("Пользователь еще не сохранен. Сначала сохраните его."),
          MessageIconNotice, MessageOk);
    return false;
}

void CModUserPermissions::AvailEdit(bool on)
{
    m_ActSave->setEnabled(on);
    m_ActCancel->setEnabled(on);
    SetIsEdit(on);
}
