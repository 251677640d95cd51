/*
 * Keeps a sequence in leaves of records below nodes of children, each node carrying the count of
 * records beneath it. Positions are resolved from the root down, childAt picking a child and
 * turning the position into one within it. An insertion passes splits back up and adds a level
 * only when the root splits, so the leaves all lie at one depth. Insert expects a position from 0
 * to size, erase that of an existing record; neither checks it.
 */
#include "RankedList.h"

#include <iterator>

namespace {

// A node may reach these counts and splits on exceeding them: 129 records become 64 and 65, 17
// children 8 and 9.
constexpr std::size_t maxRecords = 128;
constexpr std::size_t maxChildren = 16;

template <class T>
std::vector<T> takeUpperHalf(std::vector<T>& items)
{
    const auto middle = items.begin() + items.size() / 2;
    std::vector<T> upper(std::make_move_iterator(middle), std::make_move_iterator(items.end()));
    items.erase(middle, items.end());
    return upper;
}

} // namespace

MDRData* RankedList::at(int position) const
{
    if (position < 0 || position >= size())
        return nullptr;
    const Node* node = m_root.get();
    while (!node->children.empty())
        node = node->children[node->childAt(position)].get();
    return node->records[position];
}

void RankedList::insert(int position, MDRData* record)
{
    auto upper = m_root->insert(position, record);
    if (!upper)
        return;
    auto root = std::make_unique<Node>();
    // Both sizes are read before the nodes move away; the old root has already given up the upper
    // half's count.
    root->size = m_root->size + upper->size;
    root->children.push_back(std::move(m_root));
    root->children.push_back(std::move(upper));
    m_root = std::move(root);
}

// The nodes are half full, as a split leaves them, so that the insertions that follow do not split them at once.
void RankedList::assign(const std::vector<MDRData*>& records)
{
    // 1000 records make 16 leaves, the last with 40, then 2 nodes of 8 leaves, then the root.
    std::vector<std::unique_ptr<Node>> level;
    for (auto first = records.begin(); first != records.end();) {
        const auto last = first + std::min<std::ptrdiff_t>(maxRecords / 2, records.end() - first);
        auto& leaf = level.emplace_back(std::make_unique<Node>());
        leaf->records.assign(first, last);
        leaf->size = static_cast<int>(leaf->records.size());
        first = last;
    }
    while (level.size() > 1) {
        std::vector<std::unique_ptr<Node>> upper;
        for (std::size_t child = 0; child < level.size(); ++child) {
            if (child % (maxChildren / 2) == 0)
                upper.push_back(std::make_unique<Node>());
            upper.back()->size += level[child]->size;
            upper.back()->children.push_back(std::move(level[child]));
        }
        level = std::move(upper);
    }
    m_root = level.empty() ? std::make_unique<Node>() : std::move(level.front());
}

void RankedList::erase(int position)
{
    m_root->erase(position);
}

// Makes `position` relative to the child that holds it; the end belongs to the last child.
std::size_t RankedList::Node::childAt(int& position) const
{
    // With children of 64, 64 and 10 records, position 130 becomes 2 in the third, and 138, the
    // end, becomes 10 there.
    std::size_t child = 0;
    while (child + 1 < children.size() && position >= children[child]->size)
        position -= children[child++]->size;
    return child;
}

// Returns the new right-hand neighbour when this node had to split.
std::unique_ptr<RankedList::Node> RankedList::Node::insert(int position, MDRData* record)
{
    ++size;
    if (children.empty()) {
        records.insert(records.begin() + position, record);
    } else {
        const std::size_t child = childAt(position);
        if (auto upper = children[child]->insert(position, record))
            children.insert(children.begin() + child + 1, std::move(upper));
    }
    return splitIfFull();
}

std::unique_ptr<RankedList::Node> RankedList::Node::splitIfFull()
{
    if (records.size() <= maxRecords && children.size() <= maxChildren)
        return nullptr;
    auto upper = std::make_unique<Node>();
    // One of the two lists is empty in any node, and halving it changes nothing.
    upper->records = takeUpperHalf(records);
    upper->children = takeUpperHalf(children);
    upper->size = static_cast<int>(upper->records.size());
    for (const auto& child : upper->children)
        upper->size += child->size;
    size -= upper->size;
    return upper;
}

// Thin nodes are not merged: removal never makes the tree deeper, which is all the bounds need.
void RankedList::Node::erase(int position)
{
    --size;
    if (children.empty()) {
        records.erase(records.begin() + position);
        return;
    }
    const std::size_t child = childAt(position);
    children[child]->erase(position);
    // An emptied child must go, since the binary search asks children for their first record. A
    // root that loses its last child serves as an empty leaf again.
    if (children[child]->size == 0)
        children.erase(children.begin() + child);
}
