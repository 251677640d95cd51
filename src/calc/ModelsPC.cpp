/*
 * Builds the main tree and keeps it in step with the tables without rebuilding it. InitTreePC and
 * the two place methods take their order from the same search keys, so a row put in singly lands
 * where a full build would have it. A record must be in its table before placeGroup or placeLink
 * is called, because its row is counted there.
 */
#include "ModelsPC.h"

#include "ChangeSets.h"

#include <algorithm>

namespace {

NodeSTab* newGroupNode(NodeSTab* root, MDRData* group, const CModelTable* links)
{
    auto* node = new NodeSTab(root, group, CalcGroupNode);
    for (MDRData* link : linksOfGroup(links, keyOf(group)))
        new NodeSTab(node, link, CalcLinkNode);
    return node;
}

int placeIn(const std::vector<MDRData*>& records, const MDRData* record)
{
    return static_cast<int>(std::find(records.begin(), records.end(), record) - records.begin());
}

// Adds the group's place among its namesakes to the first row of that name: with the stored names
// A, B, B, C the second B gets 1 + 1 = 2. The stored name counts, so an unsaved new name changes
// the text of a row but not its place.
int placeByName(const CMDArray& groups, const MDRData* group)
{
    const MDRVar name = valueOf(group, "nameLoc");
    int firstOfName = 0;
    MDARecSeekV(groups.arrayHandle, CalcGroupsByName, &name, &firstOfName);
    return firstOfName + placeIn(MDARecRangeV(groups.arrayHandle, CalcGroupsByName, &name, 1), group);
}

} // namespace

std::vector<MDRData*> linksOfGroup(const CModelTable* links, const QString& groupKey)
{
    return recordsWith(links->array, CalcLinksByGroup, {groupKey});
}

NodeSTab* InitTreePC(const CModelTable* groups, const CModelTable* links)
{
    auto* root = new NodeSTab(nullptr, nullptr, CalcRootNode);
    for (MDRData* group : allRecords(groups->array, CalcGroupsByName))
        newGroupNode(root, group, links);
    return root;
}

TreeModelTabPC::TreeModelTabPC(const CModelTable* groups, const CModelTable* links, const CModelTable* calculations,
                               const CMDArray* groupChanges)
    : groupTable(groups),
      calcNumTable(links),
      calcTable(calculations),
      calcGroupChanges(groupChanges)
{}

QVariant TreeModelTabPC::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const NodeSTab* node = nodeFromIndex(index);
    const bool isGroup = node->nodeKind == CalcGroupNode;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return isGroup ? textOf(pendingOrStored(*calcGroupChanges, node->record()), "nameLoc")
                       : linkText(node->record());
    case Qt::DecorationRole: return isGroup ? groupIcon : linkIcon;
    case Qt::TextAlignmentRole: return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::SizeHintRole: return calcRowSize;
    case Qt::UserRole: return QVariant::fromValue(node->nodeData);
    default: return {};
    }
}

void TreeModelTabPC::placeGroup(MDRData* group)
{
    const int row = placeByName(groupTable->array, group);
    // A new group goes in together with its links, including those that arrived before it and had
    // no row.
    if (const QModelIndex index = indexOfData(group); index.isValid())
        moveRowTo(index, {}, row);
    else
        insertNode({}, row, newGroupNode(nullptr, group, calcNumTable));
}

void TreeModelTabPC::placeLink(MDRData* link)
{
    const QString groupKey = textOf(link, "CalcCycleKey");
    const QModelIndex group = indexOfData(findByKey(groupTable->array, groupKey));
    const QModelIndex index = indexOfData(link);
    const int row = placeIn(linksOfGroup(calcNumTable, groupKey), link);
    // If the group arrives later, placeGroup gives the link its row again.
    if (!group.isValid())
        Delete(index);
    else if (index.isValid())
        moveRowTo(index, group, row);
    else
        insertNode(group, row, new NodeSTab(nullptr, link, CalcLinkNode));
}

QString TreeModelTabPC::linkText(const MDRData* link) const
{
    const QString key = textOf(link, "CalculationsKey");
    const MDRData* calculation = findByKey(calcTable->array, key);
    if (!calculation)
        return key;
    const QString name = textOf(calculation, "nameLoc");
    const QString function = textOf(calculation, "fname");
    // The name "Balance" with the function "fn1" gives "Balance(fn1)".
    return name.isEmpty() ? function : name + '(' + function + ')';
}

void TreeModelTabPC::moveRowTo(const QModelIndex& index, const QModelIndex& parent, int row)
{
    // Refreshed before the move, because the index names the old position and may point at another
    // row afterwards.
    refreshRow(index);
    moveNode(index, parent, row);
}
