#pragma once

// Checking and sending what the organisation window changes. Each function explains a false result in `error`.

#include "CVrkCliSes.h"
#include "OrgTables.h"

#include <QSet>

/// Only organisations and departments can be stored.
bool isStorable(OrgItemType kind);

/// Whether the row of an organisation or a department may be stored under its name. Deleted names stay taken.
bool checkObjectName(const OrgTables& tables, OrgItemType kind, const TabRec& row, QString* error);

/// Stores the row of an organisation or a department: all of it as an insertion, or the changed columns as an update.
bool sendOrgRow(CVrkCliSes* session, OrgItemType kind, const TabRec& row, const QSet<int>& changed, ChangeFlag flag,
                QString* error);

/// Marks an organisation, a department or a worker deleted. A worker's role links go in the same transaction.
bool sendOrgDeletion(CVrkCliSes* session, const OrgTables& tables, OrgItemType kind, const QString& key,
                     QString* error);
