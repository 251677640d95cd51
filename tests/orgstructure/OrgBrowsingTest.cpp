#include "OrgFixture.h"
#include "QrgPassports.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

using namespace org;

namespace {

QString entriesOf(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries.append(action->isEnabled() ? action->text() : '(' + action->text() + ')');
    return entries.join(',');
}

} // namespace

class OrgBrowsingTest : public QObject
{
    Q_OBJECT

private slots:
    void treeIsSortedAndHidesWhatIsDeletedOrOrphaned()
    {
        OrgFixture f;
        QCOMPARE(tree(f.desk), "Завод,Сети[Север,Юг,ОДС[Смены[День],Роли[Дежурный,Старший],"
                               "Сотрудники[Белов О.,Орлов И.И.]],Склад[Смены,Роли,Сотрудники]]");
        QCOMPARE(current(f.desk), "Завод");
        QVERIFY(f.isBrowsing());
    }

    void eachKindOfRowHasItsSheetsAndMenus_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("createMenu");
        QTest::addColumn<bool>("deleteButton");
        QTest::addColumn<bool>("deleteInMenu");
        const QString orgMenu = "Организацию,Подчиненную организацию,,Структурное подразделение";
        QTest::newRow("organisation") << "Сети" << 2
                                      << "Организация[Идентификатор|grid,Организация-родитель|(нет),Наименование|Сети,"
                                         "Тип|Филиал,Зона ведения|Озерная,Зона управления|,Меню|Нижнее]"
                                      << orgMenu << false << false;
        QTest::newRow("empty organisation") << "Юг" << 2
                                            << "Организация[Идентификатор|south,Организация-родитель|Сети,Наименование|"
                                               "Юг,Тип|(нет),Зона ведения|(нет),Зона управления|(нет),Меню|(нет)]"
                                            << orgMenu << true << true;
        QTest::newRow("department") << "ОДС" << 2
                                    << "Структурное подразделение[Идентификатор|duty,Организация|Сети,Наименование|ОДС,"
                                       "Зона ведения|(нет),Зона управления|Луговая,Меню|(нет)]"
                                    << "Сотрудника,Роль,(Смену)" << false << false;
        QTest::newRow("folder") << "ОДС/Роли" << 1 << ""
                                << "Роль" << false << false;
        QTest::newRow("shift") << "День" << 0 << ""
                               << "(Смену)" << false << false;
        QTest::newRow("role") << "Старший" << 1
                              << "Роль[Идентификатор|chief,Наименование|Старший],Пользователи[Белов О.|-,Орлов И.И.|+]"
                              << "Роль" << true << true;
        QTest::newRow("worker") << "Орлов И.И." << 2
                                << "Сотрудник[Идентификатор|orlov,Фамилия|Орлов,Имя|Иван,Отчество|Ильич,Группа ТБ|4,"
                                   "Пользователь ДАРНА|orlov,Меню|Верхнее],Роли[Дежурный|+,Старший|+]"
                                << "Сотрудника" << true << true;
    }

    void eachKindOfRowHasItsSheetsAndMenus()
    {
        QFETCH(QString, path);
        OrgFixture f;
        QVERIFY(select(f.desk, path));
        QTEST(f.desk.child<QTabWidget>("propWidget")->count(), "tabs");
        QTEST(properties(f.desk), "sheet");
        QTEST(entriesOf(f.desk.child<QMenu>("mnuCreate")), "createMenu");
        QCOMPARE(f.desk.child<QToolButton>("tbCreate")->isEnabled(), path != "День");
        QVERIFY(!f.desk.child<QToolButton>("tbDataCreate")->isEnabled());
        QTEST(f.desk.action("actDelete")->isEnabled(), "deleteButton");
        QTEST(f.desk.contextMenu(f.desk.view("tvTree")).endsWith("Удалить"), "deleteInMenu");
    }

    void contactsAreShownWhole()
    {
        OrgFixture f;
        QCOMPARE(contacts(f.desk), "");
        select(f.desk, "Орлов И.И.");
        QCOMPARE(contacts(f.desk), "Номера телефонов[тип|номер,внутренний|201,мобильный|(000)555-01-42,"
                                   "городской|(123)4__-__-__,городской|800005550177,городской|90-00-123],"
                                   "Электронная почта[orlov@example.org]");
        select(f.desk, "Сети");
        QCOMPARE(contacts(f.desk), "Электронная почта[office@example.org]");

        int cursor = 0;
        QString complete = "(000)555-01-42", partial = "(000)555-01-4_";
        QCOMPARE(PhoneValidator().validate(complete, cursor), QValidator::Acceptable);
        QCOMPARE(PhoneValidator().validate(partial, cursor), QValidator::Intermediate);
    }

    void failedStartIsShownAndLeavesNothingToPress()
    {
        for (const auto& [request, source] : {std::pair{"LiteModel", "LiteModel"}, {"TableStructure", "Workers"}}) {
            TestServer server;
            Workstation desk(server, "OrgStructure", Workstation::StartLater);
            desk.line.failRequests(request);
            QVERIFY(!desk.start());
            QVERIFY(Workstation::takeLog().value(0).startsWith(QString("CModOrgStructure::loadTables->") + source));
            QVERIFY(desk.child<QLabel>("failedStart")->isVisible());
            QVERIFY(server.update("Organizations", "org-grid", {{"name_", "Другое"}}));
            QVERIFY(!desk.trigger("actNewOrg"));
        }
    }

    // The steps build on each other.
    void treeAndSheetFollowEveryChange()
    {
        OrgFixture f;
        const auto insert = [&](auto... change) { return f.server.insert(change...); };
        const auto update = [&](auto... change) { return f.server.update(change...); };
        using Values = QVariantMap;
        const std::vector<std::function<bool()>> changes{
            [&] {
                return update("Organizations", "north", Values{{"name_", "Ямал"}});
            },
            [&] {
                return update("Organizations", "north", Values{{"name_", "Алтай"}});
            },
            [&] {
                return update("Departments", "duty", Values{{"name_", "ЦУС"}});
            },
            [&] {
                return update("Departments", "duty", Values{{"name_", "АДС"}});
            },
            [&] {
                return update("Departments", "duty", Values{{"ParentKey", "south"}});
            },
            [&] {
                return update("Workers", "belov", Values{{"lastName", "Яковлев"}});
            },
            [&] {
                return update("Workers", "retired", Values{{"deleted_", false}});
            },
            [&] {
                return update("Shifts", "day", Values{{"DepartmentKey", "store"}});
            },
            [&] {
                return insert("Roles", "new", Values{{"DepartmentKey", "duty"}, {"name_", "Инженер"}});
            },
            [&] { return f.server.remove("Roles", "second"); },
            [&] {
                return insert("Organizations", "later", Values{{"name_", "Приют"}});
            },
            [&] {
                return update("Organizations", "closed", Values{{"deleted_", false}});
            },
            [&] {
                return update("Organizations", "grid", Values{{"ParentKey", "south"}});
            }, // into its own subtree
            [&] {
                return update("Organizations", "south", Values{{"ParentKey", QVariant()}});
            },
            [&] {
                return update("Organizations", "plant", Values{{"ParentKey", "nowhere"}});
            },
            [&] {
                return update("Departments", "store", Values{{"ParentTableName", "Other"}});
            },
            [&] {
                return update("Workers", "orlov", Values{{"deleted_", true}});
            },
            [&] {
                return update("Departments", "duty", Values{{"deleted_", true}});
            },
        };
        select(f.desk, "Старший");
        for (const auto& change : changes) {
            const QString before = tree(f.desk);
            QVERIFY(change());
            f.desk.settle();
            Workstation fresh(f.server, "OrgStructure");
            QVERIFY(tree(f.desk) != before);
            QCOMPARE(tree(f.desk), tree(fresh));
            QVERIFY(select(fresh, current(f.desk)));
            QCOMPARE(properties(f.desk), properties(fresh));
        }
    }

    // A parent is found by its key's exact bytes, on opening and in every notification alike.
    void keysEqualButForLetterCaseAreTwoParents()
    {
        using Values = QVariantMap;
        const std::vector<std::tuple<const char*, const char*, Values>> changes{
            {"Workers", "w1", {{"DepartmentKey", "DK11"}}},
            {"Workers", "w1", {{"lastName", "Яковлев"}}},
            {"Workers", "W1", {{"DepartmentKey", "dk11"}}},
            {"Roles", "r1", {{"DepartmentKey", "DK11"}}},
            {"Organizations", "kid", {{"ParentKey", "org-plant"}}},
            {"Organizations", "kid", {{"name_", "Бор"}}},
            {"Departments", "dk11", {{"ParentKey", "org-plant"}}},
            {"Organizations", "ORG-PLANT", {{"name_", "Аврора"}}},
            {"Departments", "DK11", {{"deleted_", true}}},
            {"Workers", "W1", {{"DepartmentKey", "DK11"}}}, // to a parent that has no row
        };
        for (const bool settleEach : {true, false}) {
            TestServer server(letterCaseKeys);
            Workstation desk(server, "OrgStructure");
            QCOMPARE(tree(desk), "Альфа[Склад[Смены,Роли,Сотрудники[Белов]]],"
                                 "Бета[Цех,ОДС[Смены,Роли[Старший],Сотрудники[Орлов]]]");
            for (const auto& [table, key, values] : changes) {
                QVERIFY(server.update(table, key, values));
                if (settleEach) {
                    desk.settle();
                    Workstation fresh(server, "OrgStructure");
                    QCOMPARE(tree(desk), tree(fresh));
                }
            }
            desk.settle();
            QCOMPARE(tree(desk), "Аврора,Альфа[Бор,ОДС[Смены,Роли,Сотрудники]]");
        }
    }

    void recordOfAnEmptyKeyHasNoRowNorHoldsAPlace()
    {
        OrgFixture f;
        f.server.run("INSERT INTO Departments VALUES ('', 'Organizations', 'grid', 'Пульт', NULL, NULL, NULL, 0);");
        f.desk.reopen();
        QVERIFY(f.server.insert("Departments", "radio",
                                {{"ParentTableName", "Organizations"}, {"ParentKey", "grid"}, {"name_", "Рация"}}));
        f.desk.settle();
        QVERIFY(tree(f.desk).endsWith("Сотрудники[Белов О.,Орлов И.И.]],Рация[Смены,Роли,Сотрудники],"
                                      "Склад[Смены,Роли,Сотрудники]]"));
        QCOMPARE(tree(f.desk), f.freshTree());
    }

    void sheetFollowsTheRecordsThatItRefersTo()
    {
        OrgFixture f;
        select(f.desk, "Сети");
        f.server.update("Zone_", "z1", {{"name_", "Речная"}});
        f.desk.settle();
        QCOMPARE(value(f.desk, "orgrezkey"), "Речная");
        select(f.desk, "Белов О.");
        f.server.remove("WorkerRoles", "l3");
        f.server.insert("WorkerRoles", "l4", {{"WorkerKey", "belov"}, {"RoleKey", "chief"}});
        f.desk.settle();
        QVERIFY(properties(f.desk).endsWith("Роли[Дежурный|-,Старший|+]"));
    }

    void selectionMovesOnlyWhenItsRowGoes()
    {
        OrgFixture f;
        select(f.desk, "Север");
        for (const auto& [table, key, expected] : {std::tuple{"Organizations", "plant", "Сети/Север"},
                                                   {"Organizations", "north", "Сети/Юг"},
                                                   {"Departments", "duty", "Сети/Юг"},
                                                   {"Organizations", "south", "Сети/Склад"},
                                                   {"Departments", "store", "Сети"},
                                                   {"Organizations", "grid", ""}}) {
            f.server.update(table, key, {{"deleted_", true}});
            f.desk.settle();
            QCOMPARE(current(f.desk), expected);
        }
        QCOMPARE(entriesOf(f.desk.child<QMenu>("mnuCreate")), "Организацию");
        QCOMPARE(properties(f.desk), "");
    }
};

QTEST_MAIN(OrgBrowsingTest)
#include "OrgBrowsingTest.moc"
