#pragma once

#include <QStyledItemDelegate>

/// Base of the property sheets' delegates: the painting and placing that they share.
class SheetDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// A check box stands where its cell is painted with one; any other editor covers the cell.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    /// The cell's background, selection and focus, without its text.
    void drawStyleSheet(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    /// A centred check box in place of the text.
    void paintCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                       bool checked) const;
    /// The text, and a drop-down button at the right end.
    void paintDropDown(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    /// The text on grey, for a row that heads others.
    void paintHeading(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    /// The cell, moved right so that a check box drawn in it has its indicator in the cell's middle.
    static QRect centredCheckBox(const QRect& cell);
};
