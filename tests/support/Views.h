#pragma once

// Reading item views and models as text.

#include <QAbstractItemView>

/// Column 0 as one text, such as "Север[Зона 1,Зона 2],Юг".
QString treeText(const QAbstractItemModel* model, const QModelIndex& parent = {});
/// The same without the rows that the view hides.
QString treeText(const QAbstractItemView* view);
/// The visible columns too, such as "Свойства[Наименование|Зона 1,Комментарий]". Empty cells at the end are left out.
QString tableText(const QAbstractItemView* view);

/// The row at a path of column-0 texts, such as "Север/Зона 1"; leading parts may be left out. Invalid when missing.
QModelIndex findRow(const QAbstractItemModel* model, const QString& path, int column = 0);
/// The full path of a row, such as "Север/Зона 1"; empty for none.
QString rowPath(const QModelIndex& row);
/// The full path of the view's current row; empty when there is none.
QString currentPath(const QAbstractItemView* view);
