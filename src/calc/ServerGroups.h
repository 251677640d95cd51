#pragma once

// The groups of servers that can run a calculation group. An entry is a group's number, "=" and its name.

#include <QStringList>

class CVrkCliSes;

/// Appends the entries of the server's sectioned text: the server's own group first, if it has one, and then the
/// listed groups. False when the text has neither section.
bool parseServerGroups(const QString& text, QStringList* list);
/// Asks the server for that text. False, with the list as it was, when no usable answer came.
bool GetSrvGroup1(CVrkCliSes* session, QStringList* list);
/// Gives the entry of the server's own group the number 0, which a calculation group stores to run on whichever
/// group is current. An empty list gets that number without a name.
void numberCurrentGroupZero(QStringList* list);
