/*
 * Edits the cells of a flat tree view in place. createEditor picks a drop-down list if the cell
 * has choices, otherwise a line; setEditorData and setModelData tell the two apart by a cast to
 * QComboBox. A line's modified flag marks its typing: it keeps the line from being refilled and
 * decides whether anything is written back. A choice from the list is committed at once.
 */
#include "FieldDelegate.h"

#include "OpenEditor.h"
#include "TextEditors.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

namespace {
constexpr int rowPadding = 6; // leaves room for an editor's frame
}

const FieldChoice* findChoice(const FieldChoices& choices, const QVariant& value)
{
    for (const FieldChoice& choice : choices) {
        if (choice.value == value)
            return &choice;
    }
    return nullptr;
}

QString choiceText(const FieldChoices& choices, const QVariant& value)
{
    const FieldChoice* choice = findChoice(choices, value);
    return choice ? choice->text : value.toString();
}

void FieldDelegate::attachTo(QTreeView* view, QAbstractItemModel* model)
{
    view->setModel(model);
    view->setItemDelegate(this);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    // Under the window's style sheet a header does not inherit the font.
    view->header()->setStyleSheet(QString("font-size: %1pt").arg(view->font().pointSize()));
}

bool FieldDelegate::isTyping(const QAbstractItemView* view)
{
    // A drop-down list never counts as typing, since commitChoice hands its choice on at once.
    const auto* line = qobject_cast<QLineEdit*>(openEditor(view));
    return line && line->isModified();
}

QWidget* FieldDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const auto choices = index.data(ChoicesRole).value<FieldChoices>();
    return choices.isEmpty() ? createLine(parent) : createList(parent, choices);
}

void FieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    // A value outside the choices gives index -1, which shows no entry and makes setModelData
    // commit nothing.
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentIndex(list->findData(value));
    else if (auto* line = static_cast<QLineEdit*>(editor); !line->isModified() && line->text() != value.toString())
        line->setText(value.toString());
}

void FieldDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (list->currentIndex() >= 0 && list->currentData() != index.data(Qt::EditRole))
            model->setData(index, list->currentData());
    } else if (auto* line = static_cast<QLineEdit*>(editor); line->isModified()) {
        // An emptied line is written as an invalid value, not as an empty text.
        model->setData(index, line->text().isEmpty() ? QVariant() : line->text());
    }
}

QSize FieldDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The height comes from the font alone, as uniform rows share one height: a font 16 pixels
    // high gives rows of 22.
    return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height() + rowPadding};
}

// A cell's own background is a warning, which the selection must not cover.
void FieldDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base class reads the cell's background into the option, so it must run before the check.
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->backgroundBrush.style() != Qt::NoBrush)
        option->state.setFlag(QStyle::State_Selected, false);
}

QWidget* FieldDelegate::createLine(QWidget* parent) const
{
    auto* line = new QLineEdit(parent);
    allowAnyLength(line);
    connect(line, &QLineEdit::textEdited, this, &FieldDelegate::typingChanged);
    // destroyed is sent while the line is still being taken down; the queued signal arrives after
    // that, when isTyping can be asked anew.
    connect(line, &QObject::destroyed, this, &FieldDelegate::typingChanged, Qt::QueuedConnection);
    return line;
}

QWidget* FieldDelegate::createList(QWidget* parent, const FieldChoices& choices) const
{
    auto* list = new QComboBox(parent);
    for (const FieldChoice& choice : choices)
        list->addItem(choice.text, choice.value);
    // activated comes only from the user's choice, so setting the index in setEditorData commits
    // nothing.
    connect(list, qOverload<int>(&QComboBox::activated), this, &FieldDelegate::commitChoice);
    return list;
}

void FieldDelegate::commitChoice()
{
    emit commitData(static_cast<QWidget*>(sender()));
}
