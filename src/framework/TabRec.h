/*
 * Keeps trees of rows in which a parent owns its children and column changes run through a whole
 * subtree. Deleting a row deletes its children but does not take it out of its parent's list, so
 * rows are removed through removeChildren. insertChildren, removeChildren and the column methods
 * refuse a bad position, while insertChild and moveChild rely on the caller for a valid one.
 */
#pragma once

#include "RowPlace.h"

#include <QVariant>
#include <QVector>

class QComboBox;

/// What TabRec and PaspRec share: a row that holds its column values and owns its child rows.
/// A row is made by its parent's insertChildren or insertChild; the constructor alone does not add it there.
template <class Row>
class TreeRow
{
public:
    // A root gets level -1, which puts its children on level 0.
    TreeRow(const QVector<QVariant>& data, Row* parent)
        : columnValues(data),
          parentItem(parent),
          itemLevel(parent ? parent->itemLevel + 1 : -1)
    {}
    ~TreeRow() { qDeleteAll(childItems); }
    // A copy would delete the same children a second time.
    Q_DISABLE_COPY(TreeRow)

    Row* child(int row) const { return childItems.value(row); }
    Row* parent() const { return parentItem; }
    int childCount() const { return childItems.size(); }
    int columnCount() const { return columnValues.size(); }
    // A column out of range gives an invalid QVariant.
    QVariant data(int column) const { return columnValues.value(column); }

    bool setData(int column, const QVariant& value)
    {
        if (column < 0 || column >= columnCount())
            return false;
        columnValues[column] = value;
        return true;
    }

    Row* insertChild(int position, const QVector<QVariant>& values)
    {
        auto* row = new Row(values, static_cast<Row*>(this));
        // Siblings behind the new row keep their old number, so this field can lag behind the
        // list.
        row->m_lastKnownRow = position;
        childItems.insert(position, row);
        return row;
    }

    bool insertChildren(int position, int count, int columns)
    {
        if (position < 0 || position > childCount())
            return false;
        for (int i = 0; i < count; ++i)
            insertChild(position + i, QVector<QVariant>(columns));
        return true;
    }

    bool removeChildren(int position, int count)
    {
        if (position < 0 || position + count > childCount())
            return false;
        // Later rows move up after each removal, so the index stays the same: removing 2 at 1 from
        // A, B, C, D takes B, then C.
        for (int i = 0; i < count; ++i)
            delete childItems.takeAt(position);
        return true;
    }

    /// Makes the child at `from`, with its subtree, the child at `to` of `target`.
    void moveChild(int from, Row* target, int to)
    {
        // `to` counts after the row has been taken out: moving 0 to 2 within A, B, C gives B, C,
        // A. The target must not lie in the moved subtree.
        Row* row = childItems.takeAt(from);
        row->parentItem = target;
        target->childItems.insert(to, row);
        row->updateLevels();
    }

    bool insertColumns(int position, int columns)
    {
        if (position < 0 || position > columnCount())
            return false;
        columnValues.insert(position, qMax(columns, 0), QVariant());
        // The children's results are dropped: a row with too few columns stays unchanged, along
        // with its subtree, and the caller still gets true.
        for (Row* row : qAsConst(childItems))
            row->insertColumns(position, columns);
        return true;
    }

    bool removeColumns(int position, int columns)
    {
        if (position < 0 || position + columns > columnCount())
            return false;
        if (columns > 0)
            columnValues.remove(position, columns);
        for (Row* row : qAsConst(childItems))
            row->removeColumns(position, columns);
        return true;
    }

    QList<Row*> childItems;
    QVector<QVariant> columnValues;
    Row* parentItem;
    int itemLevel;
    bool isExpanded = false;

protected:
    // Needs a parent, which both childNumber methods test first.
    int placeInParent() const { return placeAmong(parentItem->childItems, static_cast<const Row*>(this)); }

private:
    friend int placeAmong<Row>(const QList<Row*>& siblings, const Row* row);

    void updateLevels()
    {
        // Reads the parent's level, so moveChild must set parentItem before this, and levels are
        // renewed from the top down.
        itemLevel = parentItem->itemLevel + 1;
        for (Row* row : qAsConst(childItems))
            row->updateLevels();
    }

    mutable int m_lastKnownRow = 0;
};

/// A row of the zone, organisation and menu trees.
class TabRec : public TreeRow<TabRec>
{
public:
    using TreeRow::TreeRow;

    int childNumber() const { return parentItem ? placeInParent() : -1; }
};

/// A row of a property sheet.
class PaspRec : public TreeRow<PaspRec>
{
public:
    using TreeRow::TreeRow;

    // A root counts as row 0 here, but as -1 in TabRec.
    int childNumber() const { return parentItem ? placeInParent() : 0; }

    QComboBox* rowComboBox = nullptr; // not owned
};
