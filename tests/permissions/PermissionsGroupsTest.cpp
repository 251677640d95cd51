/*
 * Tests how groups and their rights are edited, copied, saved and deleted, alone and against
 * changes from another workstation. A right is one bit in the mask of an account or an operation:
 * 1 shifted left by the group's number_, so group 2 has the value 4. Ticks and field edits stay
 * pending in the window until Save, or until a move to another row or mode saves them first, and
 * the tests then read masks and group rows back from the server. A number out of range, missing or
 * used twice leaves a group without a bit of its own.
 */
#include "PermissionsSteps.h"

#include <QCheckBox>
#include <QStatusBar>

namespace {

const QString duplicateName = "Группа с таким же наименованием уже существует";

// The keys are a GLOB pattern: "op-con*" takes in op-configure, op-confirm and op-control, and "*"
// takes every row. Rows come in the order of their keys, so a whole set of masks compares as one
// string.
QString masks(TestServer& server, const QString& keys)
{
    return server.query("SELECT KeyLink, mask FROM Permissions WHERE KeyLink GLOB '" + keys + "' ORDER BY 1");
}

// The groups, the current one, and its sheet with its ticks.
QString pendingGroupText(Workstation& mine)
{
    // Compared before and after a failed save, so it gathers what the user could lose by it:
    // names, current row, fields and ticks.
    QStringList text{treeText(mine.view(groupsTable)), currentPath(mine.view(groupsTable)),
                     tableText(mine.view(propertiesTab))};
    for (const char* tab : {membersTab, operationsTab})
        text.append(ticksText(mine, tab));
    return text.join('\n');
}

} // namespace

// The tests lean on the data that a TestServer starts with: Администраторы, Диспетчеры,
// Наблюдатели and Службы обмена have the numbers 1 to 4, and so the values 2, 4, 8 and 16 in the
// masks. The next group normally gets number 5 and the value 32.
class PermissionsGroupsTest : public QObject
{
    Q_OBJECT

private slots:
    void newGroupIsStoredWithItsRightsAndReachesAnotherWindow()
    {
        TestServer server;
        Administrator mine(server), other(server);
        QVERIFY(mine.trigger("actAddGroup"));
        // A second new group cannot be begun while the first is unsaved.
        QVERIFY(!mine.action("actAddGroup")->isEnabled());
        QVERIFY(editProperty(mine, "Наименование", "Ёлки, палки"));
        QVERIFY(toggle(mine, membersTab, "Громов А.И. (gromov)"));
        QVERIFY(toggle(mine, operationsTab, "Ручной ввод"));
        QVERIFY(mine.trigger("actSave"));

        // The group and its two rights go in one request, so they are stored together or not at
        // all.
        QCOMPARE(mine.line.requests.filter("SqlUpdate"), QStringList("SqlUpdate PermissionGroups Permissions"));
        QCOMPARE(currentPath(mine.view(groupsTable)), "Ёлки, палки");
        // By its code Ё comes before А, so its place after Диспетчеры shows that the tree is
        // sorted by the alphabet.
        QCOMPARE(treeText(other.view(groupsTable)), "Администраторы,Диспетчеры,Ёлки, палки,Наблюдатели,Службы обмена");
        QVERIFY(showUser(other, "gromov"));
        QVERIFY(ticksText(other, propertiesTab).contains("+Ёлки, палки"));
        server.restart();
        QCOMPARE(server.query("SELECT nameLoc, category, program FROM PermissionGroups WHERE number_ = 5"),
                 "Ёлки, палки|1|0");
        // Number 5 has the value 32. No other group had Ручной ввод, so its mask is 32 alone;
        // Громов had 4 + 8 = 12 and comes to 44.
        QCOMPARE(server.query("SELECT * FROM Permissions WHERE mask & 32 ORDER BY 1"),
                 "op-manual|32|$Tbl_Operations|NULL; user-gromov|44|$Tbl_Users|NULL");
    }

