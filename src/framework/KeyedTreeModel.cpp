/*
 * Keeps a tree of rows together with a hash from each non-empty key to its items, so that a row is
 * found without walking the tree. The hash ignores case and may hold several items for one key. It
 * stores plain pointers, so items enter it through createItem, leave it before they are deleted,
 * and are taken out and put back around a change of key. Methods that change the structure wrap
 * the change in Qt's begin and end calls, except appendItem, which relies on its caller for that.
 */
#include "KeyedTreeModel.h"

#include <algorithm>

namespace {

QString keyOf(const TabRec* item)
{
    return item->data(KeyColumn).toString();
}

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x80; });
}

ushort foldedAscii(ushort unit)
{
    return unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit;
}

// Over the units of the folded text, so that a key whose folded form is ASCII hashes alike on either path.
uint hashOfFolded(const QString& text, uint seed, bool foldAscii)
{
    uint hash = seed;
    for (const QChar unit : text)
        hash = hash * 31 + (foldAscii ? foldedAscii(unit.unicode()) : unit.unicode());
    return hash;
}

} // namespace

// Most keys are ASCII, whose folding is that of A to Z alone; any other text is compared by its folded copy.
bool CaselessKey::operator==(const CaselessKey& other) const
{
    // One side outside ASCII sends both through full folding, since such a text can still fold to
    // ASCII: the Kelvin sign equals "k".
    if (!isAscii(text) || !isAscii(other.text))
        return text.toCaseFolded() == other.text.toCaseFolded();
    // The sizes are compared first, because std::equal reads as many units of the other text as
    // this one has.
    return text.size() == other.text.size() &&
           std::equal(text.begin(), text.end(), other.text.begin(), [](QChar left, QChar right) {
               return foldedAscii(left.unicode()) == foldedAscii(right.unicode());
           });
}

// Keys that compare equal must hash alike. "K" takes the ASCII path and the Kelvin sign the
// folding one, yet both hash the unit of "k".
uint qHash(const CaselessKey& key, uint seed)
{
    return isAscii(key.text) ? hashOfFolded(key.text, seed, true) : hashOfFolded(key.text.toCaseFolded(), seed, false);
}

KeyedTreeModel::KeyedTreeModel(const QStringList& headers, QObject* parent) : RowTreeModel(headers, KeyColumn, parent)
{}

bool KeyedTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Found out before the store, after which the old and new names could no longer be told apart.
    // The signal waits until the base class has accepted the value.
    const bool renames = index.column() == NameColumn && role == Qt::EditRole && data(index) != value;
    if (!RowTreeModel::setData(index, value, role))
        return false;
    if (renames)
        emit nameChanged(value.toString());
    return true;
}

bool KeyedTreeModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                              const QModelIndex& destinationParent, int destinationRow)
{
    // Serves moves between two parents only; moveSiblingItem handles those within one. A
    // destinationRow equal to the child count appends.
    TabRec* source = getItem(sourceParent);
    TabRec* destination = getItem(destinationParent);
    if (source == destination || count < 1 || sourceRow < 0 || sourceRow + count > source->childCount() ||
        destinationRow < 0 || destinationRow > destination->childCount())
        return false;
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent, destinationRow))
        return false; // into its own subtree
    // Each move pulls the next row up to sourceRow, while the target advances. Moving two rows
    // from 3 to 5 takes row 3 to 5, then the former row 4, now at 3, to 6.
    for (int i = 0; i < count; ++i)
        source->moveChild(sourceRow, destination, destinationRow + i);
    endMoveRows();
    return true;
}

void KeyedTreeModel::rebuild(const std::function<void(TabRec*)>& fill)
{
    beginResetModel();
    // Emptied in one go before the items are deleted, or its pointers would outlive them.
    m_itemsByKey.clear();
    rootItem->removeChildren(0, rootItem->childCount());
    fill(rootItem.get());
    endResetModel();
}

// Sends no row signals, so use it only in a `fill` callback, where rebuild or insertItem has
// already announced the change.
TabRec* KeyedTreeModel::appendItem(TabRec* parent, QVector<QVariant> values)
{
    return createItem(parent, parent->childCount(), std::move(values));
}

QModelIndex KeyedTreeModel::insertItem(const QModelIndex& parent, int row, QVector<QVariant> values,
                                       const std::function<void(TabRec*)>& fill)
{
    if (row < 0 || row > rowCount(parent))
        return {};
    beginInsertRows(parent, row, row);
    TabRec* item = createItem(getItem(parent), row, std::move(values));
    // Children are added before endInsertRows, so views learn of the new row with its subtree
    // complete.
    if (fill)
        fill(item);
    endInsertRows();
    return indexOfItem(item);
}

