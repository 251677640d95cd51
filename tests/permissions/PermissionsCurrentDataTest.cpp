// What the window stores when the user's answer or another workstation's change comes between the user and the server.

#include "PermissionsSteps.h"

#include <QListView>
#include <QPushButton>

#include <functional>

namespace {

// Presses the button and returns without settling the window, so a change that waits from the
// server goes on waiting until the caller lets it in.
void click(Workstation& mine, const QString& button)
{
    mine.child<QAbstractButton>(button)->click();
}

/// Closes the address dialog with Ok, and saves, with nothing taken in between.
void acceptAndSave(Workstation& mine)
{
    mine.child<QDialogButtonBox>("buttonBox_OK_Cancel")->button(QDialogButtonBox::Ok)->click();
    mine.action("actSave")->trigger();
}

// The count of failed tries as the table shows it. A missing cell gives "no cell", so a comparison
// with an empty string passes only when the row is there and its cell is empty.
QString triesText(Workstation& mine, const char* table, const QString& login)
{
    const QModelIndex cell = accountCell(mine, table, login, "Неверный пароль");
    return cell.isValid() ? cell.data().toString() : "no cell";
}

} // namespace

// A test here opens an Administrator window on its own TestServer, acts in the window and compares
// what the server then holds. settle() lets the window take in the notifications that wait. Where
// a test triggers an action directly through action() after a change on the server, with no
// settle() between, the change is still queued as the action starts, and the action has to reckon
// with it.
class PermissionsCurrentDataTest : public QObject
{
    Q_OBJECT

private slots:
    void cancelledDeletionStoresNothingAndConfirmedOneStoresTheEditInItsBlock()
    {
        // Three kinds of record, each deleted from its own page: a user, a group and a program.
        // The tick is made on the very record that is then deleted, so the pending edit and the
        // deletion meet.
        const struct
        {
            const char *page, *table;
            QString row;
            const char* tab;
            QString tick;
            const char* deletion;
            QString stored;
        } cases[] = {
            {"actUsers", usersTable, "veresov", propertiesTab, "Администраторы", "actDelUser",
             "SELECT count(*) FROM Users JOIN Permissions USING (KeyLink) WHERE KeyLink = 'user-veresov'"},
            {"actGroups", groupsTable, "Администраторы", operationsTab, "Телеуправление", "actDelGroup",
             "SELECT count(*) FROM PermissionGroups WHERE KeyLink = 'group-admins'"},
            {"actPrograms", programsTable, "exchange", propertiesTab, "Службы обмена", "actDelProgram",
             "SELECT count(*) FROM Users WHERE KeyLink = 'program-exchange'"},
        };
        for (const auto& c : cases) {
            TestServer server;
            Administrator mine(server);
            QVERIFY(mine.trigger(c.page));
            QVERIFY(c.table == groupsTable ? mine.click(c.table, c.row)
                                           : mine.click(mine.view(c.table), accountCell(mine, c.table, c.row)));
            // Taken before the tick, so the comparison after Cancel shows that neither the tick
            // nor the deletion reached the server.
            const QString before = server.dump();
            QVERIFY(toggle(mine, c.tab, c.tick));
            const QString ticks = ticksText(mine, c.tab);
            QVERIFY(mine.trigger(c.deletion) && mine.answerPopUp(QDialogButtonBox::Cancel));
            QCOMPARE(server.dump(), before);
            QCOMPARE(ticksText(mine, c.tab), ticks);
            // Cancel calls off the deletion alone: the tick is still pending and can still be
            // saved.
            QVERIFY(mine.window()->hasUnsavedEdits() && mine.action("actSave")->isEnabled());
            QCOMPARE(mine.line.requests.filter("SqlUpdate"), QStringList());

            QVERIFY(mine.trigger(c.deletion) && mine.answerPopUp(QDialogButtonBox::Ok));
            QCOMPARE(mine.line.requests.filter("SqlUpdate").size(), 1); // the edit, then the deletion, in one block
            QCOMPARE(server.query(c.stored), "0");
            // Looks for rights without an owner: a mask bit that is no group's, or a key that is
            // neither an account nor an operation. With groups 1 to 4 the sum is 2 + 4 + 8 + 16 =
            // 30; once group 1 is gone it is 28, and a mask that still held the 2 would be
            // counted.
            QCOMPARE(server.query("SELECT count(*) FROM Permissions WHERE mask & ~(SELECT sum(1 << number_) FROM "
                                  "PermissionGroups) OR KeyLink NOT IN (SELECT KeyLink FROM Users UNION SELECT "
                                  "KeyLink FROM Operations)"),
                     "0"); // the tick went with the group or the account
            QVERIFY(!mine.window()->hasUnsavedEdits());
        }
    }

