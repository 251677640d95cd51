#pragma once

#include <QSet>
#include <QString>

/// The windows join texts with "+", which SQLite would take for an addition. This turns every "+" between text
/// literals or text columns (given in lower case) into "||". SQLite reads [bracketed] names by itself.
QString toSqlite(const QString& sql, const QSet<QString>& textColumns);
