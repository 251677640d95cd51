/*
 * Decides when an edited cell is written to the model, and draws the cells' check boxes and
 * drop-down buttons. createEditor and setEditorData record the editor's content in
 * m_untouchedValue; hasUncommittedEdit compares the editor with it, and a difference both blocks
 * refilling and is needed before setModelData stores. watch makes clicks and list choices emit
 * commitData, which leads the view back to setModelData. editorEvent tests clicks against the same
 * rectangles that the painting uses, so the two must change together.
 */
#include "SheetDelegate.h"

#include "TextEditors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

/// Invalid for an editor of another kind: such a one writes to the model by itself.
QVariant valueIn(const QWidget* editor)
{
    if (editor->focusProxy())
        return valueIn(editor->focusProxy());
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (const auto* memo = qobject_cast<const QTextEdit*>(editor))
        return memo->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    if (const auto* box = qobject_cast<const QCheckBox*>(editor))
        return static_cast<int>(box->checkState());
    return {};
}

// As wide as the style's indicator but as high as the cell. A cell at x 100 that is 80 wide, with
// a 13-pixel indicator, gives x = 100 + 40 - 6 = 134.
QRect checkBoxIndicator(const QRect& cell)
{
    const QStyleOptionButton box;
    const int width = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box).width();
    return {cell.left() + cell.width() / 2 - width / 2, cell.top(), width, cell.height()};
}

// A square as high as the cell: with left 0, width 100 and height 20, right() is 99 and the button
// covers x 79 to 98.
QRect dropDownButton(const QRect& cell)
{
    return {cell.right() - cell.height(), cell.top(), cell.height(), cell.height()};
}

bool movesBetweenRows(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* press = static_cast<const QKeyEvent*>(event);
    const int key = press->key();
    return !press->modifiers().testFlag(Qt::AltModifier) && // with Alt, an arrow opens the list
           (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown);
}

// The input of an editor made of several widgets. The view does not know it, so it must not be committed or closed.
bool isFocusProxy(const QObject* object)
{
    const auto* owner = qobject_cast<const QWidget*>(object->parent());
    return owner && owner->focusProxy() == object;
}

} // namespace

QWidget* SheetDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QWidget* editor = makeEditor(parent, index);
    if (editor) {
        allowAnyLength(editor);
        m_editor = editor;
        // Must be taken before the view calls setEditorData. That would otherwise compare the new
        // editor with the previous one's value, see an edit and leave the editor unfilled.
        m_untouchedValue = valueIn(editor);
        const_cast<SheetDelegate*>(this)->watch(editor);
    }
    return editor;
}

void SheetDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (hasUncommittedEdit())
        return;
    fillEditor(editor, index);
    // Read back from the editor, not from the model: a fixed list that lacks the cell's text shows
    // nothing, and comparing that with the model's text would look like an edit.
    m_untouchedValue = valueIn(editor);
}

void SheetDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (!hasUncommittedEdit())
        return;
    // Set before storing, because a dataChanged from the model makes the view call setEditorData,
    // which refuses to refill an editor that still counts as changed.
    m_untouchedValue = valueIn(editor);
    // Storing may add or remove rows. A persistent index follows its cell, or becomes invalid with
    // it.
    const QPersistentModelIndex cell = index;
    storeEditor(editor, model, index);
    // An editor that stays open must not go on showing a value that the model refused.
    if (m_editor == editor && cell.isValid())
        setEditorData(editor, cell);
    emit editorChanged();
}

// A dialog that the editor has opened, such as a colour's, holds a choice that the user is still making.
bool SheetDelegate::hasUncommittedEdit() const
{
    if (!m_editor)
        return false;
    const QList<QDialog*> dialogs = m_editor->findChildren<QDialog*>();
    // For an editor that valueIn cannot read, both values are invalid and therefore equal, so only
    // a visible dialog counts as an edit.
    return valueIn(m_editor) != m_untouchedValue ||
           std::any_of(dialogs.begin(), dialogs.end(), std::mem_fn(&QWidget::isVisible));
}

void SheetDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Cleared by hand because the base class deletes the editor later. Until then the QPointer
    // would stay set, and a receiver of editorChanged could still be told of an edit.
    if (m_editor == editor)
        m_editor.clear();
    QStyledItemDelegate::destroyEditor(editor, index);
    emit editorChanged();
}

// Looks at the widget itself and not at its focus proxy, so an override has to fill an editor made
// of several widgets.
void SheetDelegate::fillEditor(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data().toString();
    if (auto* box = qobject_cast<QCheckBox*>(editor))
        return box->setChecked(isChecked(index));
    if (valueIn(editor) == text)
        return; // setting it again would lose the cursor and the selection
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    } else if (auto* memo = qobject_cast<QTextEdit*>(editor)) {
        memo->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A text that is not in the list gives index -1. A fixed list then shows nothing, while an
        // editable box gets the text back below.
        combo->setCurrentIndex(combo->findText(text));
        if (combo->isEditable())
            showEditText(combo, text); // selected, as the view does for a line edit
    }
}

void SheetDelegate::storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A refusal by setData needs no handling here, since setModelData reloads an editor that stays
    // open from the model.
    model->setData(index, valueIn(editor), qobject_cast<QCheckBox*>(editor) ? Qt::CheckStateRole : Qt::EditRole);
}

