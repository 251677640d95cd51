#pragma once

// The two computed columns of the account tables.

#include "ACellValue.h"

#include <QHash>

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
    UserPswTryCntCell(const QHash<QString, int>* tries, const int* limit) : m_Tries(tries), m_Limit(limit) {}

    QVariant value(const CMDArray* array, const MDRData* record, int column) const override;
    QVariant textColor(const CMDArray* array, const MDRData* record, int column) const override;
    QVariant backgroundColor(const CMDArray* array, const MDRData* record, int column) const override;

private:
    bool isBlocked(const MDRData* record) const;

    const QHash<QString, int>* m_Tries; // by account
    const int* m_Limit;
};
