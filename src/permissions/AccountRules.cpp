#include "AccountRules.h"

#include "CommonFunctions.h"
#include "ServerReply.h"

#include <QDateTime>

namespace {

bool checkBlockReply(const ServerReply& reply, const char* notAllowed, QString& err)
{
    if (reply.succeeded())
        return true;
    if (!reply.answered())
        err.clear();
    else if (reply.code() == ReplyNotAllowed)
        err = notAllowed;
    else
        err = reply.payload().isEmpty() ? "Описание ошибки отсутствует" : reply.explanation();
    return false;
}

} // namespace

QVariant systemNumber(const CMDArray& system, const char* name)
{
    bool ok = false;
    const int number = textOf(findRecord(system, SystemByParameter, {QByteArray(name)}), "SVALUE").toInt(&ok);
    return ok ? number : QVariant();
}

double passwordTimeNow()
{
    return static_cast<double>(QDateTime::currentSecsSinceEpoch());
}

bool CheckLoginField(const MDRData* account, const CMDArray& users, QString& error)
{
    const QByteArray login = bytesOf(account, "login_");
    const auto namesakes = recordsWith(users, UsersByLogin, {login});
    const auto isAnother = [&](const MDRData* other) { return keyOf(other) != keyOf(account); };
    if (isBlankName(textOf(account, "login_")))
        error = "Не введена учетная запись пользователя";
    else if (std::none_of(namesakes.begin(), namesakes.end(), isAnother))
        return true;
    else if (boolOf(account, "program"))
        error = "Программа с таким именем уже существует";
    else
        error = "Пользователь с такой учетной записью уже существует";
    return false;
}

bool GetUserBlock(CVrkCliSes* session, const QString& key, int& tries, QString& err)
{
    const ServerReply reply(session, "GET_USER_BLOCK", key.toUtf8());
    if (!checkBlockReply(reply, "Не хватает прав для получения информации.", err))
        return false;
    if (reply.payload().isNull()) {
        err = "Не удалось преобразовать ответ";
        return false;
    }
    tries = static_cast<int>(std::strtol(reply.payload().constData(), nullptr, 10));
    return true;
}

bool RemoveUserBlock(CVrkCliSes* session, const QString& key, QString& err)
{
    const ServerReply reply(session, "REMOVE_USER_BLOCK", key.toUtf8());
    return checkBlockReply(reply, "Не хватает прав для разблокировки пользователя.", err);
}

std::optional<int> notifiedTries(const QString& info)
{
    bool ok = false;
    const int tries = info.section(',', -1).section("Try=", 1).toInt(&ok);
    return ok ? std::optional(tries) : std::nullopt;
}
