/*
 * Carries out the steps of a user on a Workstation and turns what its views show into text that
 * tests can compare. The steps go through clicks and key presses, so a step the window does not
 * allow comes back as false or changes nothing. Cells are looked up by login and caption rather
 * than by position.
 */
#include "PermissionsSteps.h"

#include "OpenEditor.h"
#include "PswWrite.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QPushButton>

// The base is told to start later, so that the model testers are in place before start() and watch
// the first loading too. With StartLater the caller has to call start() itself.
Administrator::Administrator(TestServer& server, Start when) : Workstation(server, "UserPermissions", StartLater)
{
    for (const char* name : {groupsTable, usersTable, programsTable, propertiesTab, membersTab, operationsTab})
        new QAbstractItemModelTester(view(name)->model(), view(name)->model());
    if (when == StartNow)
        start();
}

bool showUser(Workstation& mine, const QString& login)
{
    return mine.trigger("actUsers") && mine.click(mine.view(usersTable), userCell(mine, login, "Учетная запись"));
}

bool editProperty(Workstation& mine, const QString& caption, const QString& text)
{
    return mine.edit(propertiesTab, caption, text);
}

bool choose(Workstation& mine, const char* view, const QString& row, const QString& entry)
{
    if (!mine.click(view, row, 1))
        return false;
    // The click may already have opened the editor; F2 is pressed only if it has not.
    if (!openEditor(mine.view(view)))
        mine.press(Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(openEditor(mine.view(view)));
    if (!list || list->findText(entry) < 0)
        return false;
    // With the popup closed, the keys go to the combo box itself and each moves it by one entry.
    // The loop ends because the entry was found in the list above.
    list->hidePopup();
    while (list->currentText() != entry)
        QTest::keyClick(list, list->findText(entry) > list->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    mine.settle();
    return true;
}

// Success is judged by the ticks of the whole tab, so a missing row, one without a tick box and a
// refused change all give false.
bool toggle(Workstation& mine, const char* tab, const QString& row)
{
    const QString before = ticksText(mine, tab);
    if (mine.click(tab, row))
        mine.press(Qt::Key_Space);
    return ticksText(mine, tab) != before;
}

void enterSecret(Workstation& mine, const QString& secret, const QString& confirmation, std::function<void()> meanwhile)
{
    // The handler runs after this function has returned, hence the captures by copy.
    mine.modals().handle([=](QDialog* dialog) {
        if (meanwhile)
            meanwhile();
        if (auto* entry = qobject_cast<CPswWrite*>(dialog)) {
            typeText(entry->edPswNew, secret);
            typeText(entry->edPswConfirm, confirmation);
            entry->buttonBox->button(QDialogButtonBox::Ok)->click();
        }
        // Closes a dialog that is still open because it did not accept the entry, or is of another
        // type and got no text.
        dialog->close();
    });
}

QString propertyText(Workstation& mine, const QString& caption)
{
    return findRow(mine.view(propertiesTab)->model(), caption, 1).data().toString();
}

QString ticksText(Workstation& mine, const char* tab)
{
    const QAbstractItemModel* model = mine.view(tab)->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (const QVariant state = model->index(row, 1).data(Qt::CheckStateRole); state.isValid())
            rows.append((state == Qt::Checked ? '+' : '-') + model->index(row, 0).data().toString());
    }
    return rows.join(',');
}

QModelIndex userCell(Workstation& mine, const QString& login, const QString& caption)
{
    return accountCell(mine, usersTable, login, caption);
}

QModelIndex accountCell(Workstation& mine, const char* table, const QString& login, const QString& caption)
{
    const QAbstractItemModel* model = mine.view(table)->model();
    // The names are compared as text because each source file has its own copy of the header's
    // arrays, so addresses could differ. The login is in the second column of the users table and
    // in the first of the other.
    const int loginColumn = table == QLatin1String(usersTable) ? 1 : 0;
    // Without a match, value(0) gives an invalid index, and its siblings are invalid too.
    const QModelIndex row =
        model->match(model->index(0, loginColumn), Qt::DisplayRole, login, 1, Qt::MatchExactly).value(0);
    for (int column = 0; column < model->columnCount() && !caption.isEmpty(); ++column) {
        if (model->headerData(column, Qt::Horizontal) == caption)
            return row.siblingAtColumn(column);
    }
    return caption.isEmpty() ? row : QModelIndex();
}
