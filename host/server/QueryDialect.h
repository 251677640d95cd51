#pragma once

#include "Database.h"

#include <QString>
#include <QVector>

/// The windows join texts with "+", which SQLite would take for an addition. This turns every "+" between two text
/// operands into "||": text literals, or names of text columns in the tables that the query names (by their names or
/// aliases). SQLite reads [bracketed] names by itself.
QString toSqlite(const QString& sql, const QVector<Table>& tables);
