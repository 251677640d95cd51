// What the window stores when the user's answer or another workstation's change comes between the user and the server.

#include "PermissionsSteps.h"

namespace {

QString triesText(Workstation& mine, const char* table, const QString& login)
{
    const QModelIndex cell = accountCell(mine, table, login, "Неверный пароль");
    return cell.isValid() ? cell.data().toString() : "no cell";
}

} // namespace

class PermissionsCurrentDataTest : public QObject
{
    Q_OBJECT

private slots:
    void cancelledDeletionStoresNothingAndConfirmedOneStoresTheEditFirst()
    {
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
            const QString before = server.dump();
            QVERIFY(toggle(mine, c.tab, c.tick));
            const QString ticks = ticksText(mine, c.tab);
            QVERIFY(mine.trigger(c.deletion) && mine.answerPopUp(QDialogButtonBox::Cancel));
            QCOMPARE(server.dump(), before);
            QCOMPARE(ticksText(mine, c.tab), ticks);
            QVERIFY(mine.window()->hasUnsavedEdits() && mine.action("actSave")->isEnabled());
            QCOMPARE(mine.line.requests.filter("SqlUpdate"), QStringList());

            QVERIFY(mine.trigger(c.deletion) && mine.answerPopUp(QDialogButtonBox::Ok));
            QCOMPARE(mine.line.requests.filter("SqlUpdate").size(), 2); // the edit, then the deletion
            QCOMPARE(server.query(c.stored), "0");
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
        for (const char* key : {"program-meter", "user-orlov"})
            server.notify({EventPasswordTry, key, "Tbl=Users,Try=4", {}});
        mine.settle();
        QCOMPARE(triesText(mine, programsTable, "meter"), "");
        QVERIFY(mine.click(programsTable, "meter") && !mine.action("actUnblockProgram")->isEnabled());
        QVERIFY(mine.trigger("actUsers"));
        QCOMPARE(triesText(mine, usersTable, "orlov"), "4 (заблокирован)");
    }
};

QTEST_MAIN(PermissionsCurrentDataTest)
#include "PermissionsCurrentDataTest.moc"
