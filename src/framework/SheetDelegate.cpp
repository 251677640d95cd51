#include "SheetDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>

void SheetDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(qobject_cast<QCheckBox*>(editor) ? centredCheckBox(option.rect) : option.rect);
}

void SheetDelegate::drawStyleSheet(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.text.clear();
    const QStyle* style = panel.widget ? panel.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, panel.widget);
}

void SheetDelegate::paintCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                  bool checked) const
{
    drawStyleSheet(painter, option, index);
    QStyleOptionButton box;
    box.rect = centredCheckBox(option.rect);
    box.palette = QApplication::palette();
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
}

void SheetDelegate::paintDropDown(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QRect cell = option.rect;
    QStyleOptionComboBox button;
    button.rect = QRect(cell.right() - cell.height(), cell.top(), cell.height(), cell.height());
    button.palette = option.palette;
    button.state = QStyle::State_Enabled;
    button.frame = true;
    QApplication::style()->drawComplexControl(QStyle::CC_ComboBox, &button, painter);
}

void SheetDelegate::paintHeading(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    constexpr int textMargin = 4;
    painter->fillRect(option.rect, QColor(235, 235, 235));
    painter->drawText(option.rect.adjusted(textMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data().toString());
}

QRect SheetDelegate::centredCheckBox(const QRect& cell)
{
    const QStyleOptionButton box;
    const int indicator = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box).width();
    return cell.translated(cell.width() / 2 - indicator / 2, 0);
}
