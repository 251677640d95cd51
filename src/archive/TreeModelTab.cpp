/*
 * Keeps a two-level tree of archives and their groups in order while records arrive and change.
 * InitTree builds all the rows at once; placeArchive and placeGroup later put a single row where
 * its record belongs, using sortedRow with the same comparisons as the build. Sorting reads the
 * stored records, while nameOf reads the shown ones, so a pending rename changes a row's text but
 * not its place.
 */
#include "TreeModelTab.h"

#include <algorithm>

namespace {

using RecordOrder = bool (*)(const MDRData*, const MDRData*);

// Equal names are told apart by their keys, so that the order does not depend on what came first.
template <class Name>
bool isBefore(const MDRData* a, const Name& nameOfA, const MDRData* b, const Name& nameOfB)
{
    return nameOfA == nameOfB ? keyOf(a) < keyOf(b) : nameOfA < nameOfB;
}

// Archive names are compared as bytes, group names below as text.
bool archiveLessThan(const MDRData* a, const MDRData* b)
{
    return isBefore(a, valueOf(a, "nameLoc").toBytes(), b, valueOf(b, "nameLoc").toBytes());
}

bool ValueLessThanAG(const MDRData* a, const MDRData* b)
{
    return isBefore(a, textOf(a, "name_"), b, textOf(b, "name_"));
}

std::vector<MDRData*> sorted(std::vector<MDRData*> records, RecordOrder lessThan)
{
    std::sort(records.begin(), records.end(), lessThan);
    return records;
}

/// The row at which the record belongs among the other children of `parent`.
int sortedRow(const NodeSTab* parent, NodeSTab* ownNode, const MDRData* record, RecordOrder lessThan)
{
    // The record's own row is left out: its old place may no longer fit, and the binary search
    // below needs sorted rows. If C in A, C, D is renamed to E, the others are A and D, both come
    // before E, and the result is 2.
    QList<NodeSTab*> others = parent->childNodes;
    others.removeOne(ownNode);
    const auto comesFirst = [&](const NodeSTab* other) { return lessThan(other->record(), record); };
    return static_cast<int>(std::partition_point(others.cbegin(), others.cend(), comesFirst) - others.cbegin());
}

} // namespace

TreeModelTab::TreeModelTab(EditedTable archives, EditedTable groups) : mainTable(archives), subTable(groups) {}

QVariant TreeModelTab::data(const QModelIndex& index, int role) const
{
    // An invalid index becomes role -1, which matches no case, so nodeFromIndex is not asked for a
    // row that does not exist.
    switch (index.isValid() ? role : -1) {
    case Qt::DisplayRole:
    case Qt::EditRole: return nameOf(nodeFromIndex(index));
    case Qt::DecorationRole: return m_icon;
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::UserRole: return QVariant::fromValue(nodeFromIndex(index)->nodeData);
    default: return {};
    }
}

QVariant TreeModelTab::headerData(int section, Qt::Orientation orientation, int role) const
{
    return columnTitle({tr("Таблицы")}, section, orientation, role);
}

void TreeModelTab::InitTree()
{
    auto* root = new NodeSTab(nullptr, nullptr, RootNode);
    for (MDRData* archive : sorted(allRecords(mainTable.stored), archiveLessThan))
        newArchiveNode(root, archive);
    setRootNode(root);
}

void TreeModelTab::placeArchive(MDRData* archive)
{
    const QModelIndex own = indexOfData(archive);
    const int row = sortedRow(rootNode, nodeFromIndex(own), archive, archiveLessThan);
    if (own.isValid())
        moveNode(own, {}, row);
    else
        insertNode({}, row, newArchiveNode(nullptr, archive));
    // The index is looked up again because `own` is invalid for a new record and may be out of
    // date after a move.
    refreshRow(indexOfData(archive));
}

bool TreeModelTab::placeGroup(MDRData* group)
{
    const QModelIndex own = indexOfData(group);
    const QModelIndex archive = indexOfArchive(textOf(group, "ArchivesKey"));
    // This comes before any change to the tree, so a refused group leaves it as it was.
    if (!archive.isValid())
        return false;
    const int row = sortedRow(nodeFromIndex(archive), nodeFromIndex(own), group, ValueLessThanAG);
    if (own.isValid())
        moveNode(own, archive, row);
    else
        insertNode(archive, row, new NodeSTab(nullptr, group, GroupNode));
    refreshRow(indexOfData(group));
    return true;
}

QModelIndex TreeModelTab::indexOfArchive(const QString& key) const
{
    return indexOfData(findByKey(mainTable.stored, key));
}

NodeSTab* TreeModelTab::newArchiveNode(NodeSTab* parent, MDRData* archive) const
{
    auto* node = new NodeSTab(parent, archive, ArchiveNode);
    // The new archive brings along the groups already stored for it, including those that
    // placeGroup turned down while the archive had no row.
    for (MDRData* group : sorted(recordsWith(subTable.stored, GroupsByArchive, {keyOf(archive)}), ValueLessThanAG))
        new NodeSTab(node, group, GroupNode);
    return node;
}

QString TreeModelTab::nameOf(const NodeSTab* node) const
{
    return node->nodeKind == ArchiveNode ? textOf(mainTable.shown(node->record()), "nameLoc")
                                         : textOf(subTable.shown(node->record()), "name_");
}
