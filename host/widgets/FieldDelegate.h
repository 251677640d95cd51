#pragma once

#include <QStyledItemDelegate>

class QTreeView;

/// One of the values that a field may take.
struct FieldChoice
{
    QVariant value;
    QString text;
};
using FieldChoices = QVector<FieldChoice>;
Q_DECLARE_METATYPE(FieldChoice)

/// Null when there is none with this value.
const FieldChoice* findChoice(const FieldChoices& choices, const QVariant& value);
/// The text of the choice with this value; the value itself when there is none.
QString choiceText(const FieldChoices& choices, const QVariant& value);

/// The values that were entered for a record and are not saved yet, by field name.
using FieldEdits = QHash<QByteArray, QVariant>;

/// Edits a record's field in a line, or in a drop-down list when the cell has choices. An editor that the user did not
/// change commits nothing, and one that was typed in is not overwritten when the record changes under it.
class FieldDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int ChoicesRole = Qt::UserRole;

    /// Sets the view up as a flat list of the model's rows, edited by this delegate.
    void attachTo(QTreeView* view, QAbstractItemModel* model);
    /// Whether the view's open editor holds typing that is not committed yet.
    static bool isTyping(const QAbstractItemView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    /// The answer of isTyping may have changed.
    void typingChanged();

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QWidget* createLine(QWidget* parent) const;
    QWidget* createList(QWidget* parent, const FieldChoices& choices) const;
    void commitChoice();
};
