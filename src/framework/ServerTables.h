#pragma once

// Requests for tables, and sends that report their failure. Each empties `err` first and explains a false result there.

#include "ServerReply.h"

#include <initializer_list>

QString getServerErrorText(int code);

/// Whether the request was answered with success.
bool checkReply(const ServerReply& reply, QString* err);

/// `table` may be followed by the fields wanted, separated by commas. A failure leaves `out` as it was.
bool GetTableRecords(CVrkCliSes* session, std::string table, CMDArray& out, QString* err);
bool GetTableStructure(CVrkCliSes* session, std::string table, CMDArray& out, QString* err);

/// Replaces the table's search keys: "KeyLink" becomes key 0, and the further ones follow with the given mode.
void setSearchKeys(CMDArray& table, std::initializer_list<const char*> furtherKeys, MDKeyMode mode);

/// Sends one change array, and leaves it as it is.
bool sendChanges(CVrkCliSes* session, const char* table, const CMDArray& changes, QString* err);

/// Asks for the table's structure, lets `write` fill an array of that structure, and sends it.
bool sendRecords(CVrkCliSes* session, const char* table, const std::function<void(CMDArray&)>& write, QString* err);

/// Ends the open block and waits for its outcome. The caller frees `*reply`, as ServerReply::slot() does.
/// `describe` words a refusal that the server did not explain.
bool endBlock(CVrkCliSes* session, QString* err, MDXCliParam** reply, QString (*describe)(int) = getServerErrorText);
