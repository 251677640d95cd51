/*
 * Translates between the period fields of an archive record and a row number, from 0 for the year
 * to 5 for the minutes. Reading, writing and the labels share one table, so its order is that of
 * the rows. The minutes must stay last, since the rows before them are handled as flags.
 */
#include "Periods.h"

namespace {

struct PeriodField
{
    const char* nameLat;
    const char* label;
};

constexpr PeriodField SF_Cycle[] = {
    {"cycleYearSign", "год"},    {"cycleQuarterSign", "квартал"}, {"cycleMonSign", "месяц"},
    {"cycleWeekSign", "неделя"}, {"cycleDaySign", "день"},        {"cycleMin", "минуты"},
};
constexpr int CycleCount = std::size(SF_Cycle);
constexpr int minutesRow = CycleCount - 1;
constexpr int defaultMinutes = 60;

bool hasMinutes(const MDRData* archive)
{
    return intOf(archive, SF_Cycle[minutesRow].nameLat) > 0;
}

} // namespace

QStringList Cicle1::labels()
{
    QStringList labels;
    for (const PeriodField& period : SF_Cycle)
        labels.append(period.label);
    return labels;
}

Cicle1 Cicle1::GetActualCicle(const MDRData* archive)
{
    // Of several flags the shortest period counts.
    for (int row = minutesRow - 1; row >= 0; --row) {
        if (boolOf(archive, SF_Cycle[row].nameLat))
            return {row};
    }
    return {hasMinutes(archive) ? minutesRow : noPeriod};
}

void Cicle1::CorrectCicle(MDRData* archive, int row)
{
    // All five flags are written, because one left set would win over the minutes when the period
    // is read.
    for (int flag = 0; flag < minutesRow; ++flag)
        setField(archive, SF_Cycle[flag].nameLat, flag == row);
    // A number that is already there is kept, so 15 minutes survive a change to "день" and back;
    // only a missing one becomes 60.
    if (row == minutesRow && !hasMinutes(archive))
        setField(archive, SF_Cycle[minutesRow].nameLat, defaultMinutes);
}

bool Cicle1::isMinutes() const
{
    return chosenRow == minutesRow;
}
