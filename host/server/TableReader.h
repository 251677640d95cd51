#pragma once

// Turns SQL rows into record arrays.

#include "CMDArray.h"
#include "Database.h"

/// The table with the computed columns of its view appended.
Table withComputedColumns(const Table& table);
/// The table cut down to the named columns, in their order.
Table withColumns(const Table& table, const QByteArrayList& names);

/// Gives `out` the table's fields and search keys.
void readStructure(const Table& table, CMDArray& out);
/// The same with the records, in the order of their insertion. No keys means all records.
void readRecords(Database& database, const Table& table, const QStringList& keys, CMDArray& out);
/// The rows of a client's query, which may only read. Column names are in lower case, texts in UTF-8.
void readQuery(Database& database, const QString& sql, CMDArray& out);
