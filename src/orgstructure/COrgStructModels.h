#pragma once

#include "OrgItem.h"

/// The tree of organisations, departments, and the shifts, roles and workers in their folders.
class OrgTreeModel : public KeyedTreeModel
{
    Q_OBJECT

public:
    using KeyedTreeModel::KeyedTreeModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    OrgItemType kindOf(const QModelIndex& index) const { return static_cast<OrgItemType>(getItemType(index)); }
    OrgItemId idOf(const QModelIndex& index) const { return {kindOf(index), getItemKeyLink(index)}; }
    /// The row of exactly this item, as the server tells keys apart: never one whose key differs in letter case, nor
    /// one of another kind. Invalid for a folder, which has no key.
    QModelIndex rowOf(const OrgItemId& item) const { return findIndexByKey(item.key, static_cast<int>(item.kind)); }
    /// The row itself, or the nearest above it, that is of this kind; invalid when there is none.
    QModelIndex enclosing(const QModelIndex& index, OrgItemType kind) const;
    /// Whether the row has something under it, other than a department's empty folders.
    bool hasContents(const QModelIndex& index) const;
    /// How many organisations stand before the departments under a row.
    int getChildOrgCount(const QModelIndex& parent) const;

private:
    bool depHasChildren(const QModelIndex& department) const;
};

/// The folders and menus of the menu picker.
class InputTreeModel : public KeyedTreeModel
{
    Q_OBJECT

public:
    enum ItemType : int { Folder = 1, Menu = 2 };

    using KeyedTreeModel::KeyedTreeModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
