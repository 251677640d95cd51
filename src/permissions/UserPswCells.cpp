/*
 * Computes the days left of a password and the state of its failed entries when a table asks for
 * them. The cells hold pointers to the settings, counts and limit, so these must outlive them, and
 * new values show at the next request.
 */
#include "UserPswCells.h"

#include "AccountRules.h"

#include <QBrush>

#include <climits>
#include <cmath>

QVariant UserPswDaysCell::value(const CMDArray*, const MDRData* record, int column) const
{
    constexpr double secondsPerDay = 86400;
    const MDRVar changed = valueOf(record, column);
    if (changed.type != MDR_DOUBLE)
        return {};
    const QVariant maxDays = MaxPswDays();
    // Empty text, unlike 0, is not coloured red.
    if (changed.toReal() == 0 || !maxDays.isValid())
        return QString("");
    // Only whole days count: with 30 days allowed and 2.9 passed, 28 remain. An expired password
    // stays at 0.
    const double daysLeft = maxDays.toInt() - std::trunc((passwordTimeNow() - changed.toReal()) / secondsPerDay);
    return maxDays.toInt() == 0 ? 0 : static_cast<int>(qBound<double>(0, daysLeft, INT_MAX));
}

QVariant UserPswDaysCell::textColor(const CMDArray* array, const MDRData* record, int column) const
{
    return value(array, record, column).toString() == "0" ? QColor(Qt::red) : QVariant();
}

QVariant UserPswDaysCell::MaxPswDays() const
{
    return systemNumber(*m_SystemTable, "MAX_PSW_DAYS");
}

QVariant UserPswTryCntCell::value(const CMDArray*, const MDRData* record, int) const
{
    const auto tries = m_Tries->find(keyOf(record));
    if (tries == m_Tries->end())
        return {};
    // With a limit of 3, two tries show as 2, and the third adds the note that the account is
    // blocked.
    return *tries < *m_Limit ? QVariant(*tries) : QString("%1 (заблокирован)").arg(*tries);
}

QVariant UserPswTryCntCell::textColor(const CMDArray*, const MDRData* record, int) const
{
    return isBlocked(record) ? QColor(Qt::red) : QVariant();
}

QVariant UserPswTryCntCell::backgroundColor(const CMDArray*, const MDRData* record, int) const
{
    return isBlocked(record) ? QBrush(Qt::red, Qt::SolidPattern) : QVariant();
}

bool UserPswTryCntCell::isBlocked(const MDRData* record) const
{
    const auto tries = m_Tries->find(keyOf(record));
    // An account without a count is not blocked.
    return tries != m_Tries->end() && *tries >= *m_Limit;
}
