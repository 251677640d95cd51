#pragma once

#include "EditedTable.h"
#include "NodeModel.h"

#include <QIcon>

/// The archive configurator's main tree: the archives, and under each its measurement groups.
/// Rows show the pending names, and stand in the order of the stored ones.
class TreeModelTab : public NodeModel
{
    Q_OBJECT

public:
    enum NodeKind : int { RootNode = 0, ArchiveNode = 1, GroupNode = 2 };

    TreeModelTab(EditedTable archives, EditedTable groups);

    int columnCount(const QModelIndex& = {}) const override { return 1; }
    /// Qt::UserRole gives the row's stored record.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Builds all rows. A group of an unknown archive gets none.
    void InitTree();
    /// Gives a new record its row, or moves the row to where the record now belongs.
    void placeArchive(MDRData* archive);
    /// The same; false, with nothing done, when the group's archive is unknown.
    bool placeGroup(MDRData* group);
    QModelIndex indexOfArchive(const QString& key) const;

private:
    NodeSTab* newArchiveNode(NodeSTab* parent, MDRData* archive) const;
    QString nameOf(const NodeSTab* node) const;

    EditedTable mainTable;
    EditedTable subTable;
    QIcon m_icon{":/res/icons8-online-papka-16.png"};
};
