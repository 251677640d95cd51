#pragma once

#include "EditedTable.h"
#include "NodeModel.h"

/// Base of the archive configurator's models whose cells are edited. An edit goes into the record's pending copy.
class RecordEditModel : public NodeModel
{
    Q_OBJECT

signals:
    /// The change set has taken an edit.
    void edited();
    /// A message for the user about an edit.
    void SigMess(const QString& message);

protected:
    explicit RecordEditModel(EditedTable table) : m_table(table) {}

    /// Tells the user why; always false.
    bool refuse(const QString& reason);
    /// Writes one field of the record that a row shows, unless that would change nothing.
    bool setRecordField(const QModelIndex& row, const char* field, const QVariant& entered);

    EditedTable m_table;
};
