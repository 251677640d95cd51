#pragma once

#include "Database.h"
#include "Protocol.h"

/// Applies change arrays in order, as one transaction, and gives the notification for each changed record.
/// Throws ServerError, with nothing stored, when any record is refused.
QVector<Notification> applyChanges(Database& database, const QVector<PackedTable>& changes);
