#pragma once

// What holds for users and programs, and the requests about their failed logins.

#include "CVrkCliSes.h"
#include "RecordFields.h"

#include <optional>

// Search keys of the local "Users" and "System".
constexpr int UsersByLogin = 1;
constexpr int SystemByParameter = 1;

/// An integer parameter of "System"; invalid when it is missing or no number.
QVariant systemNumber(const CMDArray& system, const char* name);

/// The value for "psw_ChgTime": whole seconds since 1970.
double passwordTimeNow();

/// Users and programs share one set of logins.
bool CheckLoginField(const MDRData* account, const CMDArray& users, QString& error);

bool GetUserBlock(CVrkCliSes* session, const QString& key, int& tries, QString& err);
bool RemoveUserBlock(CVrkCliSes* session, const QString& key, QString& err);

/// The count at the end of a failed-try notification's text, as in "...,Try=3".
std::optional<int> notifiedTries(const QString& info);
