/*
 * Tests how user and program accounts are created, edited, unblocked, deleted and given passwords
 * in the administration window. A test starts a server, opens an Administrator on it, drives
 * actions and sheets, and then compares pop-ups and tables with what the server stores. Changes
 * made directly on the server stand for another workplace, and the window takes them in when it
 * settles. Secrets are prepared before the action that opens their dialog, and the recorded
 * requests show what was or was not sent.
 */
#include "PermissionsSteps.h"
#include "ServerText.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>

#include <crypt.h>

namespace {

// The fields go into the query as they are, so expressions such as "count(*)" work too. Several
// values come back joined by bars, with NULL spelled out: "1|NULL|1".
QString stored(TestServer& server, const QString& fields, const QString& login)
{
    return server.query("SELECT " + fields + " FROM Users WHERE login_ = '" + login + "'");
}

// The stored hash begins with its own method and salt, so passing it to crypt as the setting gives
// the same string again for the right password. The password is first put into the server's
// encoding, since other bytes would give another hash.
bool isPasswordOf(TestServer& server, const QString& login, const QString& password)
{
    const QByteArray hash = stored(server, "psw_log", login).toLatin1();
    return hash == crypt(toServerText(password), hash);
}

/// The texts of a column, top to bottom, in lower case as the tables compare them.
QStringList columnTexts(const QAbstractItemView* view, const QString& caption)
{
    const QAbstractItemModel* model = view->model();
    int column = 0;
    // An unknown caption leaves the column one past the last, so the texts found there say nothing
    // about the table. A caller that checks order should also check that an expected text is
    // present.
    while (column < model->columnCount() && model->headerData(column, Qt::Horizontal) != caption)
        ++column;
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString().toLower());
    return texts;
}

// Equal neighbours count as ordered in both directions. A descending list is reversed first, so
// "в, б, а" is tested as "а, б, в"; the list is taken by value, and the caller's copy keeps its
// order.
bool inOrder(QStringList texts, Qt::SortOrder order)
{
    if (order == Qt::DescendingOrder)
        std::reverse(texts.begin(), texts.end());
    return std::is_sorted(texts.begin(), texts.end());
}

} // namespace

