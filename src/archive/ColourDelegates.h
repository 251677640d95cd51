/*
 * Provides one delegate under two names for sheets with a colour column. Both aliases are the same
 * type, so code cannot tell them apart by type; the column passed to the constructor is what sets
 * one instance apart.
 */
#pragma once

#include "SheetDelegate.h"

/// Edits one column with the colour combo, and the others as text.
class ColourColumnDelegate : public SheetDelegate
{
    Q_OBJECT

public:
    ColourColumnDelegate(int colourColumn, QObject* parent) : SheetDelegate(parent), m_colourColumn(colourColumn) {}

protected:
    QWidget* makeEditor(QWidget* parent, const QModelIndex& index) const override;
    void fillEditor(QWidget* editor, const QModelIndex& index) const override;
    void storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int m_colourColumn;
};

using PropFlagsDelegate = ColourColumnDelegate;
using PropValuesDelegate = ColourColumnDelegate;
