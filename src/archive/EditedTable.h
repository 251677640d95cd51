#pragma once

#include "CLiteModel.h"
#include "ChangeSets.h"

/// A loaded table together with the change set that holds its pending edits. The window owns both.
struct EditedTable
{
    CMDArray& stored;
    CMDArray& changes;

    const MDRData* shown(const MDRData* record) const { return pendingOrStored(changes, record); }
    MDRData* copyToEdit(MDRData* record) const { return pendingCopy(stored, record, changes); }
    bool edit(MDRData* record, FieldRef field, const QVariant& value) const
    {
        return setPendingField(stored, record, changes, field, value);
    }
};

// Search keys after key 0. The window adds some to those that the server delivers, so the numbers follow from both.
enum ArchiveSearchKey : int {
    GroupsByArchive = 1,
    FlagsByGroupAndBit = 1,
    ValuesByGroup = 2,
    FieldsByTableAndName = 1,
    CalculationsByPnum = 2,
};
