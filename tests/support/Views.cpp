/*
 * Turns item models into compact text and finds rows by path. The public functions are thin: the
 * text ones all go through the recursive rowsText(), and the path ones rest on pathOf(), whose
 * result starts with a slash. A null model gives empty text or an invalid index.
 */
#include "Views.h"

#include <QTreeView>

namespace {

QString rowText(const QModelIndex& row, const QTreeView* view, int columns)
{
    QStringList cells;
    for (int column = 0; column < columns; ++column) {
        // With one column asked for, column 0 is read even if the view hides it.
        if (!view || !view->isColumnHidden(column) || columns == 1)
            cells.append(row.siblingAtColumn(column).data().toString());
    }
    // Only the end is trimmed: "a", "", "b", "" becomes "a||b", so the inner cells keep their
    // places.
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells.join('|');
}

QString rowsText(const QAbstractItemModel* model, const QModelIndex& parent, const QTreeView* view, int columns)
{
    QStringList rows;
    for (int row = 0; model && row < model->rowCount(parent); ++row) {
        // A hidden row takes its children with it.
        if (view && view->isRowHidden(row, parent))
            continue;
        const QModelIndex index = model->index(row, 0, parent);
        const QString children = model->hasChildren(index) ? '[' + rowsText(model, index, view, columns) + ']' : "";
        rows.append(rowText(index, view, columns) + children);
    }
    return rows.join(',');
}

QString pathOf(const QModelIndex& index)
{
    return index.isValid() ? pathOf(index.parent()) + '/' + index.siblingAtColumn(0).data().toString() : QString();
}

QModelIndex findBelow(const QAbstractItemModel* model, const QModelIndex& parent, const QString& ending)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        // The ending starts with a slash, so it matches whole leading texts only: "/Зона 1" finds
        // "/Север/Зона 1" but not "/Север/Подзона 1". Parents come before their children, and the
        // first match wins.
        if (pathOf(index).endsWith(ending))
            return index;
        if (const QModelIndex below = model->hasChildren(index) ? findBelow(model, index, ending) : QModelIndex();
            below.isValid())
            return below;
    }
    return {};
}

} // namespace

QString treeText(const QAbstractItemModel* model, const QModelIndex& parent)
{
    return rowsText(model, parent, nullptr, 1);
}

QString treeText(const QAbstractItemView* view)
{
    return rowsText(view->model(), {}, qobject_cast<const QTreeView*>(view), 1);
}

QString tableText(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    // The root's column count serves every level; a row with fewer columns gives empty cells,
    // which are trimmed at the end.
    return rowsText(model, {}, qobject_cast<const QTreeView*>(view), model ? model->columnCount() : 0);
}

QModelIndex findRow(const QAbstractItemModel* model, const QString& path, int column)
{
    return model ? findBelow(model, {}, '/' + path).siblingAtColumn(column) : QModelIndex();
}

QString rowPath(const QModelIndex& row)
{
    return pathOf(row).mid(1);
}

QString currentPath(const QAbstractItemView* view)
{
    return rowPath(view->currentIndex());
}
