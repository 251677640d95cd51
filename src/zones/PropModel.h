#pragma once

#include "RowTreeModel.h"

#include <optional>

enum class MyEditorType : int { LineEdit = 0, ComboBox = 1, CheckBox = 2, ButtonEdit = 3, SpinBox = 4 };

/// The property sheet of the zones window: category rows, and under them editor rows that are addressed by name.
/// What is put in by name is not an edit; what changes through setData is, and raises editorRowValueChanged.
class PropModel : public RowTreeModel<PaspRec>
{
    Q_OBJECT

public:
    enum Column : int { Caption, Value, Editor, ReadOnly, Name, IsEditRow, MinValue, MaxValue, ColumnCount };

    PropModel(const QStringList& headers, QObject* parent) : RowTreeModel(headers, Name, parent) {}

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& newValue, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// A row's value is edited from its caption too: the arrow keys of a tree view do not change the column.
    QModelIndex buddy(const QModelIndex& index) const override { return index.siblingAtColumn(Value); }

    bool AddCategoryRow(const QString& name, const QString& caption, const QModelIndex& parent);
    bool AddEditorRow(const QString& name, const QString& caption, MyEditorType editor, const QModelIndex& parent,
                      bool readOnly);

    // These know editor rows only, and signal nothing.
    bool setRowValue(const QString& name, const QVariant& newValue) { return setCell(name, Value, newValue); }
    bool setRowMinValue(const QString& name, const QVariant& limit) { return setCell(name, MinValue, limit); }
    bool setRowMaxValue(const QString& name, const QVariant& limit) { return setCell(name, MaxValue, limit); }
    /// Also shows the new value, in an open editor too, but still signals no edit.
    void refreshRowValue(const QString& name, const QVariant& newValue);
    QVariant getRowValue(const QString& name) const { return value(findEditorRow(name), Value); }
    QVariant getRowMinValue(const QString& name) const { return value(findEditorRow(name), MinValue); }
    QVariant getRowMaxValue(const QString& name) const { return value(findEditorRow(name), MaxValue); }

    /// Gives a combo-box row its choices: the items of a box that the caller keeps alive.
    void setComboBox(const QString& name, QComboBox* box);
    QComboBox* getComboBox(const QModelIndex& index) const { return getItem(index)->rowComboBox; }

    /// Letter case is ignored.
    QModelIndex findIndexByKey(const QString& name) const;
    bool isEditorRow(const QModelIndex& index) const { return value(index, IsEditRow).toBool(); }
    bool isReadOnly(const QModelIndex& index) const { return value(index, ReadOnly).toBool(); }
    /// Nothing for a category row.
    std::optional<MyEditorType> editorOf(const QModelIndex& index) const;

signals:
    /// For a combo-box row the value is the user data of the chosen item.
    void editorRowValueChanged(const QString& rowName, const QVariant& value);

private:
    PaspRec* appendRow(const QString& name, const QString& caption, const QModelIndex& parent);
    QModelIndex findEditorRow(const QString& name) const;
    bool setCell(const QString& name, Column column, const QVariant& newValue);
    QVariant reportedValue(const QModelIndex& index, const QVariant& newValue) const;
};
