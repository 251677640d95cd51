/*
 * Supplies the zones tree with icons, item flags and drag and drop on top of KeyedTreeModel. A
 * drag starts in mimeData, which stores one row's key under a type name that tells its kind. While
 * the mouse moves and again at the drop, sourceOf turns that data back into a row and canMove
 * judges the target. An accepted drop ends in a signal, with the tree left as it was.
 */
#include "MainTreeModel.h"

#include <QMimeData>

namespace {

// Each kind here needs a name in mimeTypeOf, since mimeTypes offers them all and getMimeDataType
// tries them in turn.
constexpr ZoneItemType draggableTypes[] = {ZoneItemType::Folder, ZoneItemType::Zone, ZoneItemType::Object};

QString mimeTypeOf(ZoneItemType kind)
{
    switch (kind) {
    case ZoneItemType::Folder: return "VrkTools/CfgZones/folder";
    case ZoneItemType::Zone: return "VrkTools/CfgZones/zone";
    case ZoneItemType::Object: return "VrkTools/CfgZones/zoneobject";
    default: return {};
    }
}

// True for the subtree's top row itself too. Indexes compare by column as well, so both must lie
// in the same column or the climb misses its goal.
bool isWithin(QModelIndex index, const QModelIndex& subtree)
{
    while (index.isValid() && index != subtree)
        index = index.parent();
    return index.isValid();
}

// Looks below collapsed rows as well, so an expanded zone in a closed folder is still listed. A
// parent comes before its children.
void collectExpanded(const TabRec* parent, QVector<ZoneItemId>& items)
{
    for (const TabRec* item : parent->childItems) {
        if (item->isExpanded)
            items.append(ZoneRow(item->columnValues).id());
        collectExpanded(item, items);
    }
}

} // namespace

MainTreeModel::MainTreeModel(const QStringList& headers, QObject* parent) : KeyedTreeModel(headers, parent) {}

QVariant MainTreeModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DecorationRole && index.column() == NameColumn)
        return iconOf(index);
    return KeyedTreeModel::data(index, role);
}

Qt::ItemFlags MainTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return KeyedTreeModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList MainTreeModel::mimeTypes() const
{
    QStringList types;
    for (const ZoneItemType kind : draggableTypes)
        types.append(mimeTypeOf(kind));
    return types;
}

QMimeData* MainTreeModel::mimeData(const QModelIndexList& indexes) const
{
    // Only the first index travels, however many are selected. An empty list gives an invalid
    // index here, where first() would fail.
    const QString mimeType = mimeTypeOf(typeOf(indexes.value(0)));
    if (mimeType.isEmpty())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(mimeType, getItemKeyLink(indexes.first()).toUtf8());
    return mime;
}

bool MainTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                    const QModelIndex& parent) const
{
    const QModelIndex source = sourceOf(data);
    // A row of -1 means a drop onto an item; a place between two rows has a row number and is
    // refused. The target is taken to its name column because canMove compares whole indexes.
    return row < 0 && source.isValid() && canMove(source, parent.siblingAtColumn(NameColumn));
}

bool MainTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                 const QModelIndex& parent)
{
    // A view does not ask again at the drop, and the tree may have changed since the mouse last moved.
    if (canDropMimeData(data, action, row, column, parent))
        emit dragdropOperation(parent, sourceOf(data));
    return false;
}

// A kind counts only if its data holds a key, so null or foreign data gives None.
ZoneItemType MainTreeModel::getMimeDataType(const QMimeData* mime)
{
    for (const ZoneItemType kind : draggableTypes) {
        if (!extractMimeData(mime, kind).isEmpty())
            return kind;
    }
    return ZoneItemType::None;
}

QString MainTreeModel::extractMimeData(const QMimeData* mime, ZoneItemType kind)
{
    return mime ? QString::fromUtf8(mime->data(mimeTypeOf(kind))) : QString();
}

ZoneRow MainTreeModel::rowAt(const QModelIndex& index) const
{
    return index.isValid() ? ZoneRow(getItem(index)->columnValues) : ZoneRow();
}

int MainTreeModel::getLastChildFolder(const QModelIndex& parent) const
{
    // With folders in rows 0 and 1 and a zone in row 2 the result is 2, which is also where a new
    // folder goes in.
    int row = 0;
    while (typeOf(index(row, 0, parent)) == ZoneItemType::Folder)
        ++row;
    return row;
}

QVector<ZoneItemId> MainTreeModel::expandedItems() const
{
    QVector<ZoneItemId> items;
    collectExpanded(rootItem.get(), items);
    return items;
}

// The dragged row, known by the kind that the data's type tells and the key that it holds.
QModelIndex MainTreeModel::sourceOf(const QMimeData* data) const
{
    // The key is looked up afresh on each call, so a drag outlasts a rebuild of the tree.
    const ZoneItemType kind = getMimeDataType(data);
    return rowOf({kind, extractMimeData(data, kind)});
}

QVariant MainTreeModel::iconOf(const QModelIndex& index) const
{
    switch (typeOf(index)) {
    case ZoneItemType::Folder: return getItem(index)->isExpanded ? m_openFolderIcon : m_closedFolderIcon;
    case ZoneItemType::Zone: return m_zoneIcon;
    case ZoneItemType::Object: return value(index, ZoneRow::Excluded).toBool() ? m_excludedObjectIcon : m_objectIcon;
    default: return {};
    }
}

bool MainTreeModel::canMove(const QModelIndex& source, const QModelIndex& target) const
{
    const ZoneRow item = rowAt(source);
    // The target must be of the kind that owns such an item, and not its present parent. With
    // folder B inside A, dropping A on B is refused, as A would end up inside itself.
    if (typeOf(target) != item.ownerType() || target == source.parent() || isWithin(target, source))
        return false;
    if (item.isNew() || rowAt(target).isNew())
        return false;
    return !m_dropCheck || m_dropCheck(item, getItemKeyLink(target));
}