// The press that opens an editor goes to the view, and so does its release: the editor sees no click.
bool SheetDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    // Comes before the other tests because it must note the press in order to recognise the
    // release later.
    const std::optional<QPoint> click = completedClick(event, index);
    if (!click || !index.flags().testFlag(Qt::ItemIsEditable))
        return false;
    if (isCheckBox(index) && checkBoxIndicator(option.rect).contains(*click))
        return model->setData(index, isChecked(index) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    // Applies to an editor that is itself a combo box, not to one inside a composite editor.
    // Without an open editor the cast gives null.
    if (auto* combo = qobject_cast<QComboBox*>(m_editor); combo && dropDownButton(option.rect).contains(*click))
        combo->showPopup();
    return false;
}

// A closed combo box would take these keys for a choice, and change the value of a row that is only passed through.
bool SheetDelegate::eventFilter(QObject* editor, QEvent* event)
{
    // For the input inside a composite editor this returns false, so the event reaches that widget
    // without the base class acting on it.
    if (!qobject_cast<QComboBox*>(editor) || !movesBetweenRows(event))
        return !isFocusProxy(editor) && QStyledItemDelegate::eventFilter(editor, event);
    event->ignore(); // so that the view gets it
    // True keeps the combo box from handling the key; being ignored, the press then goes on to the
    // parent widget.
    return true;
}

std::optional<QPoint> SheetDelegate::completedClick(const QEvent* event, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress)
        m_pressedCell = index;
    // A release clears the pressed cell even if it ends no click. The second release of a double
    // click follows a MouseButtonDblClick, not a press, so it finds no cell, and a double click
    // toggles a check box once.
    if (event->type() != QEvent::MouseButtonRelease || std::exchange(m_pressedCell, {}) != index)
        return std::nullopt;
    const auto* release = static_cast<const QMouseEvent*>(event);
    return release->button() == Qt::LeftButton ? std::optional(release->pos()) : std::nullopt;
}

bool SheetDelegate::isChecked(const QModelIndex& index)
{
    return index.data().toString() == "true";
}

void SheetDelegate::watch(QWidget* editor)
{
    // The view knows only the outer editor, so that is the one to name even when the signal comes
    // from its focus proxy.
    const auto commit = [this, editor] { emit commitData(editor); };
    QWidget* input = editor->focusProxy() ? editor->focusProxy() : editor;
    if (auto* line = qobject_cast<QLineEdit*>(input)) {
        connect(line, &QLineEdit::textChanged, this, &SheetDelegate::editorChanged);
    } else if (auto* memo = qobject_cast<QTextEdit*>(input)) {
        connect(memo, &QTextEdit::textChanged, this, &SheetDelegate::editorChanged);
    } else if (auto* box = qobject_cast<QCheckBox*>(input)) {
        // Unlike toggled, clicked is not emitted by setChecked, so filling the box commits
        // nothing. The same holds below for activated and setCurrentIndex.
        connect(box, &QCheckBox::clicked, this, commit);
    } else if (auto* combo = qobject_cast<QComboBox*>(input)) {
        combo->setFrame(false); // a row is too low for both the frame and the text
        // Otherwise Enter would add the typed text to the list as a new item.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->installEventFilter(this); // the view does so only for the editor as a whole
        connect(combo, &QComboBox::currentTextChanged, this, &SheetDelegate::editorChanged);
        connect(combo, qOverload<int>(&QComboBox::activated), this, commit);
    }
}

void SheetDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(qobject_cast<QCheckBox*>(editor) ? centredCheckBox(option.rect) : option.rect);
}

void SheetDelegate::drawStyleSheet(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    // Has to follow initStyleOption, which puts the cell's text in.
    panel.text.clear();
    // The view's own style comes first, so that a style sheet set on the view takes effect.
    const QStyle* style = panel.widget ? panel.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, panel.widget);
}

void SheetDelegate::paintCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                  bool checked) const
{
    // The background goes first, as it would paint over the box.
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
    QStyleOptionComboBox button;
    // Drawn after the cell, so the button covers the end of a long text.
    button.rect = dropDownButton(option.rect);
    button.palette = option.palette;
    button.state = QStyle::State_Enabled;
    button.frame = true;
    QApplication::style()->drawComplexControl(QStyle::CC_ComboBox, &button, painter);
}

void SheetDelegate::paintHeading(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    constexpr int textMargin = 4;
    // Fills the whole cell, so a selected heading looks like any other.
    painter->fillRect(option.rect, QColor(235, 235, 235));
    painter->drawText(option.rect.adjusted(textMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data().toString());
}

QRect SheetDelegate::centredCheckBox(const QRect& cell)
{
    // Keeps the cell's size, so it reaches past the right edge: in the example at
    // checkBoxIndicator it starts at 134 and ends 34 pixels beyond the cell.
    return {checkBoxIndicator(cell).topLeft(), cell.size()};
}

void showEditText(QComboBox* combo, const QString& text)
{
    combo->setEditText(text);
    // lineEdit() is null unless the box is editable, so callers must make sure of that first, as
    // fillEditor does.
    combo->lineEdit()->selectAll();
    if (QCompleter* completer = combo->completer())
        completer->setCompletionPrefix(text);
}