// Qt Test runs the private slots one after another. The tests share no members: each has its own
// server and window, declared in that order so that the window is destroyed before the server it
// uses.
class PermissionsAccountsTest : public QObject
{
    Q_OBJECT

private slots:
    void newUserNeedsALoginOfItsOwnAndAPassword()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(mine.trigger("actUsers") && mine.trigger("actAddUser") && mine.trigger("actSave"));
        QCOMPARE(mine.popUpText(), "Не введена учетная запись пользователя");
        QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
        // A login of one space counts as none and gets the same message as an empty one.
        QVERIFY(editProperty(mine, "Учетная запись", " ") && mine.trigger("actSave"));
        QCOMPARE(mine.popUpText(), "Не введена учетная запись пользователя");
        // "exchange" is the login of a program, so a user's login has to differ from those of
        // programs as well.
        QVERIFY(editProperty(mine, "Учетная запись", "exchange") && mine.trigger("actSave"));
        QCOMPARE(mine.popUpText(), "Пользователь с такой учетной записью уже существует");
        QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));

        QVERIFY(editProperty(mine, "Учетная запись", "orlov") && toggle(mine, propertiesTab, "Наблюдатели"));
        QVERIFY(choose(mine, propertiesTab, "Меню", "Общее меню"));
        // Leaving the row tries to save it, which a new user without a password cannot pass, so
        // the current row must still be that of "orlov".
        QVERIFY(showUser(mine, "gromov")); // the password dialog is left
        QCOMPARE(mine.view(usersTable)->currentIndex().row(), userCell(mine, "orlov", "Имя").row());
        // The list covers the whole test so far: the three refused saves and the abandoned one
        // must have sent no update.
        QCOMPARE(mine.line.requests.filter("SqlUpdate"), QStringList());

        enterSecret(mine, "длинный пароль", "длинный пароль");
        QVERIFY(mine.trigger("actSave"));
        QVERIFY(isPasswordOf(server, "orlov", "длинный пароль"));
        // The account, its menu and its group tick arrive with one save: 0 marks a user, and 8 is
        // the mask with "Наблюдатели" as the single ticked group.
        QCOMPARE(server.query("SELECT program, MenuFolderKey, mask FROM Users JOIN Permissions USING (KeyLink) "
                              "WHERE login_ = 'orlov'"),
                 "0|menu-common|8");
        QCOMPARE(userCell(mine, "orlov", "Срок пароля").data(), 90);
        QCOMPARE(propertyText(mine, "Учетная запись"), "orlov");
    }

    void newProgramHasNoPasswordAndCanBeUnblocked()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(mine.trigger("actPrograms") && mine.trigger("actAddProgram"));
        // The reverse of the check on new users: "gromov" is a user, and a program may not take
        // that name either.
        QVERIFY(editProperty(mine, "Имя программы", "gromov") && mine.trigger("actSave"));
        QCOMPARE(mine.popUpText(), "Программа с таким именем уже существует");
        QVERIFY(editProperty(mine, "Имя программы", "meter") && mine.trigger("actSave"));
        // A program is saved without a password dialog: the hash stays NULL while the time of
        // change is still filled in.
        QCOMPARE(stored(server, "program, psw_log, psw_ChgTime > 0", "meter"), "1|NULL|1");
        QVERIFY(!mine.action("actUnblockProgram")->isEnabled());

        // The failed tries come from the notification alone, with no update of the row, and the
        // list must show the 4 and enable unblocking.
        server.notify({EventPasswordTry, stored(server, "KeyLink", "meter").toLatin1(), "Tbl=Users,Try=4", {}});
        mine.settle();
        QVERIFY(tableText(mine.view(programsTable)).contains("meter||4 (заблокирован)"));
        QVERIFY(mine.trigger("actUnblockProgram") && mine.answerPopUp(QDialogButtonBox::Ok));
        QCOMPARE(mine.modals().takeMessages().last(), "Программа meter разблокирована.");
        QVERIFY(tableText(mine.view(programsTable)).contains("meter||0"));
    }

    // The rows left have failed tries, so the unblock actions stay enabled on the new row.
    void unsavedAccountMustBeSavedBeforeAnythingGoesToTheServer()
    {
        const QString user = "Пользователь еще не сохранен. Сначала сохраните его.";
        const QString program = "Программа еще не сохранена. Сначала сохраните ее.";
        const struct
        {
            const char *add, *action;
            QString message;
        } cases[] = {
            {"actAddUser", "actPinCode", user},
            {"actAddUser", "actUnblockUser", user},
            {"actAddProgram", "actUnblockProgram", program},
            {"actAddProgram", "actResetPsw", program},
        };
        TestServer server;
        Administrator mine(server);
        for (const auto& each : cases) {
            // The first two cases start from the users page and the other two from the programs
            // page, each on an existing row before the new one is added.
            const bool ofUser = qstrcmp(each.add, "actAddUser") == 0;
            QVERIFY(ofUser ? showUser(mine, "gromov")
                           : mine.trigger("actPrograms") && mine.click(programsTable, "reports"));
            QVERIFY(mine.trigger(each.add));
            enterSecret(mine, "1234", "1234"); // taken, were the dialog to open
            QVERIFY2(mine.trigger(each.action), each.action);
            QCOMPARE(mine.popUpText(), each.message);
            // The secret prepared above was not used. It is dropped here so that a dialog opened
            // later in the test cannot take it.
            mine.modals().forgetAnswers();
            QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok) && mine.trigger("actCancel"));
        }
        // Checked once for all four cases: neither a table update nor an unblock request may have
        // gone out.
        QCOMPARE(mine.line.requests.filter(QRegularExpression("SqlUpdate|REMOVE_USER_BLOCK")), QStringList());

        // Addresses are part of the account's pending changes, so they are saved with it; the PIN can follow.
        QVERIFY(mine.trigger("actUsers") && mine.trigger("actAddUser") && mine.trigger("actIPRange"));
        auto* address = mine.child<QLineEdit>("lE_IP");
        address->setFocus();
        // Typing starts at the first position wherever focusing the field has put the cursor.
        address->setCursorPosition(0);
        QTest::keyClicks(address, "10.1.2.3");
        QTest::keyClick(address, Qt::Key_Return);
        mine.child<QDialogButtonBox>("buttonBox_OK_Cancel")->button(QDialogButtonBox::Ok)->click();
        QVERIFY(editProperty(mine, "Учетная запись", "orlov"));
        enterSecret(mine, "длинный пароль", "длинный пароль");
        QVERIFY(mine.trigger("actSave"));
        // The password entry above served the save, so the PIN dialog needs an entry of its own.
        enterSecret(mine, "1234", "1234");
        QVERIFY(mine.trigger("actPinCode"));
        // The two spaces are intended: the message names the user by last name, and this account
        // was given none.
        QCOMPARE(mine.popUpText(), "PIN-код на телеуправление для пользователя  установлен");
        // The length of 60 is that of a bcrypt hash, so the column holds the hash and not the four
        // digits typed.
        QCOMPARE(stored(server, "userAddr, length(psw_cmd)", "orlov"), "10.1.2.3|60");
    }

    void questionsActOnTheAccountThatTheyWereAskedAbout()
    {
        TestServer server;
        Administrator mine(server);
        // The selection moves to another user while the question about "gromov" is still open, so
        // the answer must not go by the current row.
        QVERIFY(showUser(mine, "gromov") && mine.trigger("actUnblockUser") && showUser(mine, "lanskaya"));
        QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
        QCOMPARE(mine.modals().takeMessages().last(), "Пользователь Громов А.И. разблокирован.");
        // The two counts are joined into one string: 0 for "gromov", now unblocked, and the 1 that
        // "lanskaya" had and keeps.
        QCOMPARE(stored(server, "psw_CntFails", "gromov") + stored(server, "psw_CntFails", "lanskaya"), "01");

        // The same for deletion, now with a change of page and an edit of a program before the
        // answer. The user asked about must go, together with the permissions, and the program
        // must stay.
        QVERIFY(mine.trigger("actDelUser") && mine.trigger("actPrograms"));
        QVERIFY(editProperty(mine, "Примечание", "Шлюз") && mine.answerPopUp(QDialogButtonBox::Ok));
        QCOMPARE(server.query("SELECT group_concat(login_) FROM Users"), "veresov,gromov,exchange,reports");
        QCOMPARE(server.query("SELECT * FROM Permissions WHERE KeyLink = 'user-lanskaya'"), "");
        // A program's note is kept in lastName. No Save is pressed here, yet the edit must have
        // reached the server by now.
        QCOMPARE(stored(server, "lastName", "exchange"), "Шлюз");
    }

    void menuClosesWhenItsAccountIsDeletedElsewhere()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(mine.trigger("actPrograms"));
        // Emitting the signal opens the menu as a right click would, without depending on where
        // the rows are drawn.
        emit mine.view(programsTable)->customContextMenuRequested({});
        // A mere change of the account must leave the menu open; the deletion below is what closes
        // it.
        QVERIFY(server.update("Users", "program-exchange", {{"login_", "swap"}}));
        mine.settle();
        QVERIFY(QApplication::activePopupWidget());
        QVERIFY(server.remove("Users", "program-exchange"));
        mine.settle();
        QVERIFY(!QApplication::activePopupWidget());
    }

    void arrowKeySavesAndMovesTheSheet()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(showUser(mine, "veresov"));
        mine.press(Qt::Key_F2);
        QVERIFY(mine.type("igor"));
        // Return puts the text into the sheet. The save comes with the Down key, as the row is
        // left, and the query by the new login finds the row only if that save was made.
        mine.press(Qt::Key_Return);
        QCOMPARE(propertyText(mine, "Учетная запись"), "igor");
        mine.press(Qt::Key_Down);
        QCOMPARE(stored(server, "lastName", "igor"), "Вересов");
        QCOMPARE(propertyText(mine, "Учетная запись"), "gromov");
    }

    void typingSurvivesNotificationsAndSaveCommitsIt()
    {
        TestServer server;
        Administrator mine(server);
        // This tick belongs to a group that is deleted further down, which is why a pop-up about a
        // deleted record is expected.
        QVERIFY(showUser(mine, "gromov") && toggle(mine, propertiesTab, "Администраторы"));
        QVERIFY(mine.click(propertiesTab, "Должность"));
        mine.press(Qt::Key_F2);
        // No Return follows, so the text is still in an open editor while the notifications come
        // in, and Save has to commit it first.
        QVERIFY(mine.type("Мастер"));
        QVERIFY(server.update("Users", "user-gromov", {{"lastName", "Яковлев"}, {"post", "Стажер"}}));
        QVERIFY(server.update("PermissionGroups", "group-viewers", {{"nameLoc", "Гости"}}));
        QVERIFY(server.remove("PermissionGroups", "group-admins"));
        mine.settle();
        QVERIFY(mine.popUpText().startsWith("Запись удалена"));
        QCOMPARE(ticksText(mine, propertiesTab), "+Гости,+Диспетчеры");
        // The new last name "Яковлев" sorts after the others, so the row moves to the end of the
        // three users and must stay current there.
        QCOMPARE(mine.view(usersTable)->currentIndex().row(), 2);

        QVERIFY(mine.trigger("actSave"));
        // Fields are merged one by one: the last name, not edited here, takes the value from
        // elsewhere, while the typed post wins over "Стажер".
        QCOMPARE(stored(server, "lastName, post", "gromov"), "Яковлев|Мастер");
        // 12 is 8 for the renamed "Наблюдатели" plus 4 for "Диспетчеры"; the bit of the deleted
        // group, ticked before, must not be in it.
        QCOMPARE(server.query("SELECT mask FROM Permissions WHERE KeyLink = 'user-gromov'"), "12");
    }

    // The Save that leaving the row makes fails: the row stays current with its edits, which a later Save sends over
    // what came in meanwhile. A new account's password is asked again, since none is kept.
    void failedSaveIsKeptAndSentAgainOverWhatCameMeanwhile()
    {
        // The first pass presses Save with the outside changes still waiting, the second after the
        // window has taken them in. Both must store the same result.
        for (const bool settleFirst : {false, true}) {
            TestServer server;
            Administrator mine(server);
            QVERIFY(showUser(mine, "gromov") && editProperty(mine, "Должность", "Мастер"));
            QVERIFY(toggle(mine, propertiesTab, "Администраторы"));
            mine.line.failRequests("SqlUpdate", Line::Refused);
            // Clicking another user leaves the row and so starts the save that is refused.
            QVERIFY(mine.click(mine.view(usersTable), userCell(mine, "lanskaya", "Учетная запись")));
            QCOMPARE(mine.modals().takeMessages(), QStringList("отказ"));
            QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
            QCOMPARE(mine.view(usersTable)->currentIndex().row(), userCell(mine, "gromov", "Фамилия").row());
            QCOMPARE(propertyText(mine, "Должность"), "Мастер");
            QVERIFY(ticksText(mine, propertiesTab).contains("+Администраторы"));
            mine.line.heal();
            QVERIFY(server.update("Users", "user-gromov", {{"phone", "2-99"}, {"post", "Стажер"}}));
            QVERIFY(server.update("Permissions", "user-gromov", {{"mask", 8}}));
            if (settleFirst)
                mine.settle();
            // The action is triggered directly, so that in the first pass nothing settles the
            // window before the press.
            mine.action("actSave")->trigger();
            QCOMPARE(stored(server, "phone, post", "gromov"), "2-99|Мастер");
            // The tick is sent as a change of one bit and not as the whole mask: the 8 set
            // elsewhere plus 2 for "Администраторы" gives 10.
            QCOMPARE(server.query("SELECT mask FROM Permissions WHERE KeyLink = 'user-gromov'"), "10");

            QVERIFY(mine.trigger("actAddUser") && editProperty(mine, "Учетная запись", "orlov"));
            enterSecret(mine, "password1", "password1");
            mine.line.failRequests("SqlUpdate", Line::Lost);
            QVERIFY(mine.trigger("actSave"));
            QCOMPARE(mine.modals().takeMessages().size(), 1);
            QVERIFY(userCell(mine, "orlov", "Учетная запись").isValid() && mine.action("actSave")->isEnabled());
            mine.line.heal();
            // The second password differs from the first, so the check below shows that the hash
            // comes from the new entry and not from the failed save.
            enterSecret(mine, "password2", "password2");
            QVERIFY(mine.trigger("actSave"));
            QVERIFY(isPasswordOf(server, "orlov", "password2"));
            // Sending the new account again after the lost request must not add it twice.
            QCOMPARE(stored(server, "count(*)", "orlov"), "1");
        }
    }

    // Every rename moves one row past others, which must still be compared by their own current names.
    void accountsRenamedElsewhereKeepBothListsInOrder()
    {
        TestServer server;
        for (int i = 0; i < 8; ++i) {
            const QString number = QString::number(i);
            QVERIFY(server.insert("Users", "user-extra" + number,
                                  {{"login_", "extra" + number}, {"lastName", "Кузнецов " + number}}));
        }
        Administrator mine(server);
        // "user-extra3" moves twice, first to the front and then to "Кузнецов 0", which
        // "user-extra0" still holds until the last rename, so equal names occur on the way.
        const QList<QPair<QString, QString>> renames{{"user-extra3", "Аверин"},      {"user-gromov", "Яшин"},
                                                     {"user-extra5", "Кузнецов 55"}, {"user-extra3", "Кузнецов 0"},
                                                     {"user-lanskaya", "Борисова"},  {"user-extra0", "Юдин"}};
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            QAbstractItemView* users = mine.view(usersTable);
            static_cast<QTreeView*>(users)->sortByColumn(userCell(mine, "gromov", "Фамилия").column(), order);
            // The second pass appends a letter to each name, since repeating the names of the
            // first pass would change nothing. The window settles after the whole batch, so the
            // renames are taken in one after another.
            for (const auto& [key, name] : renames)
                QVERIFY(server.update("Users", key, {{"lastName", order == Qt::AscendingOrder ? name : name + "а"}}));
            mine.settle();
            const QStringList names = columnTexts(users, "Фамилия");
            // Order alone would also hold for a list that missed the renames, so the last rename
            // must be seen first.
            QVERIFY2(names.contains(order == Qt::AscendingOrder ? "юдин" : "юдина"), qPrintable(names.join(',')));
            QVERIFY2(inOrder(names, order), qPrintable(names.join(',')));
            const QStringList members = columnTexts(mine.view(membersTab), "Учетная запись");
            // The last name in the table is "яшин" in the first pass and "борисоваа" in the
            // second. The member list must show it exactly once and stays ascending whichever way
            // the table is sorted.
            QVERIFY2(members.filter(names.last()).size() == 1 && inOrder(members, Qt::AscendingOrder),
                     qPrintable(members.join(',')));
        }
    }

    void accountDeletedElsewhereLeavesItsPageAndDropsItsEdit()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(showUser(mine, "gromov") && editProperty(mine, "Имя", "Аркадий"));
        // The account first turns into a program and is then deleted, and the window learns of
        // both together. It must leave the users page without failing on the deletion that
        // follows.
        QVERIFY(server.update("Users", "user-gromov", {{"program", true}}) && server.remove("Users", "user-gromov"));
        mine.settle();
        QVERIFY(mine.popUpText().startsWith("Запись удалена"));
        QCOMPARE(mine.view(usersTable)->model()->rowCount(), 2);
        // The sheet has moved to a remaining user and shows that user's own name, not the dropped
        // "Аркадий".
        QCOMPARE(propertyText(mine, "Имя"), "Мария");
    }

    void unstorableTextIsRefusedAndKept()
    {
        TestServer server;
        Administrator mine(server);
        // The letter "ü" has no place in the server's encoding. The save is refused as a whole,
        // and the text stays in the table to be corrected.
        QVERIFY(showUser(mine, "gromov") && editProperty(mine, "Имя", "Jürgen") && mine.trigger("actSave"));
        QCOMPARE(mine.popUpText(), unstorableTextMessage());
        QCOMPARE(userCell(mine, "gromov", "Имя").data(), "Jürgen");
        QCOMPARE(stored(server, "firstName", "gromov"), "Антон");
    }

    void badSecretsNeverReachTheServer()
    {
        const struct
        {
            const char* action;
            QString secret, confirmation, message;
        } cases[] = {
            {"actChangePsw", "password1", "Password1", "Новый пароль и строка подтверждения не совпадают"},
            {"actChangePsw", "short", "short", "Введенный пароль не удовлетворяет требованию: не менее 8 символов"},
            {"actChangePsw", "passwörd1", "passwörd1", unstorableTextMessage()},
            {"actPinCode", "1", "2", "Новый PIN-код и строка подтверждения не совпадают"},
            {"actPinCode", "ö", "ö", unstorableTextMessage()},
        };
        TestServer server;
        Administrator mine(server);
        QVERIFY(showUser(mine, "lanskaya"));
        for (const auto& bad : cases) {
            enterSecret(mine, bad.secret, bad.confirmation);
            QVERIFY(mine.trigger(bad.action));
            // Taking the messages also empties the list, so each round must produce exactly its
            // own one.
            QCOMPARE(mine.modals().takeMessages(), QStringList(bad.message));
        }
        QCOMPARE(mine.line.requests.filter("SqlUpdate"), QStringList());
    }

    void passwordAndPinAreStoredOnlyInDerivedForm()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(showUser(mine, "lanskaya"));
        enterSecret(mine, "тайное слово", "тайное слово");
        QVERIFY(mine.trigger("actChangePsw"));
        QCOMPARE(mine.popUpText(), "Пароль для пользователя Ланская изменен");
        QVERIFY(isPasswordOf(server, "lanskaya", "тайное слово"));
        QCOMPARE(userCell(mine, "lanskaya", "Срок пароля").data(), 90);
        // Another user's term is still 80: the change restarts it for the chosen account alone.
        QCOMPARE(userCell(mine, "veresov", "Срок пароля").data(), 80);

        // Five letters would be too short for a password, but the limit does not apply to a PIN.
        enterSecret(mine, "тайна", "тайна");
        QVERIFY(mine.trigger("actPinCode"));
        QCOMPARE(mine.popUpText(), "PIN-код на телеуправление для пользователя Ланская установлен");
        QCOMPARE(stored(server, "length(psw_cmd)", "lanskaya"), "60");
        // "тайн" begins both secrets, so one search of the stored data and the log covers the
        // password and the PIN.
        QVERIFY(!(server.dump() + Workstation::takeLog().join(' ')).contains("тайн"));
        // "$2b$" is how a bcrypt hash begins; hashes must not be shown in the table or the sheet
        // either.
        QVERIFY(!(tableText(mine.view(usersTable)) + tableText(mine.view(propertiesTab))).contains("$2b$"));
    }

    // Stored apart, a new hash could keep the old time, and the password would run out early.
    void refusedPasswordKeepsTheHashAndItsTime()
    {
        TestServer server;
        Administrator mine(server);
        const QString query = "SELECT psw_log, psw_ChgTime FROM Users WHERE login_ = 'lanskaya'";
        // Inside this test the name hides the function stored(), so the hash and its time are read
        // with a query of their own.
        const QString stored = server.query(query);
        QVERIFY(showUser(mine, "lanskaya"));
        enterSecret(mine, "password1", "password1");
        mine.line.failRequests("SqlUpdate", Line::Refused);
        QVERIFY(mine.trigger("actChangePsw"));
        QCOMPARE(mine.popUpText(), "отказ");
        QCOMPARE(server.query(query), stored);
        // Exactly one update was tried, so the hash and its time travel together and are refused
        // together.
        QCOMPARE(mine.line.requests.filter("SqlUpdate"), QStringList{"SqlUpdate Users"});
    }

    // Password, PIN, reset and unblock go to the server at once: for an account deleted elsewhere, whether the
    // deletion waits as the press comes or arrives while its dialog or question is open, nothing goes and the user is
    // told.
    void credentialsOfAnAccountGoneMeanwhileAreNotStored()
    {
        const struct
        {
            const char* login;
            const char* action;
            bool asks; // a question to answer, else a password or PIN dialog; none for a reset
        } presses[] = {
            {"gromov", "actChangePsw", false},  {"gromov", "actPinCode", false},
            {"gromov", "actUnblockUser", true}, {"exchange", "actUnblockProgram", true},
            {"reports", "actResetPsw", false},
        };
        for (const auto& press : presses) {
            for (const bool duringDialog : {false, true}) {
                const QByteArray where = QByteArray(press.action) + (duringDialog ? ", during its dialog" : ", queued");
                const bool dialogless = QByteArray(press.action) == "actResetPsw";
                // A reset opens nothing during which the deletion could arrive, so nine of the ten
                // combinations are run.
                if (dialogless && duringDialog)
                    continue;
                TestServer server;
                // Failed tries on all accounts give the unblock actions something to clear, and
                // the dummy hash gives the reset a password to remove.
                server.run("UPDATE Users SET psw_CntFails = 3, psw_log = 'x';");
                Administrator mine(server);
                const bool isProgram = QByteArray(press.action).contains("Program") || dialogless;
                QVERIFY2(isProgram ? mine.trigger("actPrograms") && mine.click(programsTable, press.login)
                                   : showUser(mine, press.login),
                         where);
                const QByteArray key = (isProgram ? "program-" : "user-") + QByteArray(press.login);
                const auto remove = [&] { QVERIFY(server.remove("Users", key)); };
                // The window is not settled after this, so it still shows the account when the
                // action is pressed.
                if (!duringDialog)
                    remove();
                // Taken after the deletion, so any later write by the window shows up as a
                // difference. With an open dialog the deletion comes later, and the copy would be
                // of no use.
                const QString before = duringDialog ? QString() : server.dump();
                // The deletion is handed over with the secret, to be run while the dialog is open.
                if (!press.asks && !dialogless)
                    enterSecret(mine, "длинный пароль 1", "длинный пароль 1",
                                duringDialog ? std::function<void()>(remove) : nullptr);
                mine.action(press.action)->trigger(); // as the click comes, before the notification is taken in
                if (press.asks && duringDialog) {
                    remove();
                    mine.settle();
                }
                // With the deletion already waiting, the window may report it at once or ask
                // first; the question is answered only if it was put.
                if (press.asks && mine.popUpText().startsWith("Вы действительно"))
                    QVERIFY2(mine.answerPopUp(QDialogButtonBox::Ok), where);
                mine.settle();
                QVERIFY2(mine.popUpText() == "Учетная запись удалена на другом рабочем месте.",
                         where + ": " + mine.popUpText().toUtf8());
                if (!duringDialog)
                    QVERIFY2(server.dump() == before, where);
                // Storing the credentials must not bring the deleted row back either.
                QVERIFY2(server.query("SELECT count(*) FROM Users WHERE KeyLink = '" + key + "'") == "0", where);
            }
        }
    }

    void resetClearsAProgramsPassword()
    {
        TestServer server;
        server.run("UPDATE Users SET psw_log = 'x';");
        Administrator mine(server);
        QVERIFY(mine.trigger("actPrograms") && mine.click(programsTable, "reports"));
        // One request fails, so the first reset reports an error and the second, with nothing else
        // changed, succeeds.
        mine.line.failRequest(1);
        QVERIFY(mine.trigger("actResetPsw"));
        QCOMPARE(mine.popUpText(), "Ошибка сброса пароля для программы Сервер отчетов");
        QVERIFY(mine.trigger("actResetPsw"));
        QCOMPARE(mine.popUpText(), "Для программы Сервер отчетов пароль сброшен");
        // All accounts were given a hash at the start, so a single NULL shows that the reset
        // touched no other account.
        QCOMPARE(server.query("SELECT login_ FROM Users WHERE psw_log IS NULL"), "reports");
    }
};

// The main function made here creates a QApplication, which the widgets need. The moc output is
// included below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(PermissionsAccountsTest)
#include "PermissionsAccountsTest.moc"
