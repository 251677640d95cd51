// A group and an account that share one key, as keys made by hand can: each keeps its own row, sheet, edits and
// notifications.

#include "PermissionsSteps.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStatusBar>

#include <functional>

namespace {

/// User "twin" has the key of group "Двойник", and is in it; program "robot" that of group "Роботы".
constexpr char sharedKeys[] = R"(
    INSERT INTO PermissionGroups(KeyLink, nameLoc, number_, comment, category, program)
        VALUES ('twin-1', 'Двойник', 5, '', 1, 0), ('twin-2', 'Роботы', 6, '', 2, 1);
    INSERT INTO Users(KeyLink, login_, lastName, program, psw_CntFails)
        VALUES ('twin-1', 'twin', 'Близнецов', 0, 0), ('twin-2', 'robot', 'Робот', 1, 0);
    INSERT INTO Permissions VALUES ('twin-1', 32, '$Tbl_Users', NULL), ('twin-2', 64, '$Tbl_Users', NULL);)";

/// The four records of the two keys, each NULL once gone.
constexpr char sharedRecords[] =
    "SELECT (SELECT nameLoc || '/' || comment FROM PermissionGroups WHERE KeyLink = 'twin-1'), "
    "(SELECT nameLoc || '/' || comment FROM PermissionGroups WHERE KeyLink = 'twin-2'), "
    "(SELECT login_ || '/' || lastName || '/' || mask FROM Users JOIN Permissions USING (KeyLink) "
    "WHERE KeyLink = 'twin-1'), "
    "(SELECT login_ || '/' || lastName FROM Users WHERE KeyLink = 'twin-2')";

using Show = std::function<bool(Workstation&)>;

Show group(const QString& name)
{
    return [name](Workstation& mine) { return mine.trigger("actGroups") && mine.click(groupsTable, name); };
}

Show user(const QString& login)
{
    return [login](Workstation& mine) { return showUser(mine, login); };
}

Show program(const QString& login)
{
    return [login](Workstation& mine) {
        return mine.trigger("actPrograms") &&
               mine.click(mine.view(programsTable), accountCell(mine, programsTable, login));
    };
}

QString shownTable(Workstation& mine)
{
    for (const char* table : {groupsTable, usersTable, programsTable}) {
        if (mine.view(table)->isVisible())
            return treeText(mine.view(table)) + '\n' + currentPath(mine.view(table));
    }
    return "no table";
}

QString view(Workstation& mine)
{
    return QStringList{shownTable(mine), tableText(mine.view(propertiesTab)), ticksText(mine, propertiesTab),
                       ticksText(mine, membersTab), ticksText(mine, operationsTab)}
        .join('\n');
}

QString freshView(TestServer& server, const Show& show)
{
    Administrator fresh(server);
    return show(fresh) ? view(fresh) : "not shown";
}

/// A deletion made on another workstation.
struct Deletion
{
    const char* table;
    const char* key;
};

} // namespace

class PermissionsSharedKeysTest : public QObject
{
    Q_OBJECT

private slots:
    // Browsing, the row of the other kind stays, in the tables and in the sheets' lists of groups and members.
    void deletionElsewhereRemovesOnlyItsOwnKind()
    {
        const std::vector<std::tuple<const char*, Show, Deletion>> cases{
            {"group, its user deleted", group("Двойник"), {"Users", "twin-1"}},
            {"group, its program deleted", group("Роботы"), {"Users", "twin-2"}},
            {"another user, the twin deleted", user("veresov"), {"Users", "twin-1"}},
            {"user, his group deleted", user("twin"), {"PermissionGroups", "twin-1"}},
            {"program, its group deleted", program("robot"), {"PermissionGroups", "twin-2"}},
        };
        for (const auto& [name, show, deletion] : cases) {
            TestServer server;
            server.run(sharedKeys);
            Administrator mine(server);
            QVERIFY2(show(mine), name);
            QVERIFY(server.remove(deletion.table, deletion.key));
            mine.settle();
            QCOMPARE(mine.popUpText(), QString());
            QVERIFY2(view(mine) == freshView(server, show), name);
        }
    }

