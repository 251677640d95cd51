/*
 * Drives the organisation window through its widgets and reads it back as plain text that a test
 * can compare. The steps find widgets by object name, act as a user would and report whether the
 * step could be taken. The readers turn the tree and the two sheets into one-line strings, taking
 * a cell's text from its editor where it has one. Picking a reference value chains two steps: the
 * row's button opens a picker, which is then found among the window's children and applied.
 */
#include "OrgSteps.h"

#include "CPopPicker.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Covers the editor kinds in turn; an editor of no listed kind must contain a QCheckBox, because
// the last line uses the child it finds without testing it.
QString shownBy(const QWidget* editor)
{
    if (auto* field = qobject_cast<const QLineEdit*>(editor))
        return field->displayText();
    if (auto* list = qobject_cast<const QComboBox*>(editor))
        return list->currentText();
    if (auto* number = qobject_cast<const QSpinBox*>(editor))
        return number->text();
    return editor->findChild<QCheckBox*>()->isChecked() ? "+" : "-";
}

QString rowsText(const QTreeWidget* sheet, const QTreeWidgetItem* parent)
{
    QStringList rows;
    for (int row = 0; row < parent->childCount(); ++row) {
        QTreeWidgetItem* item = parent->child(row);
        QStringList cells;
        // Empty cells are left out together with their bar, so a heading with a blank second
        // column reads "Роль" and not "Роль|".
        for (const int column : {0, 1}) {
            if (const QWidget* editor = sheet->itemWidget(item, column))
                cells.append(shownBy(editor));
            else if (!item->text(column).isEmpty())
                cells.append(item->text(column));
        }
        rows.append(cells.join('|') + (item->childCount() ? '[' + rowsText(sheet, item) + ']' : ""));
    }
    return rows.join(',');
}

QString sheetText(Workstation& desk, const char* name)
{
    const auto* sheet = desk.child<QTreeWidget>(name);
    return rowsText(sheet, sheet->invisibleRootItem());
}

QLineEdit* editorOf(Workstation& desk, const QString& field)
{
    return desk.view("twProp")->findChild<QLineEdit*>(field);
}

} // namespace

namespace org {

bool select(Workstation& desk, const QString& path)
{
    return desk.click("tvTree", path);
}

bool typeInto(Workstation& desk, const QString& field, const QString& text)
{
    // Keyboard focus takes effect in the active window, so the window is activated before the
    // editor asks for focus and the keys follow.
    QApplication::setActiveWindow(desk.window());
    QLineEdit* editor = editorOf(desk, field);
    if (!editor || !editor->isVisible())
        return false;
    editor->setFocus();
    return desk.type(text);
}

bool pressButton(Workstation& desk, const QString& field, const char* button)
{
    const QLineEdit* editor = editorOf(desk, field);
    QAction* action = editor ? editor->findChild<QAction*>(button) : nullptr;
    if (!action || !action->isVisible() || !action->isEnabled())
        return false;
    action->trigger();
    desk.settle();
    return true;
}

CPopPicker* openPicker(Workstation& desk)
{
    for (CPopPicker* picker : desk.window()->findChildren<CPopPicker*>()) {
        // A closed picker can remain a child of the window, so being found is not enough.
        if (picker->isVisible())
            return picker;
    }
    return nullptr;
}

bool applyPicker(Workstation& desk, const QString& path)
{
    const CPopPicker* picker = openPicker(desk);
    if (!picker)
        return false;
    auto* list = picker->findChild<QTreeView*>();
    auto* apply = picker->findChild<QPushButton*>("applyButton");
    // The button is tested after the click, so its state is the one for the chosen row. An empty
    // path applies whatever the picker already has selected.
    if ((!path.isEmpty() && !desk.click(list, findRow(list->model(), path))) || !apply->isEnabled())
        return false;
    apply->click();
    desk.settle();
    return true;
}

bool pick(Workstation& desk, const QString& field, const QString& path)
{
    return pressButton(desk, field, "actChoice") && applyPicker(desk, path);
}

bool deleteCurrent(Workstation& desk)
{
    desk.contextMenu(desk.view("tvTree"), "Удалить");
    return desk.answerPopUp(QDialogButtonBox::Yes);
}

QString tree(Workstation& desk)
{
    return treeText(desk.view("tvTree"));
}

QString current(Workstation& desk)
{
    return currentPath(desk.view("tvTree"));
}

QString value(Workstation& desk, const QString& field)
{
    const QLineEdit* editor = editorOf(desk, field);
    return editor ? editor->text() : "no such row";
}

QString properties(Workstation& desk)
{
    return sheetText(desk, "twProp");
}

QString contacts(Workstation& desk)
{
    return sheetText(desk, "twData");
}

} // namespace org
