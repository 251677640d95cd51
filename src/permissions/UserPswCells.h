#pragma once

// The two computed columns of the account tables.

#include "ACellValue.h"

#include <QHash>

/// The failed password entries of the accounts.
struct PasswordTries
{
    int limit = 0; // 0: none, and nothing is counted
    QHash<QString, int> byAccount;
};

/// The days that a password is still valid, in red when there are none.
class UserPswDaysCell : public ACellValue
{
public:
    explicit UserPswDaysCell(const CMDArray* system) : m_SystemTable(system) {}

    QVariant value(const CMDArray* array, const MDRData* record, int column) const override;
    QVariant textColor(const CMDArray* array, const MDRData* record, int column) const override;

private:
    QVariant MaxPswDays() const;

    const CMDArray* m_SystemTable;
};

/// An account's failed password entries, on red when they have reached the limit.
class UserPswTryCntCell : public ACellValue
{
public:
    explicit UserPswTryCntCell(const PasswordTries* tries) : m_Tries(tries) {}

    QVariant value(const CMDArray* array, const MDRData* record, int column) const override;
    QVariant textColor(const CMDArray* array, const MDRData* record, int column) const override;
    QVariant backgroundColor(const CMDArray* array, const MDRData* record, int column) const override;

private:
    bool isBlocked(const MDRData* record) const;

    const PasswordTries* m_Tries;
};
