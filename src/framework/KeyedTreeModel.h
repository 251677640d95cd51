#pragma once

#include "RowTreeModel.h"

#include <functional>

/// A row's key as the index of KeyedTreeModel holds it: equal to another when their case-folded forms are, without
/// a folded copy of every key.
struct CaselessKey
{
    QString text;

    bool operator==(const CaselessKey& other) const;
};
uint qHash(const CaselessKey& key, uint seed);

/// The columns that every keyed tree starts with.
enum KeyedColumn : int { NameColumn = 0, KeyColumn = 1, TypeColumn = 2, IsNewColumn = 3 };

/// Base of the zone, organisation and menu trees: rows with a name, a key and a kind, found by key without a search.
/// Change a row's key only through the model, which keeps the index.
class KeyedTreeModel : public RowTreeModel<TabRec>
{
    Q_OBJECT

public:
    KeyedTreeModel(const QStringList& headers, QObject* parent);

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    /// Moves rows to another parent; within one parent use moveSiblingItem.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationRow) override;

    /// Replaces all rows in one reset. `fill` adds them with appendItem, starting from the root that it is given.
    void rebuild(const std::function<void(TabRec* root)>& fill);
    /// Adds a row without telling the views: only within rebuild, or within the `fill` of insertItem.
    TabRec* appendItem(TabRec* parent, QVector<QVariant> values);
    /// Inserts a finished row; `fill` may add its subtree with appendItem. Missing columns stay invalid.
    QModelIndex insertItem(const QModelIndex& parent, int row, QVector<QVariant> values,
                           const std::function<void(TabRec* item)>& fill = {});
    /// Replaces all values of a row.
    void setItemValues(const QModelIndex& index, QVector<QVariant> values);

    // A moved row keeps its subtree and its persistent indexes; `to` is its row number afterwards.
    bool moveSiblingItem(int from, int to, const QModelIndex& parent);
    bool moveItem(int from, int to, const QModelIndex& sourceParent, const QModelIndex& destinationParent);

    /// Letter case is ignored, but a row with exactly this key goes first. Invalid for an empty key.
    QModelIndex findIndexByKey(const QString& key) const;
    /// The row of exactly this key and type, where rows of two types may share a key; invalid when there is none.
    QModelIndex findIndexByKey(const QString& key, int type) const;
    QModelIndex getNextSibling(const QModelIndex& parent, int row) const;
    QModelIndex getPrevSibling(const QModelIndex& parent, int row) const;
    /// The row to select when this one goes: the next sibling, else the previous one, else the parent.
    QModelIndex successorOf(const QModelIndex& index) const;
    int getItemType(const QModelIndex& index) const { return value(index, TypeColumn).toInt(); }
    int getItemLevel(const QModelIndex& index) const { return getItem(index)->itemLevel; }
    bool itemIsFirstSibling(const QModelIndex& index) const { return index.row() == 0; }
    bool itemIsLastSibling(const QModelIndex& index) const;

signals:
    void nameChanged(QString text);

private:
    bool storeValue(TabRec* item, int column, const QVariant& value) override;
    void aboutToDelete(TabRec* item) override;
    TabRec* createItem(TabRec* parent, int row, QVector<QVariant> values);
    void remember(TabRec* item);
    void forget(TabRec* item);

    QMultiHash<CaselessKey, TabRec*> m_itemsByKey;
};
