// Passwords and PIN codes. They go to the server at once, in their stored form, apart from the pending changes.
// The dialogs let notifications in, so the account is remembered by its key.

#include "CModUserPermissions.h"

#include "AccountRules.h"
#include "ChangeSets.h"
#include "LongTexts.h"
#include "PswWrite.h"
#include "ServerTables.h"

#include <QMessageBox>

namespace {

// The caption serves twice, as the label beside the input and as the subject of the mismatch
// message.
struct SecretPrompt
{
    QString title;
    QString caption;
    QString mismatchTitle;
};

void warn(const QString& title, const QString& text)
{
    QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
}

// Gives one attempt: cancelling, a mismatch and a text that the server cannot store all return
// nullopt, the last two after a warning. Callers need only stop.
std::optional<QString> askSecret(const SecretPrompt& prompt)
{
    CPswWrite dialog;
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog.setWindowTitle(prompt.title);
    dialog.label_3->setText(prompt.caption);
    dialog.exec();
    if (!dialog.m_Accepted)
        return std::nullopt;
    const QString secret = dialog.edPswNew->text();
    if (secret != dialog.edPswConfirm->text())
        warn(prompt.mismatchTitle, QObject::tr("%1 и строка подтверждения не совпадают").arg(prompt.caption));
    else if (!isServerText(secret))
        warn(prompt.title, unstorableTextMessage());
    else
        return secret;
    return std::nullopt;
}

// The stored form is read up to its first zero byte, so the buffer has room for 71 characters and
// the terminator. The hash is assigned whatever the outcome; only a true result makes it usable.
bool PswHashGen(const QString& password, QByteArray& hash)
{
    char stored[72];
    const bool derived = RSAKeyGenerate(toServerText(password), stored, sizeof stored);
    hash = stored;
    return derived;
}

QString notDerivedText()
{
    return QObject::tr("Не удалось зашифровать введенное значение.");
}

} // namespace

// Also called by onActSave_Triggered for a new user, which is why the hash is handed back instead
// of sent. The password rules are checked on the plain text, before hashing, as they could not be
// checked on the hash. Use the hash only when this returns true.
bool CModUserPermissions::GetPswPassword(QByteArray& hash, const QString& mismatchTitle)
{
    const auto password = askSecret({tr("Смена пароля"), tr("Новый пароль"), mismatchTitle});
    if (!password)
        return false;
    if (QString reason; !session()->PasswordValidation(toServerText(*password), &reason))
        warn(tr("Ошибка ввода пароля"), tr("Введенный пароль не удовлетворяет требованию: %1").arg(reason));
    else if (!PswHashGen(*password, hash))
        warn(tr("Ошибка ввода пароля"), notDerivedText());
    else
        return true;
    return false;
}

void CModUserPermissions::ChangePswPassword()
{
    const QString title = tr("Смена пароля");
    const QString key = GetTabGroup()->currentKey();
    QByteArray hash;
    if (key.isEmpty() || !isStoredAccount(key, title) || !GetPswPassword(hash, title))
        return;
    // The record is fetched after the dialog, not before: a notification handled meanwhile could
    // have deleted it and left a pointer to nothing.
    const MDRData* account = accountNow(key, title);
    if (!account)
        return;
    const QString changed = tr("Пароль для пользователя %1 изменен").arg(quotedName(textOf(account, "lastName")));
    // The hash and its time go together, or the password's age would be counted from the one before.
    if (QString error; !DoSqlUpdate(key, {{"psw_log", hash}, {"psw_ChgTime", passwordTimeNow()}}, &error))
        showError(title, error);
    else
        popUp(title, changed, MessageIconNotice, MessageOk);
}

// A PIN does not go through PasswordValidation, and UserPinHash is given the account's key along
// with the PIN.
void CModUserPermissions::ChangePin()
{
    const QString title = tr("Задание PIN-кода на телеуправление");
    const QString key = GetTabGroup()->currentKey();
    if (key.isEmpty() || !isStoredAccount(key, title))
        return;
    const auto pin = askSecret({title, tr("Новый PIN-код"), title});
    // Without a PIN accountNow is not called, so a cancelled dialog ends without a message about
    // the account.
    const MDRData* account = pin ? accountNow(key, title) : nullptr;
    if (!account)
        return;
    const QString name = quotedName(textOf(account, "lastName"));
    const QByteArray hash = app()->UserPinHash(*pin, &key);
    // The error starts as the hashing message. An empty hash skips the update and shows that text;
    // otherwise DoSqlUpdate gets the same string for its own error.
    if (QString error = notDerivedText(); hash.isEmpty() || !DoSqlUpdate(key, {{"psw_cmd", hash}}, &error))
        return showError(title, error);
    popUp(title, tr("PIN-код на телеуправление для пользователя %1 установлен").arg(name), MessageIconNotice,
          MessageOk);
}

void CModUserPermissions::DelPswPassword()
{
    const QString title = tr("Сброс пароля");
    const QString key = GetTabGroup()->currentKey();
    if (!isStoredAccount(key, title))
        return;
    // No dialog has run since the key was read, so the record is taken straight from the table,
    // without accountNow.
    const MDRData* account = findByKey(m_Users.array, key);
    const QString name = quotedName(textOf(account, "lastName"));
    if (QString error; DoSqlUpdate(key, {{"psw_log", {}}}, &error))
        popUp(title, tr("Для программы %1 пароль сброшен").arg(name), MessageIconNotice, MessageOk);
    else
        showError(title, tr("Ошибка сброса пароля для программы %1").arg(name));
}

// A dialog lets notifications in, and more may wait: the account may be renamed or gone by now.
const MDRData* CModUserPermissions::accountNow(const QString& key, const QString& title)
{
    // Waiting notifications are applied before the lookup, so that a deletion among them is seen.
    // On null the user has been told already and the caller just returns. The pointer holds only
    // until notifications are handled again, as they may delete the record.
    MessageGet();
    const MDRData* account = findByKey(m_Users.array, key);
    if (!account)
        popUp(title, tr("Учетная запись удалена на другом рабочем месте."), MessageIconNotice, MessageOk);
    return account;
}

// Sends one change record with the key and the given fields, in a block of its own. m_Users lends
// only its structure and is not changed here. A field that the table lacks ends the call before
// the block is opened, so nothing is sent: with psw_log known and psw_ChgTime missing, neither is
// stored.
bool CModUserPermissions::DoSqlUpdate(const QString& key, const AccountFields& fields, QString* err)
{
    CMDArray changes;
    changes.CopyFrom(&m_Users.array, CopyStructure);
    MDRData* change = addUpdate(changes, key);
    for (const auto& [field, value] : fields) {
        if (!setField(change, field, value)) {
            *err = tr("В таблице пользователей нет поля %1").arg(field);
            return false;
        }
    }
    // Has to outlive endBlock, which is given its slot.
    ServerReply reply(session());
    session()->BlockBeg();
    session()->SqlUpdate(m_Users.name.c_str(), changes.arrayHandle, true, nullptr);
    return endBlock(session(), err, reply.slot(), GetStringDescriptionError);
}
