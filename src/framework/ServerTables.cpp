/*
 * Sends requests to the server and turns their failures into texts in `err`. Table requests go
 * through loadTable, which checks the reply before unpacking it; sendRecords fetches a structure,
 * has it filled and hands it to sendChanges. endBlock reads the reply record itself, since that
 * reply belongs to its caller. Failures end in fail, whose constant false lets it be chained with
 * ||.
 */
#include "ServerTables.h"

#include "MDPacking.h"
#include "RecordFields.h"

namespace {

constexpr int blockTimeoutMs = 10000;

bool fail(QString* err, const QString& text)
{
    *err = text;
    return false;
}

QString noResultText()
{
    return QObject::tr("Операция на сервере не вернула результат.");
}

QString codeText(int code)
{
    return QString("Ошибка -> %1").arg(getServerErrorText(code));
}

bool loadTable(CVrkCliSes* session, const char* request, const std::string& table, CMDArray& out, QString* err)
{
    const ServerReply reply(session, request, QByteArray::fromStdString(table));
    if (!checkReply(reply, err))
        return false;
    // An unpacking failure is reported as MD_DAMAGED, whatever code MDXArrayUnPack gave.
    return MDXArrayUnPack(out.arrayHandle, reply.payload().constData(), 1) == MD_OK || fail(err, codeText(MD_DAMAGED));
}

} // namespace

QString getServerErrorText(int code)
{
    // Codes without a case, such as 0 and 8, get the default text.
    switch (code) {
    case -4: return "Нарушение структуры данных";
    case -3: return "Ошибка операции с сокетом";
    case -2: return "Неверные параметры";
    case -1: return "Недостаточно ОП";
    case 1: return "Модуль не инициализирован";
    case 2: return "Сессия не активна";
    case 3: return "Подключение к серверу не удалось";
    case 4: return "Пользователь не найден или неправильный пароль";
    case 5: return "Имя не найдено";
    case 6: return "Нарушен порядок блочных операций";
    case 7: return "Истек таймаут";
    case 9: return "Превышено количество неверных попыток ввода пароля";
    case 10: return "Подключение с недопустимого IP-адреса";
    default: return "Описание ошибки отсутствует";
    }
}

bool checkReply(const ServerReply& reply, QString* err)
{
    err->clear();
    if (!reply.answered())
        return fail(err, noResultText());
    if (reply.succeeded())
        return true;
    // Only a null payload drops the label; an empty one keeps it. Code 5 with the explanation "X"
    // gives "Ошибка -> Имя не найдено Доп. инф: X".
    const bool explained = !reply.payload().isNull();
    return fail(err, codeText(reply.code()) + (explained ? QString(" Доп. инф: %1").arg(reply.explanation()) : ""));
}

bool GetTableRecords(CVrkCliSes* session, std::string table, CMDArray& out, QString* err)
{
    return loadTable(session, "TableRecords", table, out, err);
}

bool GetTableStructure(CVrkCliSes* session, std::string table, CMDArray& out, QString* err)
{
    // A structure without fields counts as a failure, even though the server answered with
    // success.
    return loadTable(session, "TableStructure", table, out, err) &&
           (out.FldCount() > 0 || fail(err, QObject::tr("Отсутствуют поля.")));
}

void setSearchKeys(CMDArray& table, std::initializer_list<const char*> furtherKeys, MDKeyMode mode)
{
    // Emptying the list first is what puts "KeyLink" at 0; {"A", "B"} then become keys 1 and 2.
    // The mode applies to these two, not to "KeyLink".
    while (MDAKeyCount(table.arrayHandle) > 0)
        MDAKeyDel(table.arrayHandle, 0);
    table.KeyAdd("KeyLink", KeyExact);
    for (const char* fields : furtherKeys)
        table.KeyAdd(fields, mode);
}

bool sendChanges(CVrkCliSes* session, const char* table, const CMDArray& changes, QString* err)
{
    ServerReply reply(session);
    // SqlUpdate is given the slot for its reply, so the wait has to come before checkReply looks
    // at it.
    session->SqlUpdate(table, changes.arrayHandle, true, reply.slot());
    reply.wait(blockTimeoutMs);
    return checkReply(reply, err);
}

bool sendRecords(CVrkCliSes* session, const char* table, const std::function<void(CMDArray&)>& write, QString* err)
{
    CMDArray changes;
    if (!GetTableStructure(session, table, changes, err))
        return false;
    // Runs only once the structure has arrived. It returns nothing, so the array is sent whatever
    // it did.
    write(changes);
    return sendChanges(session, table, changes, err);
}

bool endBlock(CVrkCliSes* session, QString* err, MDXCliParam** reply, QString (*describe)(int))
{
    err->clear();
    if (!session->BlockEnd(true, reply))
        return fail(err, "При изменении данных возникла непредвиденная ошибка.\nДанные не были изменены!");
    // A wait that succeeds may still leave no reply, and the lines below dereference it.
    if (!session->WaitResult(reply, blockTimeoutMs) || !*reply)
        return fail(err, noResultText());
    const int code = intOf(&(*reply)->record, ReplyCodeField);
    const QString explanation = QString::fromUtf8(bytesOf(&(*reply)->record, ReplyPayloadField));
    // Here the server's explanation replaces the text for the code, whereas checkReply appends it.
    return code == ReplyOk || fail(err, explanation.isEmpty() ? describe(code) : explanation);
}
