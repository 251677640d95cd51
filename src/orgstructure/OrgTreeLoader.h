#pragma once

#include "COrgStructModels.h"
#include "OrgTables.h"

#include <map>

/// Turns the local tables into rows of the tree: all of them at the start, and afterwards one record at a time.
class OrgTreeLoader
{
public:
    /// Where a record's row belongs: under `parent`, right behind the row `previous`, or else first of its kind.
    struct Place
    {
        QModelIndex parent;
        QModelIndex previous;
    };

    OrgTreeLoader(OrgTreeModel* model, const OrgTables& tables);

    /// Builds the whole tree.
    void loadOrgUpperLevel();

    /// Nothing for a record that the tree hides: one that is deleted, or whose parent has no row or lies below it.
    std::optional<Place> placeOf(OrgItemType kind, const MDRData* record) const;
    /// Adds the record's row with its subtree.
    void insertRow(OrgItemType kind, const MDRData* record, const Place& place);
    void moveRow(const QModelIndex& row, const Place& place);
    /// Gives a department that was created here its three folders.
    void addFolders(const QModelIndex& department);

private:
    void loadRows(TabRec* parent, const QVariant& parentKey, OrgItemType kind);
    void loadSubtree(TabRec* item, OrgItemType kind);
    std::optional<QModelIndex> parentRowOf(OrgItemType kind, const QVariant& parentKey) const;
    int rowNumberAt(const Place& place, OrgItemType kind) const;
    std::vector<int> fieldNumbersOf(OrgItemType kind, const MDRData* record);

    OrgTreeModel* m_model;
    const OrgTables& m_tables;
    std::optional<std::map<OrgItemType, std::vector<int>>> m_treeFieldNumbers; // while the whole tree is built
    QVector<QVariant> m_folderValues[std::size(departmentFolders)];            // by row under the department
};

/// Whether `index` is the row `top` or lies below it.
bool isWithinRow(const QModelIndex& index, const QModelIndex& top);
