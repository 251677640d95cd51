/*
 * Cuts the server's sectioned text into "number=name" entries; the current group gets a fixed
 * name, by which numberCurrentGroupZero recognises it again.
 */
#include "ServerGroups.h"

#include "ServerReply.h"
#include "ServerText.h"

namespace {

constexpr char currentHeader[] = "[CurSrvGroup]";
constexpr char groupsHeader[] = "[Groups]";
constexpr char currentGroupName[] = "Текущая группа сервера";

QString currentGroupEntry(int number)
{
    return QString::number(number) + '=' + currentGroupName;
}

QString sectionBody(const QString& text, const char* header)
{
    return text.section(header, 1).section('[', 0, 0).remove("\r\n");
}

} // namespace

bool parseServerGroups(const QString& text, QStringList* list)
{
    // A body "N=3" gives 3; a missing section or the number 0 adds no entry.
    if (const int current = sectionBody(text, currentHeader).section('=', 1).toInt())
        list->append(currentGroupEntry(current));
    // With the line ends removed, "Group 1=AGroup 2=B" splits into "", "1=A" and "2=B", and the
    // filter drops the empty piece.
    list->append(sectionBody(text, groupsHeader).split("Group ").filter("="));
    return text.contains(currentHeader) || text.contains(groupsHeader);
}

bool GetSrvGroup1(CVrkCliSes* session, QStringList* list)
{
    if (!session || !list)
        return false;
    const ServerReply reply(session, "SRV_GROUPS_INFO", {});
    return reply.succeeded() && parseServerGroups(fromServerText(viewOf(reply.payload())), list);
}

void numberCurrentGroupZero(QStringList* list)
{
    if (list->isEmpty())
        list->append("0=");
    else if (list->first().section('=', 1) == currentGroupName)
        list->first() = currentGroupEntry(0);
}
