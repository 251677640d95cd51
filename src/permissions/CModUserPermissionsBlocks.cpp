// Accounts that are blocked after too many wrong passwords.

#include "CModUserPermissions.h"

#include "AccountRules.h"
#include "LongTexts.h"

#include <QAction>
#include <QMessageBox>

namespace {

// Names and the server's texts are data, and must not be taken for markup.
void inform(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

// The count is stored even when it is zero, so a key in m_BlockedUsers means that the account's
// tries are followed. An account whose query fails gets no entry: CheckLock and onPasswordTry then
// pass over it.
void CModUserPermissions::GetBlokingUsers()
{
    for (const MDRData* account : allRecords(m_Users.array, ByKeyLink)) {
        const QString key = keyOf(account);
        int tries = 0;
        if (QString error; GetUserBlock(session(), key, tries, error))
            m_BlockedUsers.insert(key, tries);
        else
            inform(tr("Предупреждение"), tr("Для пользователя %1 возникла ошибка: %2").arg(key, error));
    }
}

// Only the record on the sheet decides the two actions, so a change for another account returns at
// once. A key without a count leaves both actions as they are.
void CModUserPermissions::CheckLock(const QString& key)
{
    if (key != m_CurrentKey || !m_BlockedUsers.contains(key))
        return;
    const bool hasFailed = m_BlockedUsers[key] > 0;
    // At most one of the two is enabled: 3 failed tries in ModeUsers enable the user's action and
    // disable the program's. In ModeGroups both are disabled.
    m_ActUnblockUser->setEnabled(hasFailed && m_ModeGroup == ModeUsers);
    m_ActUnblockProgram->setEnabled(hasFailed && m_ModeGroup == ModePrograms);
}

void CModUserPermissions::ActRemoveUserBlock()
{
    const QString key = GetTabGroup()->currentKey();
    if (isStoredAccount(key, tr("Разблокировка пользователя")))
        ask(key, tr("Подтверждение разблокировки"), tr("Вы действительно хотите разблокировать пользователя?"),
            SLOT(confirmRemoveUserBlock(QAbstractButton*)));
}

void CModUserPermissions::ActRemoveProgBlock()
{
    const QString key = GetTabGroup()->currentKey();
    if (isStoredAccount(key, tr("Разблокировка программы")))
        ask(key, tr("Подтверждение разблокировки"), tr("Вы действительно хотите разблокировать программу?"),
            SLOT(confirmRemoveProgBlock(QAbstractButton*)));
}

void CModUserPermissions::confirmRemoveUserBlock(QAbstractButton* button)
{
    removeBlock(confirmedKey(button), false);
}

void CModUserPermissions::confirmRemoveProgBlock(QAbstractButton* button)
{
    removeBlock(confirmedKey(button), true);
}

// An empty key means that there is nothing confirmed to do. The account is looked up again because
// it may have been renamed or deleted while the question was open. The count in m_BlockedUsers is
// not changed here; setTries does that when a notification brings a new one.
void CModUserPermissions::removeBlock(const QString& key, bool program)
{
    const MDRData* account =
        key.isEmpty() ? nullptr
                      : accountNow(key, program ? tr("Разблокировка программы") : tr("Разблокировка пользователя"));
    if (!account)
        return;
    const QString name = quotedName(accountDisplayName(account, program));
    const QString done = program ? tr("Программа %1 разблокирована.") : tr("Пользователь %1 разблокирован.");
    const QString failed = program ? tr("При разблокировке для программы %1 возникла ошибка: %2")
                                   : tr("При разблокировке для пользователя %1 возникла ошибка: %2");
    // The two-argument arg() fills both places in one pass, so a "%1" inside the server's text
    // stays as it is.
    if (QString error; RemoveUserBlock(session(), key, error))
        inform(tr("Уведомление"), done.arg(name));
    else
        inform(tr("Предупреждение"), failed.arg(key, error));
}