void KeyedTreeModel::setItemValues(const QModelIndex& index, QVector<QVariant> values)
{
    if (!index.isValid())
        return;
    TabRec* item = getItem(index);
    // Must come before the values are replaced, because the hash entry is looked up by the old
    // key.
    forget(item);
    values.resize(columnCount());
    item->columnValues = std::move(values);
    remember(item);
    emit dataChanged(indexOfItem(item), indexOfItem(item, columnCount() - 1));
}

// `to` is the row where the item ends up. With A B C D, moving 1 to 3 gives A C D B, and Qt is
// told 4 as the destination.
bool KeyedTreeModel::moveSiblingItem(int from, int to, const QModelIndex& parent)
{
    if (!hasIndex(from, 0, parent) || !hasIndex(to, 0, parent))
        return false;
    if (from == to)
        return true;
    // Qt counts the destination before the row has left its place.
    beginMoveRows(parent, from, from, parent, to > from ? to + 1 : to);
    getItem(parent)->moveChild(from, getItem(parent), to);
    endMoveRows();
    return true;
}

bool KeyedTreeModel::moveItem(int from, int to, const QModelIndex& sourceParent, const QModelIndex& destinationParent)
{
    return moveRows(sourceParent, from, 1, destinationParent, to);
}

QModelIndex KeyedTreeModel::findIndexByKey(const QString& key) const
{
    TabRec* found = nullptr;
    const auto [first, last] = m_itemsByKey.equal_range({key});
    // An exact spelling wins over one that differs in case: with "AB" and "ab" stored, "ab" finds
    // the second. Without an exact match, the last item visited is taken.
    for (auto item = first; item != last; ++item) {
        if (!found || keyOf(found) != key)
            found = *item;
    }
    return indexOfItem(found);
}

QModelIndex KeyedTreeModel::findIndexByKey(const QString& key, int type) const
{
    const auto [first, last] = m_itemsByKey.equal_range({key});
    // Stricter than the lookup by key alone: the spelling must match exactly, and the type tells
    // apart items that share a key.
    const auto found = std::find_if(
        first, last, [&](const TabRec* item) { return keyOf(item) == key && item->data(TypeColumn).toInt() == type; });
    return found == last ? QModelIndex() : indexOfItem(*found);
}

QModelIndex KeyedTreeModel::getNextSibling(const QModelIndex& parent, int row) const
{
    // Without the check, row -1 of an invalid index would lead to the first row.
    return row >= 0 ? index(row + 1, 0, parent) : QModelIndex();
}

QModelIndex KeyedTreeModel::getPrevSibling(const QModelIndex& parent, int row) const
{
    // Without the check, a row just past the end would lead to the last one.
    return row < rowCount(parent) ? index(row - 1, 0, parent) : QModelIndex();
}

// Prefers the next sibling, then the previous one, then the parent. Of rows 0 to 2, row 1 gives 2
// and row 2 gives 1. If the row is then removed, a next sibling moves up, so hold the result in a
// persistent index.
QModelIndex KeyedTreeModel::successorOf(const QModelIndex& index) const
{
    const QModelIndex above = index.parent();
    for (const QModelIndex& sibling : {getNextSibling(above, index.row()), getPrevSibling(above, index.row())}) {
        if (sibling.isValid())
            return sibling;
    }
    return above;
}

bool KeyedTreeModel::itemIsLastSibling(const QModelIndex& index) const
{
    return index.isValid() && index.row() == rowCount(index.parent()) - 1;
}

bool KeyedTreeModel::storeValue(TabRec* item, int column, const QVariant& value)
{
    if (column != KeyColumn)
        return item->setData(column, value);
    forget(item);
    const bool stored = item->setData(column, value);
    // Runs even when the store was refused, so that the item goes back under the key it still has.
    remember(item);
    return stored;
}

void KeyedTreeModel::aboutToDelete(TabRec* item)
{
    forget(item);
    // Deleting an item takes its subtree along, so the descendants' pointers must leave the hash
    // too.
    for (TabRec* child : qAsConst(item->childItems))
        aboutToDelete(child);
}

TabRec* KeyedTreeModel::createItem(TabRec* parent, int row, QVector<QVariant> values)
{
    // Brings the values to one per column: missing ones become invalid variants, surplus ones are
    // cut.
    values.resize(columnCount());
    TabRec* item = parent->insertChild(row, values);
    remember(item);
    return item;
}

void KeyedTreeModel::remember(TabRec* item)
{
    // Items without a key stay out, so a search for an empty key does not find them.
    if (const QString key = keyOf(item); !key.isEmpty())
        m_itemsByKey.insert({key}, item);
}

void KeyedTreeModel::forget(TabRec* item)
{
    // Removes this item's entry alone, as others may share the key. For an item that was never
    // entered it does nothing.
    m_itemsByKey.remove({keyOf(item)}, item);
}
