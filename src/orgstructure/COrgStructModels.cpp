/*
 * Supplies the icons of the organisation tree and the menu picker, and answers a few questions
 * about how rows are nested. Both data overrides take over just the decoration of the name column
 * and hand the rest to KeyedTreeModel. The scaled pixmaps are kept in Qt's application-wide cache,
 * which may drop them at any time, so a miss simply builds the icon again.
 */
#include "COrgStructModels.h"

#include "CVrkCliMod.h"

#include <QPixmapCache>

namespace {

constexpr int iconSize = 22;

// A view asks for the icon each time it paints a row.
QPixmap rowIcon(const QString& fileName)
{
    // The prefix keeps these entries apart from those of other users of the shared cache.
    const QString cacheKey = "orgRowIcon/" + fileName;
    QPixmap icon;
    if (!QPixmapCache::find(cacheKey, &icon)) {
        icon = CVrkCliMod::icon(fileName).scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(cacheKey, icon);
    }
    return icon;
}

QPixmap folderIcon(const TabRec* folder)
{
    return rowIcon(folder->isExpanded ? "folder_open.png" : "folder.png");
}

bool asksForIcon(const QModelIndex& index, int role)
{
    return role == Qt::DecorationRole && index.column() == NameColumn;
}

} // namespace

QVariant OrgTreeModel::data(const QModelIndex& index, int role) const
{
    if (!asksForIcon(index, role))
        return KeyedTreeModel::data(index, role);
    switch (kindOf(index)) {
    case OrgItemType::Organization: return rowIcon("organization.png");
    case OrgItemType::Department: return rowIcon("department.png");
    case OrgItemType::Folder: return folderIcon(getItem(index));
    case OrgItemType::Role: return rowIcon("role.png");
    case OrgItemType::Shift: return rowIcon("auto_update.png");
    case OrgItemType::Worker: return rowIcon("worker.png");
    default: return {};
    }
}

Qt::ItemFlags OrgTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? KeyedTreeModel::flags(index) | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QModelIndex OrgTreeModel::enclosing(const QModelIndex& index, OrgItemType kind) const
{
    // Climbs one parent at a time. From a worker, the search for a department passes its folder;
    // above a top-level row the parent is invalid, which ends the climb.
    return !index.isValid() || kindOf(index) == kind ? index : enclosing(index.parent(), kind);
}

bool OrgTreeModel::hasContents(const QModelIndex& index) const
{
    return kindOf(index) == OrgItemType::Department ? depHasChildren(index) : hasChildren(index);
}

int OrgTreeModel::getChildOrgCount(const QModelIndex& parent) const
{
    int count = 0;
    // Counts from row 0 and stops at the first row of another kind: Organization, Organization,
    // Department gives 2. An organisation placed after a department would not be counted, so
    // inserting rows must keep organisations first.
    while (kindOf(index(count, 0, parent)) == OrgItemType::Organization)
        ++count;
    return count;
}

bool OrgTreeModel::depHasChildren(const QModelIndex& department) const
{
    const QList<TabRec*>& folders = getItem(department)->childItems;
    return std::any_of(folders.begin(), folders.end(), [](const TabRec* folder) { return folder->childCount() > 0; });
}

QVariant InputTreeModel::data(const QModelIndex& index, int role) const
{
    if (asksForIcon(index, role) && getItemType(index) == Folder)
        return folderIcon(getItem(index));
    return KeyedTreeModel::data(index, role);
}