    // A change made elsewhere to one record of a key, still queued when Save is pressed or taken in before, leaves
    // the other's edit pending, and Save stores it.
    void editOfOneKindSurvivesTheOthersDeletion()
    {
        const std::vector<std::tuple<Show, std::function<bool(Workstation&)>, Deletion, const char*>> cases{
            {group("Двойник"), [](Workstation& mine) { return editProperty(mine, "Примечание", "Зеркало"); },
             Deletion{"Users", "twin-1"}, "Двойник/Зеркало|Роботы/|NULL|robot/Робот"},
            {user("twin"), [](Workstation& mine) { return editProperty(mine, "Фамилия", "Двойнин"); },
             Deletion{"PermissionGroups", "twin-1"}, "NULL|Роботы/|twin/Двойнин/32|robot/Робот"},
            {user("twin"), [](Workstation& mine) { return toggle(mine, propertiesTab, "Администраторы"); },
             Deletion{"PermissionGroups", "twin-1"}, "NULL|Роботы/|twin/Близнецов/34|robot/Робот"},
            {program("robot"), [](Workstation& mine) { return editProperty(mine, "Примечание", "Автомат"); },
             Deletion{"PermissionGroups", "twin-2"}, "Двойник/|NULL|twin/Близнецов/32|robot/Автомат"},
        };
        for (const auto& [show, edit, deletion, stored] : cases) {
            for (const bool takenIn : {false, true}) {
                TestServer server;
                server.run(sharedKeys);
                Administrator mine(server);
                QVERIFY(show(mine) && edit(mine));
                QVERIFY(server.remove(deletion.table, deletion.key));
                if (takenIn)
                    mine.settle();
                QVERIFY(mine.window()->hasUnsavedEdits());
                mine.action("actSave")->trigger();
                mine.settle();
                QCOMPARE(mine.popUpText(), QString());
                QCOMPARE(server.query(sharedRecords), stored);
                QVERIFY(!mine.window()->hasUnsavedEdits());
                QCOMPARE(view(mine), freshView(server, show));
            }
        }
    }

    // The address dialog is not modal: by the time it is left, the group of the user's key may be the one shown.
    void addressesReachTheUserPastTheGroupOfHisKey()
    {
        TestServer server;
        server.run(sharedKeys);
        server.run("UPDATE Users SET userAddr = 'host1' WHERE KeyLink = 'twin-1';");
        Administrator mine(server);
        QVERIFY(showUser(mine, "twin") && mine.trigger("actIPRange"));
        mine.child<QAbstractButton>("pushBut_DelAll")->click();
        QVERIFY(group("Двойник")(mine));
        mine.child<QDialogButtonBox>("buttonBox_OK_Cancel")->button(QDialogButtonBox::Ok)->click();
        mine.settle();
        QVERIFY(mine.view(usersTable)->isVisible());
        QCOMPARE(propertyText(mine, "Учетная запись"), "twin");
        QVERIFY(mine.window()->hasUnsavedEdits() && mine.trigger("actSave"));
        QCOMPARE(server.query("SELECT KeyLink, userAddr FROM Users WHERE userAddr NOTNULL"), "twin-1|");
    }

    // The groups' numbers have no bit; the accounts of their keys are not concerned.
    void numberOutOfRangeIsToldOnTheGroupAlone()
    {
        TestServer server;
        server.run(sharedKeys);
        server.run("UPDATE PermissionGroups SET number_ = 40 + substr(KeyLink, 6) WHERE KeyLink GLOB 'twin-*';");
        Administrator mine(server);
        const auto status = [&mine] { return mine.window()->findChild<QStatusBar*>()->currentMessage(); };
        const std::vector<std::pair<Show, bool>> cases{
            {group("Двойник"), true}, {user("twin"), false}, {group("Роботы"), true}, {program("robot"), false}};
        for (const auto& [show, told] : cases) {
            QVERIFY(show(mine));
            QCOMPARE(status().contains("вне диапазона"), told);
        }
    }
};

QTEST_MAIN(PermissionsSharedKeysTest)
#include "PermissionsSharedKeysTest.moc"
