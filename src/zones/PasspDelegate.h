#pragma once

#include "PropModel.h"
#include "SheetDelegate.h"

/// Edits the value column of a PropModel. An editor commits each change as it is made.
/// A check box has no editor widget: it is painted, and toggled by a click or Space.
class PasspDelegate : public SheetDelegate
{
    Q_OBJECT

public:
    PasspDelegate(PropModel* model, QObject* parent) : SheetDelegate(parent), m_model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    /// The "..." button of a reference row.
    void buttonPressed(const QString& rowName);
    /// Return in a reference row that has a value.
    void returnPressed(const QString& rowName);

protected:
    QWidget* makeEditor(QWidget* parent, const QModelIndex& index) const override;
    void fillEditor(QWidget* editor, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    /// Nothing unless the cell is the value of an editor row.
    std::optional<MyEditorType> editorAt(const QModelIndex& index) const;
    QWidget* createLineEdit(QWidget* parent, const QModelIndex& index) const;
    QWidget* createComboBox(QWidget* parent, const QModelIndex& index) const;
    QWidget* createButtonEdit(QWidget* parent, const QModelIndex& index) const;
    QWidget* createSpinBox(QWidget* parent, const QModelIndex& index) const;
    bool activates(const QEvent* event, const QRect& control, const QModelIndex& index);

    void commitEditorData();
    void OnPressButton(const QModelIndex& index);
    void OnSignClearText(const QModelIndex& index);

    PropModel* m_model;
};
