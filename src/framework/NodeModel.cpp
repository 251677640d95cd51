/*
 * Keeps a tree of NodeSTab rows and presents it to views, with each index carrying its node as the
 * internal pointer. The root is never shown: it stands behind the invalid index, and the top rows
 * are its children. Every change of structure goes between the matching begin and end signals and
 * keeps m_nodesByData in step, so that indexOfData can go from data to a row without a search.
 */
#include "NodeModel.h"

NodeModel::~NodeModel()
{
    delete rootNode;
}

QModelIndex NodeModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks the row against rowCount, which is 0 without a root, so neither a null root
    // nor a missing child is reached.
    return hasIndex(row, column, parent) ? createIndex(row, column, nodeFromIndex(parent)->childNodes[row])
                                         : QModelIndex();
}

QModelIndex NodeModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? indexOfNode(nodeFromIndex(child)->parentNode) : QModelIndex();
}

int NodeModel::rowCount(const QModelIndex& parent) const
{
    // Only the first column has children. An invalid parent has column -1 and so passes.
    return rootNode && parent.column() <= 0 ? nodeFromIndex(parent)->childNodes.size() : 0;
}

NodeSTab* NodeModel::nodeFromIndex(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<NodeSTab*>(index.internalPointer()) : rootNode;
}

QModelIndex NodeModel::indexOfNode(NodeSTab* node, int column) const
{
    return node && node != rootNode ? createIndex(node->row(), column, node) : QModelIndex();
}

QModelIndex NodeModel::indexOfData(const void* data) const
{
    return indexOfNode(m_nodesByData.value(data));
}

void NodeModel::setRootNode(NodeSTab* node)
{
    beginResetModel();
    delete rootNode;
    rootNode = node;
    m_nodesByData.clear();
    if (node)
        remember(node);
    endResetModel();
}

// A root must be set first, since an invalid parent stands for it. `row` may equal the number of
// children, which appends.
QModelIndex NodeModel::insertNode(const QModelIndex& parent, int row, NodeSTab* node)
{
    beginInsertRows(parent, row, row);
    node->parentNode = nodeFromIndex(parent);
    node->parentNode->childNodes.insert(row, node);
    remember(node);
    endInsertRows();
    return indexOfNode(node);
}

// Told as a change of layout among rows, not as a move: a tree view then lays its rows and its header out once, when it
// next paints, where after a move its header would lay itself out again at the next change of data, at every move of
// a burst. What a move would do for the persistent indexes is done here: the rows of the two parents are placed anew.
void NodeModel::moveNode(const QModelIndex& index, const QModelIndex& parent, int row)
{
    NodeSTab* node = nodeFromIndex(index);
    NodeSTab* source = node->parentNode;
    NodeSTab* target = nodeFromIndex(parent);
    // `row` counts places after the node has been taken out: moving A to row 2 in A, B, C leaves
    // B, C and then gives B, C, A.
    if (target == source && row == index.row())
        return;
    const QList<QPersistentModelIndex> parents{index.parent(), parent};
    emit layoutAboutToBeChanged(parents, VerticalSortHint);
    source->childNodes.removeAt(index.row());
    node->parentNode = target;
    target->childNodes.insert(row, node);
    QModelIndexList before, after;
    for (const QModelIndex& old : persistentIndexList()) {
        // The old index has an outdated row number, but its pointer still leads to the node, which
        // now knows its new place. Deeper rows keep both row and pointer, so they need no change.
        NodeSTab* moved = nodeFromIndex(old);
        if (moved->parentNode == source || moved->parentNode == target) {
            before.append(old);
            after.append(createIndex(moved->row(), old.column(), moved));
        }
    }
    changePersistentIndexList(before, after);
    emit layoutChanged(parents, VerticalSortHint);
}

void NodeModel::Delete(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    NodeSTab* node = nodeFromIndex(index);
    beginRemoveRows(index.parent(), index.row(), index.row());
    // The map holds plain pointers, so the whole subtree must leave it before the nodes are
    // deleted.
    forget(node);
    delete node;
    endRemoveRows();
}

void NodeModel::rebind(const QModelIndex& index, void* data, int kind)
{
    NodeSTab* node = nodeFromIndex(index);
    // Must come before the data changes, because the entry is looked up by the old data.
    forget(node);
    node->nodeData = data;
    node->nodeKind = kind;
    remember(node);
    refreshRow(index);
}

void NodeModel::refreshRow(const QModelIndex& index)
{
    if (index.isValid())
        emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount(index.parent()) - 1));
}

void NodeModel::refreshAll(const QModelIndex& parent)
{
    const int rows = rowCount(parent);
    // One signal can only cover rows of one parent, hence one for each level and the recursion
    // below.
    if (rows > 0)
        emit dataChanged(index(0, 0, parent), index(rows - 1, columnCount(parent) - 1, parent));
    for (int row = 0; row < rows; ++row)
        refreshAll(index(row, 0, parent));
}

QVariant NodeModel::columnTitle(const QStringList& titles, int section, Qt::Orientation orientation, int role)
{
    const bool isTitle = orientation == Qt::Horizontal && role == Qt::DisplayRole;
    return isTitle && section >= 0 && section < titles.size() ? titles[section] : QVariant();
}

void NodeModel::remember(NodeSTab* node)
{
    // Rows without data stay out of the map. When two rows share data, the one remembered last is
    // found.
    if (node->nodeData)
        m_nodesByData.insert(node->nodeData, node);
    for (NodeSTab* child : qAsConst(node->childNodes))
        remember(child);
}

void NodeModel::forget(NodeSTab* node)
{
    // The entry may belong to another row with the same data: if A and then B were remembered for
    // it, forgetting A must leave B's entry.
    if (m_nodesByData.value(node->nodeData) == node)
        m_nodesByData.remove(node->nodeData);
    for (NodeSTab* child : qAsConst(node->childNodes))
        forget(child);
}
