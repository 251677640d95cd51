#pragma once

#include "CMDArray.h"

#include <QVariant>

/// Computes the cells of one column of a VrkTabGroup_Lite. Each operation gets the table's array, the row's record and
/// the number of the column's field; an invalid result leaves that aspect of the cell to the table.
class ACellValue
{
public:
    virtual ~ACellValue() = default;

    virtual QVariant value(const CMDArray* array, const MDRData* record, int column) const = 0;
    virtual QVariant textColor(const CMDArray* array, const MDRData* record, int column) const = 0;
    virtual QVariant backgroundColor(const CMDArray*, const MDRData*, int) const { return {}; }
};
