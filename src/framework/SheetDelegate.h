#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

class QComboBox;

/// Base of the property sheets' delegates. An editor that the user did not change commits nothing, and one that the
/// user did change keeps its text when the model changes under it. A click on a check box or a choice in a drop-down
/// list is committed at once. Serves one view, which has one editor open at a time.
class SheetDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const final;
    void setEditorData(QWidget* editor, const QModelIndex& index) const final;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const final;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const final;
    /// A check box stands where its cell is painted with one; any other editor covers the cell.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    /// Whether the open editor holds a change that the model has not been given yet.
    bool hasUncommittedEdit() const;

signals:
    /// hasUncommittedEdit() may have another answer now.
    void editorChanged() const;

protected:
    /// Null for a cell without an editor. An editor made of several widgets has its value in its focus proxy.
    virtual QWidget* makeEditor(QWidget* parent, const QModelIndex& index) const = 0;
    /// Puts the cell's display text into a line edit, text edit, combo box or check box.
    virtual void fillEditor(QWidget* editor, const QModelIndex& index) const;
    /// Gives the model a check box's state under Qt::CheckStateRole, and any other editor's text under Qt::EditRole.
    /// Called only when the user has changed the editor.
    virtual void storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const;
    /// Whether the cell is painted with a check box, which one click then toggles.
    virtual bool isCheckBox(const QModelIndex&) const { return false; }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* editor, QEvent* event) override;
    /// Where the left button was released, if the event ends a click that began in the same cell.
    std::optional<QPoint> completedClick(const QEvent* event, const QModelIndex& index);

    /// A boolean cell displays "true" or "false".
    static bool isChecked(const QModelIndex& index);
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

private:
    void watch(QWidget* editor);

    mutable QPointer<QWidget> m_editor;
    mutable QVariant m_untouchedValue; // what m_editor held when it was last filled or committed
    QPersistentModelIndex m_pressedCell;
};

/// Shows a text in an editable combo box, selected so that typing replaces it. Enter keeps it: the inline completion
/// would otherwise take the selection for a completion of nothing typed, and put the first item in its place.
void showEditText(QComboBox* combo, const QString& text);