    void programAddedElsewhereHasNoCountOfTriesAndAUserHas()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(server.insert("Users", "program-meter", {{"login_", "meter"}, {"program", true}}));
        QVERIFY(server.insert("Users", "user-orlov", {{"login_", "orlov"}, {"lastName", "Орлов"}, {"program", false}}));
        mine.settle();
        QVERIFY(mine.trigger("actPrograms"));
        QCOMPARE(triesText(mine, programsTable, "meter"), "");
        // Both accounts get the same notification, so the count that appears for orlov proves that
        // it was taken in, and the empty cell of meter that it is passed over for a program.
        for (const char* key : {"program-meter", "user-orlov"})
            server.notify({EventPasswordTry, key, "Tbl=Users,Try=4", {}});
        mine.settle();
        QCOMPARE(triesText(mine, programsTable, "meter"), "");
        QVERIFY(mine.click(programsTable, "meter") && !mine.action("actUnblockProgram")->isEnabled());
        QVERIFY(mine.trigger("actUsers"));
        QCOMPARE(triesText(mine, usersTable, "orlov"), "4 (заблокирован)");

        // Read up to its zero byte, this key would be orlov's.
        server.notify({EventPasswordTry, QByteArray("user-orlov\0zz", 13), "Tbl=Users,Try=9", {}});
        mine.settle();
        // Still 4 and not 9: the key counts over its whole 13 bytes, the ten of orlov's key, the
        // zero byte and two more.
        QCOMPARE(triesText(mine, usersTable, "orlov"), "4 (заблокирован)");
    }

    // Another workstation's change is still queued when the local action starts: the action must build on it.
    void localActionsBuildOnChangesThatStillWait()
    {
        // In each case "before" brings the window to its starting point, "elsewhere" changes the
        // server, "action" works in the window, and the query in "stored" must then give
        // "expected".
        const struct
        {
            const char* name;
            std::function<bool(Workstation&)> before;
            std::function<bool(TestServer&)> elsewhere;
            std::function<void(Workstation&)> action;
            QString stored;
            QString expected;
        } cases[] = {
            {"an untouched field keeps the other's value",
             [](Workstation& mine) { return showUser(mine, "veresov") && editProperty(mine, "Фамилия", "Вересова"); },
             [](TestServer& server) {
                 // Only the last name was edited here. A Save that sent the whole record as the
                 // window knew it would put the old phone back over 3-33.
                 return server.update("Users", "user-veresov", {{"phone", "3-33"}});
             },
             [](Workstation& mine) { mine.action("actSave")->trigger(); },
             "SELECT lastName, phone FROM Users WHERE KeyLink = 'user-veresov'", "Вересова|3-33"},
            {"the address dialog opens on the other's list", [](Workstation& mine) { return showUser(mine, "gromov"); },
             [](TestServer& server) {
                 return server.update("Users", "user-gromov", {{"userAddr", "10.9.9.9,10.0.0.1"}});
             },
             [](Workstation& mine) {
                 mine.action("actIPRange")->trigger();
                 auto* list = mine.child<QListView>("lW_SelectedIP");
                 // The address is looked up by its text because it is second in the other's list.
                 // When nothing matches, value(0) gives an invalid index and no row is selected.
                 list->setCurrentIndex(
                     list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, "10.0.0.1").value(0));
                 click(mine, "pushBut_Del");
                 acceptAndSave(mine);
             },
             "SELECT userAddr FROM Users WHERE KeyLink = 'user-gromov'", "10.9.9.9"},
            {"a list left as it was in the dialog is not sent back",
             [](Workstation& mine) { return showUser(mine, "gromov") && mine.trigger("actIPRange"); },
             [](TestServer& server) {
                 return server.update("Users", "user-gromov", {{"userAddr", "10.9.9.9"}});
             },
             [](Workstation& mine) {
                 mine.settle(); // the dialog is not modal: the change comes in while it is open
                 click(mine, "pushBut_DelAll_TU");
                 acceptAndSave(mine);
             },
             "SELECT userAddr, userTUAddr FROM Users WHERE KeyLink = 'user-gromov'", "10.9.9.9|"},
            {"a copy takes the source's fields and operations as stored",
             [](Workstation& mine) { return mine.click(groupsTable, "Наблюдатели"); },
             [](TestServer& server) {
                 // 12 is 4 for group 2 and 8 for group 3, the source, which has this operation
                 // only through this change. The copy gets number 5, whose bit is 32, so the mask
                 // must come to 12 + 32 = 44.
                 return server.update("PermissionGroups", "group-viewers", {{"comment", "Смена Б"}}) &&
                        server.update("Permissions", "op-control", {{"mask", 12}});
             },
             [](Workstation& mine) {
                 // Both changes still wait here, so the copying itself has to take them in before
                 // it reads the source.
                 mine.action("actCopyGroup")->trigger();
                 mine.settle();
                 mine.action("actSave")->trigger();
             },
             "SELECT comment FROM PermissionGroups WHERE nameLoc = 'Наблюдатели-копия' "
             "UNION ALL SELECT mask FROM Permissions WHERE KeyLink = 'op-control'",
             "Смена Б; 44"},
        };
        // Failures are collected instead of ending the test at the first one, so a run names each
        // wrong case with what it stored.
        QStringList wrong;
        for (const auto& c : cases) {
            TestServer server;
            // Run before the window is opened, so these lists are part of what it loads and not a
            // change it is told of.
            server.run("UPDATE Users SET userAddr = '10.0.0.1', userTUAddr = 'host1' WHERE login_ = 'gromov';");
            Administrator mine(server);
            QVERIFY2(c.before(mine) && c.elsewhere(server), c.name);
            c.action(mine);
            mine.settle();
            if (const QString stored = server.query(c.stored); stored != c.expected)
                wrong.append(c.name + (": " + stored));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }

    void loginTakenElsewhereWhileThePasswordIsAskedIsRefused()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(mine.trigger("actUsers") && mine.trigger("actAddUser") &&
                editProperty(mine, "Учетная запись", "orlov"));
        // The callback adds the same login while the password is being asked, so a check made only
        // when Save is pressed would come too early to see it.
        enterSecret(mine, "длинный пароль", "длинный пароль", [&] {
            server.insert("Users", "user-orlov", {{"login_", "orlov"}, {"program", false}});
        });
        mine.action("actSave")->trigger();
        mine.settle();
        // The one row is the other workstation's; a second would mean that the new account was
        // stored as well.
        QCOMPARE(server.query("SELECT count(*) FROM Users WHERE login_ = 'orlov'"), "1");
        QCOMPARE(mine.popUpText(), "Пользователь с такой учетной записью уже существует");
        QVERIFY(mine.window()->hasUnsavedEdits());
    }

    void passwordMessageNamesTheAccountAsItIsNow()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(showUser(mine, "lanskaya"));
        // The new name is still queued when the password is changed: a message built from the name
        // on the screen would say Ланская.
        QVERIFY(server.update("Users", "user-lanskaya", {{"lastName", "Орлова"}}));
        enterSecret(mine, "тайное слово", "тайное слово");
        mine.action("actChangePsw")->trigger();
        mine.settle();
        QCOMPARE(mine.popUpText(), "Пароль для пользователя Орлова изменен");
    }
};

QTEST_MAIN(PermissionsCurrentDataTest)
#include "PermissionsCurrentDataTest.moc"
