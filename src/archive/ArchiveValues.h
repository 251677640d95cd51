#pragma once

// What the user enters into the archive configurator's cells, on its way into a record.

#include "RecordFields.h"

/// An entered value in the type of its field, or the reason why the field cannot hold it. No number of the archive
/// tables may be negative.
class EnteredValue
{
public:
    EnteredValue(const MDRField* field, const QVariant& entered);

    /// Empty when the value can be stored.
    QString refusal() const { return m_refusal; }
    /// A text points into this object.
    MDRVar value() const { return valueOf(&m_holder.record, 0); }

private:
    MDXCliParam m_holder; // a record of that one field
    QString m_refusal;
};

/// 0 when the values are equal. A null equals only a null, and reals that differ by less than 0.0001 are equal.
int CompareMDRVar(const MDRVar& a, const MDRVar& b);
