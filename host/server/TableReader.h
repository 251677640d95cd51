#pragma once

// Turns SQL rows into record arrays.

#include "CMDArray.h"
#include "Database.h"

#include <string_view>
#include <vector>

/// The table with the computed columns of its view appended.
Table withComputedColumns(const Table& table);
/// The table cut down to the named columns, in their order.
Table withColumns(const Table& table, const QByteArrayList& names);

/// Gives `out` the table's fields and search keys.
void readStructure(const Table& table, CMDArray& out);
/// The packed array of the table's records, in the order of their insertion. No keys means all records.
/// The keys are UTF-8, compared byte for byte.
QByteArray packRecords(Database& database, const Table& table, const std::vector<std::string_view>& keys);
/// Whether the table has a record whose key has exactly these bytes of UTF-8.
bool holdsKey(Database& database, const Table& table, std::string_view key);
/// The rows of a client's query, which may only read. Column names are in lower case, texts in UTF-8.
void readQuery(Database& database, const QString& sql, CMDArray& out);
