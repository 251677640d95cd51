#pragma once

#include "RecordFields.h"

/// The recording period of an archive. Its record keeps it in six fields: five flags, of which one is set,
/// or, when none is, a number of minutes.
class Cicle1
{
public:
    static constexpr int noPeriod = -1;

    /// The periods' names, from the longest period to the minutes.
    static QStringList labels();
    /// noPeriod for a text that is no label.
    static int getIndexByName(const QString& text) { return labels().indexOf(text); }

    static Cicle1 GetActualCicle(const MDRData* archive);
    /// Writes the period of that row into the record, and leaves no other flag set.
    static void CorrectCicle(MDRData* archive, int row);

    /// Empty for an archive without a period.
    QString label() const { return labels().value(chosenRow); }
    bool isMinutes() const;

    int chosenRow = noPeriod;
};
