/*
 * Builds two property sheets in tree widgets: one with an editor of a chosen kind in each row, and
 * one with phone numbers and e-mail addresses. The tree itself holds the state: a hidden column
 * keeps each row's name or record key, rows are found by it, and editors are found through their
 * rows. A row must be in the tree before it can get an editor. What the user types or clicks in
 * the first sheet leaves it as signals that carry the row's name, while values set by the program
 * are not reported.
 */
#include "QrgPassports.h"

#include "CVrkCliMod.h"
#include "TextEditors.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// The columns from RowNameColumn on are hidden and hold what the code needs to find a row and
// treat its editor correctly.
enum SheetColumn : int { CaptionColumn = 0, EditorColumn = 1, RowNameColumn = 2, EditorKindColumn = 3 };

constexpr int fontPoints = 12;
constexpr int captionWidth = 400;
constexpr int buttonIconSize = 20;
// The digits of a complete number, as many as the mask in createPhoneField has places: 3 + 3 + 2 +
// 2.
constexpr int phoneDigits = 10;
// These names stand in the same column as the record keys, so no record may have one of them as
// its key.
constexpr char phonesCategory[] = "categoryphones";
constexpr char emailsCategory[] = "categoryemails";

void arrangeSheet(QTreeWidget* tree, int columns)
{
    tree->setColumnCount(columns);
    tree->setHeaderHidden(true);
    // With four columns this hides 2 and 3, with three only column 2.
    for (int column = RowNameColumn; column < columns; ++column)
        tree->hideColumn(column);
    tree->setColumnWidth(CaptionColumn, captionWidth);
    setOrgViewFont(tree);
}

// The order of the texts follows SheetColumn: 0, 1, 2. The second caption falls into the editor's
// column and suits rows without an editor. The row belongs to no tree until it is added to a
// parent.
QTreeWidgetItem* newRow(const QString& name, const QString& caption = {}, const QString& secondCaption = {})
{
    return new QTreeWidgetItem(QStringList{caption, secondCaption, name});
}

QTreeWidgetItem* addRow(QTreeWidgetItem* parent, QTreeWidgetItem* row)
{
    parent->addChild(row);
    return row;
}

// Searches all levels and gives the first match, or null when there is none.
QTreeWidgetItem* findRow(const QTreeWidget* tree, const QString& name)
{
    return tree->findItems(name, Qt::MatchRecursive, RowNameColumn).value(0);
}

// Under the window's style sheet a widget does not inherit its parent's font.
void placeEditor(QTreeWidgetItem* row, int column, QWidget* editor)
{
    // The row finds its tree only once it has been added, so addRow comes first. The tree then
    // owns the editor.
    editor->setFont(row->treeWidget()->font());
    row->treeWidget()->setItemWidget(row, column, editor);
}

// For editors that share these calls, such as QLineEdit and QSpinBox. The editor has no parent
// until placeEditor hands it to the tree.
template <class Editor>
Editor* framelessEditor(bool readOnly = false)
{
    auto* editor = new Editor;
    allowAnyLength(editor);
    editor->setFrame(false);
    editor->setReadOnly(readOnly);
    return editor;
}

template <class Editor>
Editor* greyIfReadOnly(Editor* editor)
{
    // Looks at the flag once, so the editor must already have been made read-only.
    if (editor->isReadOnly()) {
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Text, QColor("#808080"));
        editor->setPalette(palette);
    }
    return editor;
}

QWidget* centredCheckBox(const QString& name)
{
    auto* cell = new QWidget;
    auto* box = new QCheckBox;
    // The name goes on the box and not on the cell around it, because the box is what takes the
    // focus, and refill reads the name from the focused widget.
    box->setObjectName(name);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins({});
    layout->addWidget(box, 0, Qt::AlignCenter);
    return cell;
}

QAction* addButton(QLineEdit* field, const char* name, const char* iconFile)
{
    const QPixmap icon = CVrkCliMod::icon(iconFile).scaled(buttonIconSize, buttonIconSize, Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation);
    // The field owns the action. The name set below is how showValue finds the button that clears.
    QAction* action = field->addAction(icon, QLineEdit::TrailingPosition);
    action->setObjectName(name);
    return action;
}

