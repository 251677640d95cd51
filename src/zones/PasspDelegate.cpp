/*
 * Paints and edits the value cells of a property sheet, choosing by the editor type that the model
 * gives for each row. Line edits and combo boxes commit through the delegate on each change, while
 * a spin box writes to the model itself. Check boxes, and the "..." button of a row with no open
 * editor, are only painted, so editorEvent handles their clicks and Space. Reference rows change
 * nothing here: they emit the row's key.
 */
#include "PasspDelegate.h"

#include "MyButtonEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QSpinBox>
#include <QToolButton>

namespace {

constexpr int editorFrameHeight = 6;

// Used for both painting and hit testing, so the two must stay in step. A cell with x from 0 to 99
// and a height of 20 gives a button from 79 to 99.
QRect buttonRect(QRect cell)
{
    cell.setLeft(cell.right() - cell.height());
    return cell;
}

void paintButton(QPainter* painter, const QRect& cell)
{
    QStyleOptionButton button;
    button.rect = buttonRect(cell);
    button.text = "...";
    button.state = QStyle::State_Enabled;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

} // namespace

void PasspDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (editorAt(index) == MyEditorType::CheckBox)
        return paintCheckBox(painter, option, index, index.data().toBool());
    SheetDelegate::paint(painter, option, index);
    if (editorAt(index) == MyEditorType::ButtonEdit)
        paintButton(painter, option.rect);
}

QSize PasspDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return SheetDelegate::sizeHint(option, index) + QSize(0, editorFrameHeight);
}

QWidget* PasspDelegate::makeEditor(QWidget* parent, const QModelIndex& index) const
{
    // An empty type must be caught before it is dereferenced below. Check boxes reach the default
    // branch and get no widget.
    if (!editorAt(index))
        return nullptr;
    switch (*editorAt(index)) {
    case MyEditorType::LineEdit: return createLineEdit(parent, index);
    case MyEditorType::ComboBox: return createComboBox(parent, index);
    case MyEditorType::ButtonEdit: return createButtonEdit(parent, index);
    case MyEditorType::SpinBox: return createSpinBox(parent, index);
    default: return nullptr;
    }
}

void PasspDelegate::fillEditor(QWidget* editor, const QModelIndex& index) const
{
    // Without the blocker, filling a combo box or spin box would emit its change signal and write
    // the value straight back.
    const QSignalBlocker blocker(editor);
    auto* spin = qobject_cast<QSpinBox*>(editor);
    if (!spin)
        SheetDelegate::fillEditor(editor, index);
    else if (spin->value() != index.data().toInt()) // each commit comes back here, and must not move the cursor
        spin->setValue(index.data().toInt());
}

bool PasspDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    if (editorAt(index) == MyEditorType::CheckBox && !m_model->isReadOnly(index))
        return activates(event, option.rect, index) && model->setData(index, !index.data().toBool());
    // An empty editor type also differs from ButtonEdit, so plain cells and read-only check boxes
    // leave here with false.
    if (editorAt(index) != MyEditorType::ButtonEdit || !activates(event, buttonRect(option.rect), index))
        return false;
    OnPressButton(index);
    return true;
}

std::optional<MyEditorType> PasspDelegate::editorAt(const QModelIndex& index) const
{
    return index.column() == PropModel::Value ? m_model->editorOf(index) : std::nullopt;
}

QWidget* PasspDelegate::createLineEdit(QWidget* parent, const QModelIndex& index) const
{
    auto* line = new QLineEdit(parent);
    line->setReadOnly(m_model->isReadOnly(index));
    // textEdited fires for the user's typing only, so text set by the program commits nothing.
    connect(line, &QLineEdit::textEdited, this, &PasspDelegate::commitEditorData);
    return line;
}

QWidget* PasspDelegate::createComboBox(QWidget* parent, const QModelIndex& index) const
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setEnabled(!m_model->isReadOnly(index));
    box->lineEdit()->setClearButtonEnabled(true);
    // The tool button exists only once the clear button has been enabled, so this must follow that
    // call.
    box->lineEdit()->findChild<QToolButton*>()->setIcon(QIcon(":/res/cancel1.png"));
    const QComboBox* choices = m_model->getComboBox(index);
    for (int i = 0; choices && i < choices->count(); ++i)
        box->addItem(choices->itemText(i), choices->itemData(i));
    // Adding the first item to an empty box selects it. This undoes that, and comes before the
    // connection so that neither step commits a value.
    box->setCurrentIndex(-1);
    connect(box, &QComboBox::currentTextChanged, this, &PasspDelegate::commitEditorData);
    return box;
}

QWidget* PasspDelegate::createButtonEdit(QWidget* parent, const QModelIndex& index) const
{
    auto* edit = new MyButtonEdit(index, parent);
    connect(edit, &MyButtonEdit::signPressButton, this, &PasspDelegate::OnPressButton);
    connect(edit, &MyButtonEdit::signClearText, this, &PasspDelegate::OnSignClearText);
    return edit;
}

QWidget* PasspDelegate::createSpinBox(QWidget* parent, const QModelIndex& index) const
{
    auto* spin = new QSpinBox(parent);
    spin->setReadOnly(m_model->isReadOnly(index));
    // A missing limit leaves the spin box its default, 0 or 99. Limits are set before connecting:
    // a minimum of 5 lifts the initial 0 to 5, which would otherwise be written to the model.
    if (const QVariant lowest = m_model->value(index, PropModel::MinValue); !lowest.isNull())
        spin->setMinimum(lowest.toInt());
    if (const QVariant highest = m_model->value(index, PropModel::MaxValue); !highest.isNull())
        spin->setMaximum(highest.toInt());
    // The persistent index follows the cell if rows are inserted or removed while the editor is
    // open.
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), m_model,
            [model = m_model, cell = QPersistentModelIndex(index)](int value) { model->setData(cell, value); });
    return spin;
}

// Space counts wherever the mouse is; a click must be completed and lie within the control.
bool PasspDelegate::activates(const QEvent* event, const QRect& control, const QModelIndex& index)
{
    if (event->type() == QEvent::KeyPress)
        return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space;
    const std::optional<QPoint> click = completedClick(event, index);
    return click && control.contains(*click);
}

void PasspDelegate::commitEditorData()
{
    // sender() is the editor whose signal is being handled, so this works only as a slot, not when
    // called directly.
    emit commitData(qobject_cast<QWidget*>(sender()));
}

void PasspDelegate::OnPressButton(const QModelIndex& index)
{
    // An open editor's persistent index turns invalid when its row is removed.
    if (index.isValid())
        emit buttonPressed(m_model->getItemKeyLink(index));
}

void PasspDelegate::OnSignClearText(const QModelIndex& index)
{
    emit returnPressed(m_model->getItemKeyLink(index));
}
