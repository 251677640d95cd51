#pragma once

#include "SNode_Fun.h"

#include <QAbstractItemModel>

/// Base of the item models over NodeSTab rows: navigation, and changes of structure with their signals.
/// A subclass supplies the columns and the data.
class NodeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    using QAbstractItemModel::QAbstractItemModel;
    using QObject::parent;
    ~NodeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;

    /// The root for an invalid index; null while there is no root.
    NodeSTab* nodeFromIndex(const QModelIndex& index) const;
    NodeSTab* nodeFromIndexLoc(const QModelIndex& index) const { return nodeFromIndex(index); }
    /// Invalid for the root and for null.
    QModelIndex indexOfNode(NodeSTab* node, int column = 0) const;
    /// The row whose nodeData this is, found without a search; invalid when there is none.
    QModelIndex indexOfData(const void* data) const;

    /// Takes a whole tree over, deletes the previous one, and resets the model.
    void setRootNode(NodeSTab* node);
    void Clear() { setRootNode(nullptr); }
    /// Takes over a node without parent, with its subtree, as the given row.
    QModelIndex insertNode(const QModelIndex& parent, int row, NodeSTab* node);
    /// Moves a row with its subtree, so that it becomes the given row under `parent`.
    void moveNode(const QModelIndex& index, const QModelIndex& parent, int row);
    /// Removes a row with its subtree.
    void Delete(const QModelIndex& index);
    /// Makes a row show something else.
    void rebind(const QModelIndex& index, void* data, int kind);

    /// Tells the views that the values of one row, or of all rows under `parent`, have changed.
    void refreshRow(const QModelIndex& index);
    void refreshAll(const QModelIndex& parent = {});

protected:
    /// The body of headerData for a model with these column titles.
    static QVariant columnTitle(const QStringList& titles, int section, Qt::Orientation orientation, int role);

    NodeSTab* rootNode = nullptr;

private:
    void remember(NodeSTab* node);
    void forget(NodeSTab* node);

    QHash<const void*, NodeSTab*> m_nodesByData;
};