void showText(QWidget* editor, const QString& text)
{
    auto* field = static_cast<QLineEdit*>(editor);
    // setText does not emit textEdited, so a value shown here is not reported as the user's edit.
    field->setText(text);
    if (field->isReadOnly())
        field->setCursorPosition(0); // a long text shows its beginning
}

// The kind must be the one that the editor was created with, since the casts are not checked.
void showValue(QWidget* editor, PassportEditorKind kind, const QVariant& value)
{
    switch (kind) {
    case PassportEditorKind::LineEdit: return showText(editor, value.toString());
    case PassportEditorKind::CheckBox: return editor->findChild<QCheckBox*>()->setChecked(value.toBool());
    case PassportEditorKind::SpinBox: {
        // Unlike textEdited of a line edit, the textChanged that createEditor listens to also
        // fires for values set by the program.
        const QSignalBlocker silence(editor);
        return static_cast<QSpinBox*>(editor)->setValue(value.toInt());
    }
    case PassportEditorKind::Reference:
        // There is something to clear only while the reference has a value.
        editor->findChild<QAction*>("actClear")->setVisible(!value.isNull());
        return showText(editor, value.isNull() ? MainPassport::tr("(нет)") : value.toString());
    }
}

/// The selection of a line edit: from where it began to the cursor.
struct TextSelection
{
    explicit TextSelection(const QLineEdit* field) : cursor(field ? field->cursorPosition() : 0), anchor(cursor)
    {
        // The cursor stands at one end of the selection, and the sum of both ends less the cursor
        // gives the other. With 2 to 5 selected and the cursor at 2, the anchor is 2 + 5 - 2 = 5.
        if (field && field->hasSelectedText())
            anchor = field->selectionStart() + field->selectionEnd() - cursor;
    }

    void restoreIn(QLineEdit* field) const
    {
        // Nothing is restored when the new text is too short for the old positions. The length may
        // be negative: anchor 5 and cursor 2 select 3 characters backwards and leave the cursor at
        // 2 again.
        if (field && std::max(anchor, cursor) <= field->text().size())
            field->setSelection(anchor, cursor - anchor);
    }

    int cursor;
    int anchor;
};

// Leaves out brackets, dashes and the mask's blanks, so texts with and without a mask can be
// compared.
int countDigits(const QString& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
}

QLineEdit* createPhoneField(int kind, const QString& number)
{
    auto* field = framelessEditor<QLineEdit>();
    // An internal number may have any form and length, so it gets neither mask nor validator.
    if (kind != InternalPhone) {
        field->setValidator(new PhoneValidator(field));
        field->setInputMask("(999)999-99-99;_");
    }
    field->setText(number);
    // The mask cuts short a number that is too long, or that has its dashes elsewhere.
    if (countDigits(field->text()) < countDigits(number)) {
        // With 11 digits the mask keeps 10, and 10 < 11 removes it, so that the stored number is
        // shown whole. The text has to be set again because the mask has already cut it.
        field->setInputMask({});
        field->setText(number);
    }
    return field;
}

} // namespace

// Changes the size alone and keeps the family. Editors copy the tree's font when they are placed,
// so the tree needs it before its first row.
void setOrgViewFont(QWidget* view)
{
    QFont font = view->font();
    font.setPointSize(fontPoints);
    view->setFont(font);
}

MainPassport::MainPassport(QTreeWidget* tree) : treeWidget(tree)
{
    arrangeSheet(tree, EditorKindColumn + 1);
}

// The row gets no editor, and so setRowValue returns false for it.
QTreeWidgetItem* MainPassport::addCategoryRow(const QString& name, const QString& caption)
{
    return addRow(treeWidget->invisibleRootItem(), newRow(name, caption));
}

