#pragma once

// The property sheet of a calculation group.

#include "NodeModel.h"
#include "SheetDelegate.h"

#include <optional>

/// A new root with a row for each description of a "CalcGroup" field.
NodeSTab* InitTree2(const CModelTable* fields);

/// The captions and values of one group's fields. An edit goes into the group's pending copy.
class TreeModelCalcPropPC : public NodeModel
{
    Q_OBJECT

public:
    enum Column { CaptionColumn, ValueColumn, ColumnCount };
    enum ValueKind { IntegerValue, TextValue, BooleanValue, ServerGroupValue, OtherValue };

    /// `serverGroups` holds entries such as "2=Резервные серверы".
    TreeModelCalcPropPC(MDRData* group, CModelTable* groups, CMDArray* groupChanges, const QStringList& serverGroups);

    int columnCount(const QModelIndex& = {}) const override { return ColumnCount; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    /// A boolean is set through Qt::CheckStateRole only. An invalid value clears any other field to 0 or "".
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    MDRData* group() const { return groupRecord; }
    const QStringList& serverGroupNames() const { return srvGroupNames; }
    /// OtherValue outside the value column.
    ValueKind valueKind(const QModelIndex& index) const;

signals:
    /// The pending copy has changed.
    void edited();
    void refused(const QString& reason);

private:
    QByteArray fieldName(const QModelIndex& index) const;
    QVariant shownValue(const QModelIndex& index) const;
    /// What to store for a text that was typed, pasted or cut; nothing when it is refused.
    std::optional<QVariant> parse(ValueKind kind, const QVariant& value);
    std::nullopt_t refuse(const QString& reason);
    static QString notANumberMessage(const QString& text);
    bool store(const QModelIndex& index, const QVariant& value);

    MDRData* groupRecord;
    CModelTable* groupTable;
    CMDArray* calcGroupChanges;
    QStringList srvGroupNames;
    QList<int> srvGroupNumbers; // entry by entry with srvGroupNames
};

/// The editors of TreeModelCalcPropPC: a line edit, a check box, or a combo box of the server groups.
class PropDelegate4GrCalc : public SheetDelegate
{
    Q_OBJECT

public:
    using SheetDelegate::SheetDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QWidget* makeEditor(QWidget* parent, const QModelIndex& index) const override;
    bool isCheckBox(const QModelIndex& index) const override;
};
