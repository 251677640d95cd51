#pragma once

#include "SheetDelegate.h"

/// Paints the property sheet of an archive or group, and gives each value the editor that its description calls for.
/// Works on a TreeModelArchProp.
class PropDelegateAA : public SheetDelegate
{
    Q_OBJECT

public:
    using SheetDelegate::SheetDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    /// A memo's lines run on in one, since all rows have the same height.
    QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
    QWidget* makeEditor(QWidget* parent, const QModelIndex& index) const override;
    void fillEditor(QWidget* editor, const QModelIndex& index) const override;
    void storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool isCheckBox(const QModelIndex& index) const override;
};