QTreeWidgetItem* MainPassport::addEditorRow(const QString& name, const QString& caption, PassportEditorKind kind,
                                            QTreeWidgetItem* parent, bool readOnly)
{
    QTreeWidgetItem* row = newRow(name, caption);
    // Kept with the row so that setRowValue knows later how to show a value in this editor.
    row->setData(EditorKindColumn, Qt::DisplayRole, static_cast<int>(kind));
    // Without a parent the row goes to the top level.
    addRow(parent ? parent : treeWidget->invisibleRootItem(), row);
    QWidget* editor = createEditor(name, kind, readOnly);
    // For a check box the editor is only the cell around it; the box already has the name.
    if (kind != PassportEditorKind::CheckBox)
        editor->setObjectName(name);
    placeEditor(row, EditorColumn, editor);
    return row;
}

// False when no row has this name or the row has no editor.
bool MainPassport::setRowValue(const QString& name, const QVariant& value)
{
    return setRowValue(findItemByName(name), value);
}

bool MainPassport::setRowValue(QTreeWidgetItem* row, const QVariant& value)
{
    QWidget* editor = treeWidget->itemWidget(row, EditorColumn);
    if (editor)
        showValue(editor, PassportEditorKind(row->data(EditorKindColumn, Qt::DisplayRole).toInt()), value);
    return editor;
}

// The row must have an editor. The buttons stay in place but do not react, and showing a value
// later does not enable them again.
void MainPassport::disableButtons(QTreeWidgetItem* row)
{
    for (QAction* button : treeWidget->itemWidget(row, EditorColumn)->actions())
        button->setEnabled(false);
}

QTreeWidgetItem* MainPassport::findItemByName(const QString& name) const
{
    return findRow(treeWidget, name);
}

void MainPassport::showEditor(const QString& name)
{
    // Does nothing for an unknown name or for a row whose editor is not a line edit.
    if (auto* field = qobject_cast<QLineEdit*>(editorOf(name))) {
        treeWidget->scrollToItem(findItemByName(name));
        field->setFocus();
        field->selectAll();
    }
}

// Rows and editors are destroyed, so pointers to them must not be used afterwards.
void MainPassport::clearPassport()
{
    treeWidget->clear();
}

void MainPassport::expandAllPassport()
{
    treeWidget->expandAll();
}

// Rebuilds the rows without losing the user's place. Focus, selection and scrolling are noted
// first, since clearing destroys the widgets that hold them; `fill` then has to add the rows
// again.
void MainPassport::refill(const std::function<void()>& fill)
{
    QWidget* focused = treeWidget->window()->focusWidget();
    // Focus outside this sheet is not noted, so it is not drawn back into the sheet.
    const QString focusedRow = focused && treeWidget->viewport()->isAncestorOf(focused) ? focused->objectName() : "";
    const TextSelection selection(qobject_cast<QLineEdit*>(focused));
    const int scrolledTo = treeWidget->verticalScrollBar()->value();
    clearPassport();
    fill();
    // The row is found again by name, as its old editor is gone. If it was not added again,
    // nothing gets the focus.
    if (QWidget* editor = editorOf(focusedRow)) {
        editor->setFocus();
        selection.restoreIn(qobject_cast<QLineEdit*>(editor));
    }
    // Comes last, because filling the tree and setting the focus may scroll it.
    treeWidget->verticalScrollBar()->setValue(scrolledTo);
}

QWidget* MainPassport::createEditor(const QString& name, PassportEditorKind kind, bool readOnly)
{
    // Holds its own copy of the name, since it runs long after this call has ended.
    const auto reportText = [this, name](const QString& text) { emit editorTextChanged(name, text); };
    if (kind == PassportEditorKind::LineEdit) {
        auto* field = greyIfReadOnly(framelessEditor<QLineEdit>(readOnly));
        connect(field, &QLineEdit::textEdited, this, reportText);
        return field;
    }
    if (kind == PassportEditorKind::SpinBox) {
        auto* box = greyIfReadOnly(framelessEditor<QSpinBox>(readOnly));
        connect(box, &QSpinBox::textChanged, this, reportText);
        return box;
    }
    return kind == PassportEditorKind::CheckBox ? centredCheckBox(name) : createReference(name, readOnly);
}

