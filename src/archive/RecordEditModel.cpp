/*
 * Checks an entered value and writes it to the pending copy of the row's record. Derived models
 * call setRecordField from setData.
 */
#include "RecordEditModel.h"

#include "ArchiveValues.h"

bool RecordEditModel::refuse(const QString& reason)
{
    emit SigMess(reason);
    return false;
}

bool RecordEditModel::setRecordField(const QModelIndex& row, const char* field, const QVariant& entered)
{
    MDRData* record = nodeFromIndex(row)->record();
    const EnteredValue value(FieldRef(field).in(record), entered);
    if (!value.refusal().isEmpty())
        return refuse(value.refusal());
    // Compared with the shown value, so an unchanged entry creates no pending copy, and typing the
    // stored value again still undoes a pending edit.
    if (CompareMDRVar(value.value(), valueOf(m_table.shown(record), field)) != 0) {
        setFieldValue(m_table.copyToEdit(record), field, value.value());
        refreshRow(row);
        emit edited();
    }
    return true;
}
