/*
 * Drives the whole permissions window against a test server and compares what it shows: the
 * actions, tables and tabs of each mode, the state kept over a restart, sorting with an edit
 * pending, and replies that cannot be read. Each test has its own server and workstation. Changes
 * made directly on the server stand for other workstations, and settle() has to follow before the
 * window is compared. Faults are put into replies through mine.line.
 */
#include "PermissionsSteps.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// Lists the visible named actions without their three-letter prefix, so "actAddGroup" becomes
// "AddGroup". The first three are left out, which leaves the ones that differ between modes.
QString toolBarText(Workstation& mine)
{
    QStringList names;
    for (const QAction* action : mine.child<QToolBar>("TlBar")->actions()) {
        if (action->isVisible() && !action->objectName().isEmpty())
            names.append(action->objectName().mid(3));
    }
    return names.mid(3).join(',');
}

QString countText(Workstation& mine)
{
    return mine.child<QLabel>("countLabel")->text();
}

} // namespace

class PermissionsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void eachModeHasItsTableActionsAndSheet()
    {
        TestServer server;
        Administrator mine(server);
        auto* tabs = mine.child<QTabWidget>("tabWidget_prop");
        QCOMPARE(toolBarText(mine), "AddGroup,CopyGroup,DelGroup,Save,Cancel");
        QCOMPARE(countText(mine), " Всего групп: 4");
        // Emitting the signal does not turn the page by itself; it tells the window that tab 2 was
        // chosen. The users mode then shows tab 0, and the return to the groups at the end must
        // bring tab 2 back.
        emit tabs->tabBarClicked(2);

        QVERIFY(mine.trigger("actUsers"));
        QCOMPARE(toolBarText(mine), "AddUser,DelUser,ChangePsw,PinCode,UnblockUser,IPRange,Save,Cancel");
        QCOMPARE(tableText(mine.view(usersTable)), "Служба АСУ|veresov|Вересов|Игорь|Павлович|0|80,"
                                                   "Диспетчерская служба|gromov|Громов|Антон|Ильич|3 (заблокирован)|45,"
                                                   "Диспетчерская служба|lanskaya|Ланская|Мария|Олеговна|1|0");
        QVERIFY(tabs->currentIndex() == 0 && !tabs->isTabVisible(1) && !tabs->isTabVisible(2));
        // The addresses cannot be typed into the sheet, so the edit has to fail.
        QVERIFY(!editProperty(mine, "Адреса для входа", "1.2.3.4"));
        const QModelIndex blocked = userCell(mine, "gromov", "Неверный пароль");
        // The row is made current first, so the red of the blocked cell must show even there. The
        // corner pixel is taken because the text does not reach it, and the viewport is grabbed
        // because visualRect() uses its coordinates.
        QVERIFY(showUser(mine, "gromov"));
        const QImage picture = mine.view(usersTable)->viewport()->grab().toImage();
        QCOMPARE(picture.pixelColor(mine.view(usersTable)->visualRect(blocked).topLeft()), QColor(Qt::red));
        QCOMPARE(blocked.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        // No days are left for this password, as the 0 in the table text above shows.
        QCOMPARE(userCell(mine, "lanskaya", "Срок пароля").data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

        QVERIFY(mine.trigger("actPrograms"));
        QCOMPARE(mine.contextMenu(mine.view(programsTable)), "Добавить программу,Удалить программу,Сбросить пароль");
        QCOMPARE(treeText(mine.view(propertiesTab)), "Имя программы,Примечание,Неверных паролей,Группы,Службы обмена");
        QVERIFY(server.insert("Users", "new", {{"login_", "new"}, {"program", true}}));
        mine.settle();
        QCOMPARE(countText(mine), " Всего программ: 3");
        QVERIFY(server.remove("Users", "new"));
        mine.settle();
        QCOMPARE(countText(mine), " Всего программ: 2");

        QVERIFY(mine.trigger("actGroups"));
        QCOMPARE(tabs->currentIndex(), 2);
        mine.child<QToolButton>("aboutButton")->click();
        QVERIFY(mine.modals().takeMessages().join(' ').contains("Номер версии  2.1.0.20000"));
    }

    void withoutATryLimitThereIsNoBlocking()
    {
        TestServer server;
        // "x3" is not a number, so it counts as no limit at all: the unblock action and the column
        // of wrong passwords disappear, and the server is not even asked who is blocked.
        server.run("UPDATE System SET SVALUE = 'x3' WHERE SPARAM = 'MAX_PSW_TRY_CNT';");
        Administrator mine(server);
        QVERIFY(mine.trigger("actUsers"));
        QVERIFY(!toolBarText(mine).contains("Unblock"));
        QVERIFY(!userCell(mine, "gromov", "Неверный пароль").isValid());
        QVERIFY(!mine.line.requests.contains("GET_USER_BLOCK"));
    }

    void modeSplitterAndWidthsComeBackAfterARestart()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(mine.trigger("actUsers"));
        mine.child<QSplitter>("splitter_Vertical")->setSizes({700, 570});
        // The splitter may adjust the sizes it is given to the space there is, so the ones it
        // really took are compared later.
        const QList<int> sizes = mine.child<QSplitter>("splitter_Vertical")->sizes();
        QVERIFY(mine.window()->GetParamState().startsWith("cpp_mod=libVrkTools.UserPermissions,current_mode=Users,"));
        // A state of another module is refused and must leave the mode alone: the window still
        // comes back with the users.
        QVERIFY(!mine.window()->SetParamState("cpp_mod=x,current_mode=other"));

        mine.reopen();
        const auto* users = mine.child<QTreeView>(usersTable);
        QVERIFY(mine.action("actUsers")->isChecked() && users->isVisible());
        QCOMPARE(mine.child<QSplitter>("splitter_Vertical")->sizes(), sizes);
        // The unit is an eighth of the table's width less one pixel, and the first column gets
        // two. A width of 800 gives 198 and 99.
        QCOMPARE(users->columnWidth(0), 2 * (users->width() / 8 - 1));
        QCOMPARE(users->columnWidth(1), users->width() / 8 - 1);
    }

    void sortingKeepsTheRowAndItsEdit()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(mine.edit(groupsTable, "Администраторы", "Правка", 2));
        mine.child<QTreeView>(groupsTable)->sortByColumn(0, Qt::DescendingOrder);
        // The renamed group moves while the edit is pending. Its lower-case name must sort between
        // Д and А, which a comparison by character codes would not do.
        QVERIFY(server.update("PermissionGroups", "group-services", {{"nameLoc", "боты"}}));
        mine.settle();
        QCOMPARE(treeText(mine.view(groupsTable)), "Наблюдатели,Диспетчеры,боты,Администраторы");
        QCOMPARE(mine.view(groupsTable)->currentIndex().data(), "Правка");
        // Neither sorting nor the change from elsewhere may send the pending edit.
        QCOMPARE(mine.line.requests.filter("SqlUpdate"), QStringList());
    }

    void unreadableObjectIsReportedAndCannotBeEdited()
    {
        // One fault refuses the request, the other cuts the end off an otherwise good reply.
        const std::function<void(Reply&)> faults[] = {[](Reply& reply) { reply.code = ReplyNotAllowed; },
                                                      [](Reply& reply) { reply.payload.chop(9); }};
        TestServer server;
        Administrator mine(server);
        for (const auto& fault : faults) {
            mine.line.tamperWithReply = [&](const QByteArray&, Reply& reply) { fault(reply); };
            QVERIFY(!mine.edit(groupsTable, "Диспетчеры", "Правка", 0));
            QVERIFY(mine.child<QStatusBar>("statusBar")->currentMessage().startsWith("Не удалось прочитать"));
            QCOMPARE(treeText(mine.view(propertiesTab)), "");
            mine.line.tamperWithReply = {};
            // A failed reading must not stick: once replies are whole again, a click shows the
            // group. The second round fails on this same group, so an edit has to read the object
            // anew although it was read before.
            QVERIFY(mine.click(groupsTable, "Диспетчеры"));
            QCOMPARE(propertyText(mine, "Номер группы"), "2");
        }
    }

    void damagedPermissionsCountAsNotLoaded()
    {
        TestServer server;
        // Permissions are loaded during the start, so the fault must be set before it.
        Administrator mine(server, Workstation::StartLater);
        mine.line.tamperWithReply = [&](const QByteArray&, Reply& reply) {
            // The line notes a request before its reply is tampered with, so the last entry is the
            // request being answered.
            if (mine.line.requests.last() == "TableRecords Permissions")
                reply.payload.chop(1);
        };
        mine.start();
        QVERIFY(mine.modals().takeMessages().contains("CModUserPermissions::FillCmdArray : str"));
        QCOMPARE(ticksText(mine, operationsTab), "");
    }
};

QTEST_MAIN(PermissionsWindowTest)
#include "PermissionsWindowTest.moc"