    void ticksOfACopyLeaveTheSourceAlone()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(mine.click(groupsTable, "Наблюдатели"));
        QVERIFY(toggle(mine, operationsTab, "Телеуправление")); // saved first, and so copied too
        QVERIFY(mine.trigger("actCopyGroup"));
        QCOMPARE(propertyText(mine, "Наименование"), "Наблюдатели-копия");
        // A copy takes over the operations but starts without members.
        QVERIFY(!ticksText(mine, membersTab).contains('+'));
        QVERIFY(toggle(mine, operationsTab, "Просмотр схем"));
        QVERIFY(toggle(mine, operationsTab, "Выгрузка архивов"));
        QVERIFY(mine.trigger("actSave"));
        // op-control had 4, gets 8 from the source's saved tick and 32 from the copy: 44.
        // op-export had 18 and gets the copy's 32: 50. op-view stays at 14, which still holds the
        // source's 8, because the copied tick was taken off before the Save.
        QCOMPARE(masks(server, "op-*"), "op-configure|2; op-confirm|6; op-control|44; op-export|50; op-view|14");
    }

    void ticksKeepForeignBitsAndAnEmptyMaskIsDeleted()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(toggle(mine, operationsTab, "Изменение настроек"));
        QVERIFY(toggle(mine, operationsTab, "Телеуправление"));
        QVERIFY(server.update("Permissions", "op-control", {{"mask", 8}}));
        mine.settle();
        QVERIFY(mine.trigger("actSave"));
        // op-configure held only the 2 of this group, so without the tick its mask would be 0, and
        // the row is gone. op-control keeps the 8 that came from elsewhere and gains 2, which
        // makes 10.
        QCOMPARE(masks(server, "op-con*"), "op-confirm|6; op-control|10");
    }

    void writtenMasksTakeInNotificationsThatStillWait()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(toggle(mine, operationsTab, "Телеуправление"));
        QVERIFY(server.update("Permissions", "op-control", {{"mask", 8}}));
        // Triggered without settling, so the mask of 8 is still on its way. The window knew a mask
        // of 4, and a Save built on that would store 6 and lose the other's change.
        mine.action("actSave")->trigger();
        QCOMPARE(masks(server, "op-control"), "op-control|10");

        QVERIFY(mine.trigger("actDelGroup"));
        // The mask changes while the question is open. Громов had 12, without the 2 of group 1, so
        // a deletion that relied on the older mask would find nothing to clear and leave the 2
        // behind. Here it takes 2 from 6 and leaves 4.
        QVERIFY(server.update("Permissions", "user-gromov", {{"mask", 6}}));
        QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
        QCOMPARE(masks(server, "user-gromov"), "user-gromov|4");
    }

    void topBitIsGrantedCopiedAndCleared()
    {
        TestServer server;
        // Number 31 is the top bit of a 32-bit mask and so its sign: 4 with that bit set is stored
        // as -2147483648 + 4 = -2147483644.
        server.run("UPDATE PermissionGroups SET number_ = 31 WHERE number_ = 1;");
        Administrator mine(server);
        QVERIFY(toggle(mine, operationsTab, "Телеуправление") && mine.trigger("actSave"));
        QCOMPARE(masks(server, "op-control"), "op-control|-2147483644");
        QVERIFY(mine.trigger("actCopyGroup") && mine.trigger("actSave")); // gets number 0
        // Number 0 has the value 1, so the copy raises the mask by one. When group 31 is deleted
        // below, the sign goes with it and 4 + 1 = 5 is left.
        QCOMPARE(masks(server, "op-control"), "op-control|-2147483643");
        QVERIFY(mine.click(groupsTable, "Администраторы") && mine.trigger("actDelGroup"));
        QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
        QCOMPARE(masks(server, "op-control"), "op-control|5");
    }

    void categoryChangedElsewhereShowsWithoutTheServersWording()
    {
        TestServer server;
        Administrator mine(server);
        mine.line.failRequests("GetTableView");
        QVERIFY(server.update("PermissionGroups", "group-admins", {{"category", 2}}));
        mine.settle();
        // One failure shows that the window did ask and got no answer, so the name Программа below
        // cannot come from the server's reply.
        QCOMPARE(mine.line.failures, 1);
        QVERIFY(tableText(mine.view(groupsTable)).startsWith("Администраторы|Программа|"));
    }

    void categoryChoosesTheMembersAndSetsProgram()
    {
        TestServer server;
        Administrator mine(server);
        // This tick is never stored: the change of category takes Громов off the list of members,
        // and his mask is still 12 after the Save.
        QVERIFY(toggle(mine, membersTab, "Громов А.И. (gromov)"));
        QVERIFY(choose(mine, groupsTable, "Администраторы", "Программа"));
        QCOMPARE(propertyText(mine, "Категория группы"), "Программа");
        // The candidates are now the programs. Вересов stays listed with his tick because he is a
        // stored member, though he is a user.
        QCOMPARE(ticksText(mine, membersTab), "-exchange,-reports,+Вересов И.П. (veresov)");
        // Deletion is off while the change of category is pending and comes back once it is saved.
        QVERIFY(!mine.action("actDelGroup")->isEnabled());
        QVERIFY(mine.trigger("actSave"));
        QCOMPARE(server.query("SELECT category, program FROM PermissionGroups WHERE number_ = 1"), "2|1");
        QCOMPARE(masks(server, "user-gromov"), "user-gromov|12");
        QVERIFY(mine.action("actDelGroup")->isEnabled());
    }

    void groupWithoutACategoryIsOneOfUsersOrIsRefused()
    {
        TestServer server;
        // The CASE has no ELSE, so group 1 gets category 0 and the others get NULL; program
        // becomes NULL in every row.
        server.run("UPDATE PermissionGroups SET category = CASE number_ WHEN 1 THEN 0 END, program = NULL;");
        Administrator mine(server);
        QVERIFY(tableText(mine.view(groupsTable)).startsWith("Администраторы|Пользователь АРМ|"));
        // The click on another row saves the note. The category goes with it: the 0, shown as a
        // group of users, is stored as 1, with program 0.
        QVERIFY(editProperty(mine, "Примечание", "а") && mine.click(groupsTable, "Диспетчеры"));
        QCOMPARE(server.query("SELECT category, program FROM PermissionGroups WHERE number_ = 1"), "1|0");
        // Диспетчеры has NULL, and for that no category is assumed: the save is refused until the
        // user chooses one.
        QVERIFY(editProperty(mine, "Примечание", "б") && mine.trigger("actSave"));
        QCOMPARE(mine.popUpText(), "Выберите категорию группы");
    }

    void untickedStayHiddenAcrossRows()
    {
        TestServer server;
        Administrator mine(server);
        // Clicked once, on the first group's sheet. The filter has to be applied anew when the
        // next row fills the list.
        mine.child<QCheckBox>("checkBox_Users")->click();
        QCOMPARE(ticksText(mine, membersTab), "+Вересов И.П. (veresov)");
        QVERIFY(mine.click(groupsTable, "Диспетчеры"));
        QCOMPARE(ticksText(mine, membersTab), "+Громов А.И. (gromov),+Ланская М.О. (lanskaya)");
    }

    void refusedSaveKeepsTheRowTheModeAndTheEdit()
    {
        TestServer server;
        Administrator mine(server);
        // A name of blanks is refused just like an empty one.
        for (const char* blank : {"", "   "}) {
            QVERIFY(editProperty(mine, "Наименование", blank) && mine.trigger("actSave"));
            QCOMPARE(mine.popUpText(), "Не введено наименование группы");
            QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
        }
        QVERIFY(editProperty(mine, "Наименование", "Диспетчеры"));
        // Each of these leaves the row or the mode, or adds, copies or deletes a group, and so has
        // to save the pending name first. That save is refused because another group is already
        // called Диспетчеры.
        const std::function<void()> waysOut[] = {
            [&] { mine.click(groupsTable, "Наблюдатели"); },
            [&] { mine.trigger("actUsers"); },
            [&] { mine.window()->SetParamState("current_mode=Programs"); },
            [&] { mine.trigger("actAddGroup"); },
            [&] { mine.trigger("actCopyGroup"); },
            [&] { QVERIFY(mine.trigger("actDelGroup") && mine.answerPopUp(QDialogButtonBox::Ok)); }, // asks first
        };
        for (const auto& leave : waysOut) {
            leave();
            QCOMPARE(mine.popUpText(), duplicateName);
            QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
            // The button of the mode is checked along with the table, since pressing another
            // mode's button could leave it checked although the switch was refused.
            QVERIFY(mine.action("actGroups")->isChecked() && mine.view(groupsTable)->isVisible());
            QCOMPARE(mine.view(groupsTable)->selectionModel()->selectedRows().value(0).row(), 0);
            // The first Диспетчеры is the unsaved name of group 1, still on row 0; the second is
            // the real one.
            QCOMPARE(treeText(mine.view(groupsTable)), "Диспетчеры,Диспетчеры,Наблюдатели,Службы обмена");
        }
        QVERIFY(mine.trigger("actCancel"));
        QCOMPARE(propertyText(mine, "Наименование"), "Администраторы");
        QVERIFY(mine.trigger("actUsers") && mine.view(usersTable)->isVisible());
        // No update was sent in the whole test: the window refuses the name itself, before the
        // server is asked to store anything.
        QCOMPARE(mine.line.requests.filter("SqlUpdate"), QStringList());
    }

    void deletionClearsEveryMaskOfTheGroupAskedAbout()
    {
        TestServer server;
        // Sets the top bit on Громов's mask: 12 - 2147483648 = -2147483636. The deletion has to
        // clear its own bit in a negative mask too.
        server.run("UPDATE Permissions SET mask = mask - 2147483648 WHERE KeyLink = 'user-gromov';");
        Administrator mine(server);
        QVERIFY(mine.click(groupsTable, "Диспетчеры") && mine.trigger("actDelGroup"));
        QVERIFY(mine.popUpText().startsWith("Удаляемая группа содержит пользователей или объекты."));
        QVERIFY(mine.answerPopUp(QDialogButtonBox::Cancel));
        QCOMPARE(mine.line.requests.filter("SqlUpdate"), QStringList());

        // Another row is clicked while the question is open. Ok must still delete Диспетчеры,
        // about which the user was asked.
        QVERIFY(mine.trigger("actDelGroup") && mine.click(groupsTable, "Наблюдатели"));
        QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
        QCOMPARE(treeText(mine.view(groupsTable)), "Администраторы,Наблюдатели,Службы обмена");
        QCOMPARE(server.query("SELECT count(*) FROM Permissions WHERE mask & 4"), "0");
        // Only the 4 is gone from -2147483636; the 8 of Наблюдатели and the top bit stay.
        QCOMPARE(masks(server, "user-gromov"), "user-gromov|-2147483640");
        QCOMPARE(mine.popUpText(), "");
    }

    void withoutPermissionsNoRightIsTouched()
    {
        TestServer server;
        // The start is put off so that the failure is in place before the window asks for the
        // masks.
        Administrator mine(server, Workstation::StartLater);
        mine.line.failRequests("TableRecords Permissions");
        mine.start();
        QVERIFY(mine.modals().takeMessages().contains("!m_cmd_Permissions->RecCount()"));
        // With no masks loaded, a written one could wipe out the bits of other groups, so the tick
        // is refused, and so is the deletion below.
        QVERIFY(!toggle(mine, operationsTab, "Ручной ввод"));
        QVERIFY(!mine.window()->hasUnsavedEdits());
        QVERIFY(mine.trigger("actDelGroup"));
        QVERIFY(mine.popUpText().startsWith("Таблица прав не загружена"));
    }

    void limitFollowsGroupsMadeAndDeletedElsewhere()
    {
        TestServer server;
        Administrator mine(server);
        // With the four groups already there, numbers 5 to 31 make 31 groups. A further one is not
        // begun, although number 0 is still free.
        for (int number = 5; number <= 31; ++number) {
            const QString name = QString::number(number);
            QVERIFY(server.insert("PermissionGroups", name, {{"nameLoc", name}, {"number_", number}}));
        }
        QVERIFY(mine.trigger("actAddGroup"));
        QVERIFY(!mine.window()->hasUnsavedEdits());
        QVERIFY(server.remove("PermissionGroups", "7"));
        QVERIFY(mine.trigger("actAddGroup"));
        // One group fewer is enough to add another, and it gets number 0, not the 7 that was just
        // freed.
        QCOMPARE(propertyText(mine, "Номер группы"), "0");
    }

    void newGroupGivesUpANumberTakenElsewhere()
    {
        TestServer server;
        Administrator mine(server);
        // The new group has number 5 from the moment it is added, but nothing holds that number on
        // the server until the Save.
        QVERIFY(mine.trigger("actAddGroup") && toggle(mine, operationsTab, "Ручной ввод"));
        QVERIFY(server.insert("PermissionGroups", "theirs", {{"nameLoc", "Чужая"}, {"number_", 5}}));
        QVERIFY(mine.trigger("actSave"));
        QCOMPARE(server.query("SELECT number_ FROM PermissionGroups WHERE nameLoc = 'Новая группа'"), "6");
        // The tick moves along with the group to number 6, whose value is 64. Stored as 32, it
        // would grant the right to the other workstation's group.
        QCOMPARE(masks(server, "op-manual"), "op-manual|64");
    }

    // Another tool may store a number whose bit is another group's: one beyond the masks, or one that a group has.
    // The ticks show what is stored, and none can be set.
    void groupWithoutABitOfItsOwnGrantsAndTakesAwayNoRight()
    {
        const struct
        {
            const char* number;
            const char* sharer; // the group whose ticks are stored in the same bit
        } cases[] = {{"33", nullptr}, {"-1", nullptr}, {"2", "Диспетчеры"}};
        for (const auto& c : cases) {
            TestServer server;
            // Planted before the window starts, so it is met on loading. 33 and -1 lie outside 0
            // to 31, and 2 is already the number of Диспетчеры.
            server.run(QString("INSERT INTO PermissionGroups(KeyLink, nameLoc, number_, comment, category, program) "
                               "VALUES ('group-planted', 'Лишняя', %1, '', 1, 0);")
                           .arg(c.number));
            Administrator mine(server);
            // Every mask, for the comparison at the end: nothing done with the planted group may
            // change one of them.
            const QString rights = masks(server, "*");
            QStringList sharersTicks;
            if (c.sharer && mine.click(groupsTable, c.sharer))
                sharersTicks = QStringList{ticksText(mine, membersTab), ticksText(mine, operationsTab)};
            QVERIFY(mine.click(groupsTable, "Лишняя"));
            const QString status = mine.window()->findChild<QStatusBar*>()->currentMessage();
            QVERIFY2(status.contains(c.number) && (!c.sharer || status.contains(c.sharer)), qPrintable(status));
            for (const char* tab : {membersTab, operationsTab}) {
                const QString ticks = ticksText(mine, tab);
                // Ticks show only where the bit is shared. A number outside the mask must not wrap
                // round to a real bit: 33 modulo 32 would be 1, and the members of Администраторы
                // would seem to be in this group.
                QVERIFY(!ticks.isEmpty() && ticks.contains('+') == bool(c.sharer));
                QVERIFY(!c.sharer || sharersTicks.contains(ticks));
                QVERIFY(!toggle(mine, tab, tab == membersTab ? "Вересов И.П. (veresov)" : "Изменение настроек"));
            }
            QVERIFY(showUser(mine, "veresov"));
            QVERIFY(ticksText(mine, propertiesTab).contains("-Лишняя"));
            QVERIFY(!toggle(mine, propertiesTab, "Лишняя") && !mine.window()->hasUnsavedEdits());
            QVERIFY(mine.trigger("actGroups"));
            QVERIFY(mine.trigger("actAddGroup") && mine.trigger("actSave"));
            // The next number is 5 in all three cases, so a planted 33 or -1 does not disturb the
            // numbering.
            QCOMPARE(server.query("SELECT number_ FROM PermissionGroups WHERE nameLoc = 'Новая группа'"), "5");
            QVERIFY(mine.click(groupsTable, "Лишняя") && mine.trigger("actDelGroup"));
            QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
            QCOMPARE(server.query("SELECT count(*) FROM PermissionGroups WHERE KeyLink = 'group-planted'"), "0");
            // For number 2 this means that deleting the planted group left the 4 in the masks,
            // where Диспетчеры still needs it.
            QCOMPARE(masks(server, "*"), rights);
        }
    }

    // Two groups with one number have one bit: a user is in both or in neither. On his sheet their ticks show what is
    // stored and cannot be set.
    void groupsSharingANumberKeepTheirBitOnAUsersSheet()
    {
        TestServer server;
        server.run("INSERT INTO PermissionGroups(KeyLink, nameLoc, number_, comment, category, program) "
                   "VALUES ('group-twin', 'Дубль диспетчеров', 2, '', 1, 0);");
        Administrator mine(server);
        QVERIFY(showUser(mine, "lanskaya"));
        QCOMPARE(ticksText(mine, propertiesTab), "-Администраторы,+Диспетчеры,+Дубль диспетчеров,-Наблюдатели");
        // Each of the two is tried in turn. The tip has to name the number and the other group, so
        // that the user learns why the tick is locked.
        for (const auto& [group, other] :
             {std::pair{"Дубль диспетчеров", "Диспетчеры"}, std::pair{"Диспетчеры", "Дубль диспетчеров"}}) {
            QVERIFY(!toggle(mine, propertiesTab, group));
            const QModelIndex row = findRow(mine.view(propertiesTab)->model(), group);
            const QString tip = row.siblingAtColumn(1).data(Qt::ToolTipRole).toString();
            QVERIFY2(tip.contains(QString("Номер группы 2")) && tip.contains(QString("\"%1\"").arg(other)),
                     qPrintable(tip));
        }
        QVERIFY(!mine.window()->hasUnsavedEdits());
        QVERIFY(toggle(mine, propertiesTab, "Наблюдатели") && mine.trigger("actSave"));
        // The locked ticks do not hinder the others: Наблюдатели adds 8, the shared 4 is kept, and
        // the mask is 12.
        QCOMPARE(masks(server, "user-lanskaya"), "user-lanskaya|12");
    }

    // A tick whose group comes to share its number elsewhere, or to have none in the mask, with the notification taken
    // in or still queued when Save is pressed, would grant or revoke nothing of its own: it is dropped, and the user
    // told why. The rest is stored.
    void tickOfAGroupThatLosesItsBitElsewhereIsDroppedAndTold()
    {
        // A right can be ticked in three places: on a user's sheet among his groups, and on a
        // group's sheet among its members or its operations. The first text is the row to show, a
        // login or a group's name.
        const std::vector<std::tuple<const char*, const char*, const char*>> ticks{
            {"lanskaya", propertiesTab, "Администраторы"},
            {"Администраторы", membersTab, "Ланская М.О. (lanskaya)"},
            {"Администраторы", operationsTab, "Телеуправление"},
        };
        // What befalls number 1 elsewhere: the twin takes it too, Администраторы moves to 40,
        // beyond the mask, or it loses its number altogether.
        const struct
        {
            const char* key;
            QVariant number;
            const char* why;
            bool lined; // the group's own sheet says it too
        } numberings[] = {{"group-twin", 1, "\"Дубль диспетчеров\"", true},
                          {"group-admins", 40, "вне диапазона", true},
                          {"group-admins", QVariant(), "нет номера", false}};
        // Three ticks, three numberings and two timings make 18 runs, each on a fresh server.
        for (const auto& [shown, tab, row] : ticks) {
            for (const auto& numbering : numberings) {
                for (const bool takenIn : {false, true}) {
                    TestServer server;
                    // The twin starts on number 2, beside Диспетчеры, so Администраторы still has
                    // a bit of its own when the tick is made.
                    server.run("INSERT INTO PermissionGroups(KeyLink, nameLoc, number_, comment, category, program) "
                               "VALUES ('group-twin', 'Дубль диспетчеров', 2, '', 1, 0);");
                    Administrator mine(server);
                    const bool ofGroup = tab != propertiesTab;
                    QVERIFY(ofGroup ? mine.click(groupsTable, shown) : showUser(mine, shown));
                    // A plain field is edited along with the tick, to show that Save drops the
                    // tick alone and still stores the rest.
                    QVERIFY(toggle(mine, tab, row) && editProperty(mine, ofGroup ? "Примечание" : "Телефон", "7-77"));
                    const QString rights = masks(server, "*");
                    QVERIFY(server.update("PermissionGroups", numbering.key, {{"number_", numbering.number}}));
                    if (takenIn)
                        mine.settle();
                    // Triggered directly, so that with takenIn false the new number is still
                    // queued as the Save begins.
                    mine.action("actSave")->trigger();
                    mine.settle();
                    const QString told = mine.popUpText();
                    QVERIFY2(told.startsWith("Несохраненные отметки группы \"Администраторы\" отменены.") &&
                                 told.contains(numbering.why),
                             qPrintable(told));
                    QCOMPARE(masks(server, "*"), rights);
                    // Gives 1|0 when the text was stored as a group's note and 0|1 when it was
                    // stored as a user's phone, so it also shows that no other row got it.
                    QCOMPARE(server.query("SELECT (SELECT count(*) FROM PermissionGroups WHERE comment = '7-77'), "
                                          "(SELECT count(*) FROM Users WHERE phone = '7-77')"),
                             ofGroup ? "1|0" : "0|1");
                    QVERIFY(!mine.window()->hasUnsavedEdits());
                    const QString status = mine.window()->findChild<QStatusBar*>()->currentMessage();
                    // A user's sheet has no such line in the status bar, and a group with no
                    // number at all has none either; in those cases the pop-up alone tells the
                    // reason.
                    QCOMPARE(status.contains(numbering.why), ofGroup && numbering.lined);
                }
            }
        }
    }

    // The reverse: the shown group's ticks can be set again, and its line goes.
    void groupWhoseNumberIsFreedElsewhereGetsItsBitBack()
    {
        // Number 2 becomes the twin's own in two ways: Диспетчеры is deleted, or it moves to
        // number 7.
        const std::function<bool(TestServer&)> freeings[] = {
            [](TestServer& server) { return server.remove("PermissionGroups", "group-dispatchers"); },
            [](TestServer& server) {
                return server.update("PermissionGroups", "group-dispatchers", {{"number_", 7}});
            },
        };
        for (const auto& free : freeings) {
            TestServer server;
            server.run("INSERT INTO PermissionGroups(KeyLink, nameLoc, number_, comment, category, program) "
                       "VALUES ('group-twin', 'Дубль диспетчеров', 2, '', 1, 0);");
            Administrator mine(server);
            const auto status = [&mine] { return mine.window()->findChild<QStatusBar*>()->currentMessage(); };
            // The line has to be there first, or finding it empty later would prove nothing.
            QVERIFY(mine.click(groupsTable, "Дубль диспетчеров") && status().contains("Диспетчеры"));
            QVERIFY(free(server));
            mine.settle();
            QCOMPARE(status(), QString());
            QVERIFY(toggle(mine, membersTab, "Вересов И.П. (veresov)") && mine.trigger("actSave"));
            // Вересов had the 2 of Администраторы and gets the 4 that is now the twin's alone: 6.
            QCOMPARE(masks(server, "user-veresov"), "user-veresov|6");
        }
    }

    // The record went on another workstation, before the press or while its question was open.
    void pressAtARecordGoneMeanwhileSaysSoAndStoresNothing()
    {
        const struct
        {
            std::function<bool(Workstation&)> before;
            const char* table;
            const char* key;
            const char* action; // none: the question is answered
            QString told;
        } cases[] = {
            {[](Workstation& mine) { return mine.click(groupsTable, "Наблюдатели"); }, "PermissionGroups",
             "group-viewers", "actCopyGroup", "Группа удалена на другом рабочем месте. Копия не создана."},
            {[](Workstation& mine) { return mine.click(groupsTable, "Наблюдатели") && mine.trigger("actDelGroup"); },
             "PermissionGroups", "group-viewers", nullptr, "Группа удалена на другом рабочем месте."},
            {[](Workstation& mine) { return showUser(mine, "gromov") && mine.trigger("actDelUser"); }, "Users",
             "user-gromov", nullptr, "Учетная запись удалена на другом рабочем месте."},
        };
        for (const auto& c : cases) {
            TestServer server;
            Administrator mine(server);
            QVERIFY(c.before(mine) && server.remove(c.table, c.key));
            // Taken after the removal, so the comparison below catches anything that the press or
            // the Save after it adds or changes.
            const QString stored = server.dump();
            // The copy is triggered while the removal still waits in the queue. In the other two
            // cases the record goes while the question about it is open, and the Ok comes too
            // late.
            if (c.action)
                mine.action(c.action)->trigger();
            else
                QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
            mine.settle();
            QCOMPARE(mine.popUpText(), c.told);
            // A Save after the message shows that no half-made copy or deletion was left pending.
            mine.action("actSave")->trigger();
            mine.settle();
            QCOMPARE(server.dump(), stored);
        }
    }

    // However the Save comes about and however it fails, the user is told once and keeps all that he did; a Save
    // that goes through later stores it once, over what came in meanwhile.
    void failedSaveKeepsWhatIsPendingUntilItIsStored()
    {
        // A save is started by the action itself, but also by moving to another row or to another
        // mode while edits are pending.
        const std::pair<const char*, std::function<bool(Workstation&)>> saves[] = {
            {"Save", [](Workstation& mine) { return mine.trigger("actSave"); }},
            {"another row", [](Workstation& mine) { return mine.click(groupsTable, "Диспетчеры"); }},
            {"another mode", [](Workstation& mine) { return mine.trigger("actUsers"); }},
        };
        // Flips with every run, so the later Save meets the other's changes now taken in, now
        // still queued. Three failures to each way of saving is an odd number, so over the nine
        // runs each kind of failure meets both.
        bool settleFirst = false;
        for (const auto& [save, takeSave] : saves) {
            for (const Line::Failure how : {Line::Lost, Line::Refused, Line::RefusedMidway}) {
                const QByteArray where = QByteArray(save) + ", failure " + QByteArray::number(how);
                TestServer server;
                Administrator mine(server);
                QVERIFY(mine.trigger("actAddGroup") && editProperty(mine, "Наименование", "Ремонт"));
                QVERIFY(toggle(mine, membersTab, "Громов А.И. (gromov)") && toggle(mine, operationsTab, "Ручной ввод"));
                const QString stored = server.dump();
                const QString shown = pendingGroupText(mine);
                // Clears the messages so far, so that the count after the failed save covers that
                // save alone.
                mine.modals().takeMessages();
                mine.line.failRequests("SqlUpdate", how);
                QVERIFY2(takeSave(mine), where);
                QVERIFY2(mine.line.failures == 1 && mine.modals().takeMessages().size() == 1, where);
                // This holds for RefusedMidway too: nothing of the block may stay on the server
                // when a part of it is refused.
                QVERIFY2(server.dump() == stored, where);
                QCOMPARE(pendingGroupText(mine), shown);
                // The move that started the save must not happen either: the groups are still the
                // current mode, and Save can be pressed again.
                QVERIFY2(mine.action("actSave")->isEnabled() && mine.action("actGroups")->isChecked(), where);

                mine.line.heal();
                // While the new group waits, its number 5 is taken elsewhere and Громов's mask
                // grows from 12 to 14. The later Save has to respect both.
                QVERIFY(server.insert("PermissionGroups", "theirs", {{"nameLoc", "Чужая"}, {"number_", 5}}));
                QVERIFY(server.update("Permissions", "user-gromov", {{"mask", 14}}));
                if (std::exchange(settleFirst, !settleFirst))
                    mine.settle();
                mine.action("actSave")->trigger();
                // The first entry is the request that failed, the second the one that went
                // through; a third would mean that something was sent twice.
                QCOMPARE(
                    mine.line.requests.filter("SqlUpdate"),
                    QStringList({"SqlUpdate PermissionGroups Permissions", "SqlUpdate PermissionGroups Permissions"}));
                QCOMPARE(server.query("SELECT number_ FROM PermissionGroups WHERE nameLoc = 'Ремонт'"), "6");
                // Number 6 has the value 64: Ручной ввод gets 64 alone, and Громов 14 + 64 = 78.
                QCOMPARE(masks(server, "op-manual") + "; " + masks(server, "user-gromov"),
                         "op-manual|64; user-gromov|78");
                QVERIFY2(!mine.window()->hasUnsavedEdits(), where);
            }
        }
    }
};

// QTEST_MAIN makes a program of its own out of these tests. The class with Q_OBJECT is declared in
// a .cpp, so the moc output has to be included here, after the declaration.
QTEST_MAIN(PermissionsGroupsTest)
#include "PermissionsGroupsTest.moc"
