/*
 * Presents a tree of Row objects as an item model, with each index carrying its row as the
 * internal pointer. The root is hidden behind the invalid index, and its values serve as the
 * header, so its column count is that of the whole model. Reads go through value, and edits
 * through storeValue, which a subclass can override. Changes of rows and columns check their range
 * first and announce only what passes; aboutToDelete lets a subclass react before rows go.
 */
#pragma once

#include "TabRec.h"

#include <QAbstractItemModel>

#include <memory>

/// Base of the item models over TabRec or PaspRec rows. The root row holds the column names.
template <class Row>
class RowTreeModel : public QAbstractItemModel
{
public:
    /// Answers with the row's key in every column.
    static constexpr int KeyRole = Qt::AccessibleDescriptionRole;

    // The root is built with the header texts as its values and without a parent, so it exists
    // before any other method can run.
    RowTreeModel(const QStringList& headers, int keyColumn, QObject* parent)
        : QAbstractItemModel(parent),
          rootItem(std::make_unique<Row>(QVector<QVariant>(headers.begin(), headers.end()), nullptr)),
          m_keyColumn(keyColumn)
    {}

    using QObject::parent;

    /// The root for an invalid index.
    Row* getItem(const QModelIndex& index) const
    {
        return index.isValid() ? static_cast<Row*>(index.internalPointer()) : rootItem.get();
    }

    /// Invalid for the root and for null.
    QModelIndex indexOfItem(Row* item, int column = 0) const
    {
        // childNumber gives the place among the siblings at the time of the call, so the index is
        // valid only until the structure changes.
        return item && item != rootItem.get() ? createIndex(item->childNumber(), column, item) : QModelIndex();
    }

    /// Another column of the index's row; invalid for an invalid index.
    QVariant value(const QModelIndex& index, int column) const
    {
        return index.isValid() ? getItem(index)->data(column) : QVariant();
    }

    QString getItemKeyLink(const QModelIndex& index) const { return value(index, m_keyColumn).toString(); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        return hasIndex(row, column, parent) ? createIndex(row, column, getItem(parent)->child(row)) : QModelIndex();
    }

    // An invalid index leads to the root, which was built without a parent, so the result is
    // invalid again.
    QModelIndex parent(const QModelIndex& index) const override { return indexOfItem(getItem(index)->parent()); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Only the first column has children; the column of an invalid parent is -1.
        return parent.column() > 0 ? 0 : getItem(parent)->childCount();
    }

    int columnCount(const QModelIndex& = {}) const override { return rootItem->columnCount(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return value(index, index.column());
        // Lets a view or a search get the key from whichever column it holds.
        return role == KeyRole ? value(index, m_keyColumn) : QVariant();
    }

    bool setData(const QModelIndex& index, const QVariant& newValue, int role = Qt::EditRole) override
    {
        // When storeValue refuses, the views are told nothing.
        if (!index.isValid() || role > Qt::EditRole || !storeValue(getItem(index), index.column(), newValue))
            return false;
        emit dataChanged(index, index);
        return true;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? rootItem->data(section) : QVariant();
    }

    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& name, int role = Qt::EditRole) override
    {
        if (orientation != Qt::Horizontal || role != Qt::EditRole || !rootItem->setData(section, name))
            return false;
        emit headerDataChanged(orientation, section, section);
        return true;
    }

    bool insertRows(int position, int rows, const QModelIndex& parent = {}) override
    {
        Row* item = getItem(parent);
        // A request out of range goes to the row without signals, and the row's answer is
        // returned. `position` may equal the number of children, which appends.
        if (rows < 1 || position < 0 || position > item->childCount())
            return item->insertChildren(position, rows, columnCount());
        // The last row is inclusive: 3 rows at position 2 are announced as 2 to 4.
        beginInsertRows(parent, position, position + rows - 1);
        item->insertChildren(position, rows, columnCount());
        endInsertRows();
        return true;
    }

    bool removeRows(int position, int rows, const QModelIndex& parent = {}) override
    {
        Row* item = getItem(parent);
        if (rows < 1 || position < 0 || position + rows > item->childCount())
            return item->removeChildren(position, rows);
        beginRemoveRows(parent, position, position + rows - 1);
        // Called while the rows still exist, so that a subclass can drop what points to them. Only
        // the top rows of the range are passed, so an override has to go through their subtrees
        // itself.
        for (int row = position; row < position + rows; ++row)
            aboutToDelete(item->child(row));
        item->removeChildren(position, rows);
        endRemoveRows();
        return true;
    }

    bool insertColumns(int position, int columns, const QModelIndex& parent = {}) override
    {
        if (columns < 1 || position < 0 || position > columnCount())
            return rootItem->insertColumns(position, columns);
        // `parent` is used only for the signals; the change itself starts at the root, whatever
        // the parent.
        beginInsertColumns(parent, position, position + columns - 1);
        rootItem->insertColumns(position, columns);
        endInsertColumns();
        return true;
    }

    bool removeColumns(int position, int columns, const QModelIndex& parent = {}) override
    {
        if (columns < 1 || position < 0 || position + columns > columnCount())
            return rootItem->removeColumns(position, columns);
        // Rows go first when no column will remain, since an index needs a column. This must
        // happen before beginRemoveColumns, because removeRows sends its own pair of signals and
        // the two must not be nested.
        if (columns == columnCount())
            clearRows();
        beginRemoveColumns(parent, position, position + columns - 1);
        rootItem->removeColumns(position, columns);
        endRemoveColumns();
        return true;
    }

    /// False when there were no rows.
    bool clearRows() { return rowCount() > 0 && removeRows(0, rowCount()); }

    // For a view's expanded and collapsed signals.
    void setItemExpanded(const QModelIndex& index) { getItem(index)->isExpanded = index.isValid(); }
    // For an invalid index this is the root, whose flag setItemExpanded leaves false as well.
    void setItemCollapsed(const QModelIndex& index) { getItem(index)->isExpanded = false; }

protected:
    // The hook through which setData writes. An override can keep its own records in step with the
    // value, and its result decides whether dataChanged is sent.
    virtual bool storeValue(Row* item, int column, const QVariant& newValue) { return item->setData(column, newValue); }
    /// The row goes with its subtree.
    virtual void aboutToDelete(Row*) {}

    // The pointer is const, so the root lives as long as the model, and clearing the model removes
    // only its children.
    const std::unique_ptr<Row> rootItem;

private:
    int m_keyColumn;
};
