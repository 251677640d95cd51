#pragma once

#include <algorithm>
#include <memory>
#include <vector>

struct MDRData;

/// A sequence of records with logarithmic insertion, removal, access by position and binary search:
/// a B+ tree whose nodes count the records below them.
class RankedList
{
public:
    int size() const { return m_root->size; }
    MDRData* at(int position) const;
    void insert(int position, MDRData* record);
    void erase(int position);
    void clear() { m_root = std::make_unique<Node>(); }
    /// Replaces the sequence at once, in linear time.
    void assign(const std::vector<MDRData*>& records);

    /// The position of the first record for which `isBefore` is false; it must be true for a leading run only.
    template <class Predicate>
    int partitionPoint(Predicate isBefore) const
    {
        int position = 0;
        const Node* node = m_root.get();
        while (!node->children.empty()) {
            const auto next = std::partition_point(node->children.begin() + 1, node->children.end(),
                                                   [&](const auto& child) { return isBefore(child->first()); });
            for (auto skipped = node->children.begin(); skipped != next - 1; ++skipped)
                position += (*skipped)->size;
            node = (next - 1)->get();
        }
        const auto found = std::partition_point(node->records.begin(), node->records.end(), isBefore);
        return position + static_cast<int>(found - node->records.begin());
    }

private:
    // A leaf holds records, any other node children. Only the root may be empty.
    struct Node
    {
        int size = 0;
        std::vector<MDRData*> records;
        std::vector<std::unique_ptr<Node>> children;

        MDRData* first() const { return children.empty() ? records.front() : children.front()->first(); }
        std::size_t childAt(int& position) const;
        std::unique_ptr<Node> insert(int position, MDRData* record);
        std::unique_ptr<Node> splitIfFull();
        void erase(int position);
    };

    std::unique_ptr<Node> m_root = std::make_unique<Node>();
};