QWidget* MainPassport::createReference(const QString& name, bool readOnly)
{
    auto* field = framelessEditor<QLineEdit>(readOnly);
    QAction* choose = addButton(field, "actChoice", "ellipsis.png");
    QAction* clear = addButton(field, "actClear", "cancel.png");
    // Hidden until showValue gets a value that can be cleared.
    clear->setVisible(false);
    // The sheet only reports the click; choosing a record and showing its name is left to the
    // receiver.
    connect(choose, &QAction::triggered, this, [this, name] { emit buttonedit_triggered(name); });
    connect(clear, &QAction::triggered, this, [this, name] { emit buttonclear_triggered(name); });
    return field;
}

// Null for an unknown name and for a row without an editor.
QWidget* MainPassport::editorOf(const QString& name) const
{
    return treeWidget->itemWidget(findItemByName(name), EditorColumn);
}

DataPassport::DataPassport(QTreeWidget* tree) : treeWidget(tree)
{
    arrangeSheet(tree, RowNameColumn + 1);
}

QTreeWidgetItem* DataPassport::addPhoneRow(int kind, const QString& key, const QString& number)
{
    QTreeWidgetItem* category = findItemByKey(phonesCategory);
    // The category appears with its first number, so an item without phones shows no empty
    // heading.
    QTreeWidgetItem* row = addRow(category ? category : addCategoryPhonesRow(), newRow(key));
    placeEditor(row, CaptionColumn, createPhoneKinds(kind));
    placeEditor(row, EditorColumn, createPhoneField(kind, number));
    return row;
}

QTreeWidgetItem* DataPassport::addEmailRow(const QString& key, const QString& email)
{
    QTreeWidgetItem* category = findItemByKey(emailsCategory);
    QTreeWidgetItem* row = addRow(category ? category : addCategoryEmailsRow(), newRow(key));
    auto* field = framelessEditor<QLineEdit>();
    field->setValidator(new EmailValidator(field));
    // setText does not validate, so a stored address is shown even if the validator would refuse
    // it.
    field->setText(email);
    placeEditor(row, CaptionColumn, field);
    return row;
}

QTreeWidgetItem* DataPassport::findItemByKey(const QString& key) const
{
    return findRow(treeWidget, key);
}

void DataPassport::clearPassport()
{
    treeWidget->clear();
}

void DataPassport::expandAllPassport()
{
    treeWidget->expandAll();
}

QTreeWidgetItem* DataPassport::addCategoryPhonesRow()
{
    QTreeWidgetItem* category = newRow(phonesCategory, tr("Номера телефонов"));
    // Placed first, so the phones stand above the e-mails whichever category was created earlier.
    treeWidget->insertTopLevelItem(0, category);
    addPhonesHeader(category);
    return category;
}

QTreeWidgetItem* DataPassport::addCategoryEmailsRow()
{
    return addRow(treeWidget->invisibleRootItem(), newRow(emailsCategory, tr("Электронная почта")));
}

// An ordinary row without editors, whose two captions stand above the columns of kinds and
// numbers.
void DataPassport::addPhonesHeader(QTreeWidgetItem* category)
{
    QTreeWidgetItem* header = addRow(category, newRow("headerphones", tr("тип"), tr("номер")));
    QFont underlined;
    underlined.setUnderline(true);
    header->setFont(CaptionColumn, underlined);
    header->setFont(EditorColumn, underlined);
}

QWidget* DataPassport::createPhoneKinds(int kind) const
{
    auto* kinds = new QComboBox;
    kinds->setFrame(false);
    kinds->addItem(tr("городской"), CityPhone);
    kinds->addItem(tr("мобильный"), MobilePhone);
    kinds->addItem(tr("внутренний"), InternalPhone);
    // findData gives -1 for an unknown kind, which becomes 0, the first entry.
    kinds->setCurrentIndex(std::max(kinds->findData(kind), 0));
    return kinds;
}

QValidator::State PhoneValidator::validate(QString& input, int& /*pos*/) const
{
    // Never Invalid, so typing is not blocked: 9 digits are Intermediate and 10 are Acceptable.
    // More than 10 are accepted too, which a long number shown without the mask needs.
    return countDigits(input) >= phoneDigits ? Acceptable : Intermediate;
}
