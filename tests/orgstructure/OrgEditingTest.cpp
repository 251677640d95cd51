/*
 * Drives one workstation's tree and property sheet through creating, renaming, choosing, clearing,
 * saving, cancelling and leaving items, then compares the sheet and the tree with the rows on the
 * server. A change in the sheet or a new item starts an edit, and isBrowsing() tells whether it
 * has ended. Selecting another item first tries to save the pending one, so select() can itself
 * cause a save or a refusal. Failures are produced on the desk's line, by refusing requests or
 * altering replies, and heal() ends the refusals before a retry.
 */
#include "CPopPicker.h"
#include "OrgFixture.h"

#include <QLabel>
#include <QMenu>
#include <QTreeView>

using namespace org;

namespace {

// Needs an open picker, since the result of openPicker() is used without a check. The tree view is
// looked up by type, at whatever depth it sits in the picker.
QString pickerText(Workstation& desk)
{
    return treeText(openPicker(desk)->findChild<QTreeView*>());
}

} // namespace

class OrgEditingTest : public QObject
{
    Q_OBJECT

private slots:
    void newItemsAreStoredAndTakeTheirPlace()
    {
        OrgFixture f;
        // Opened before the edits, so its tree can match at the end only by taking in the changes
        // made at the first desk.
        Workstation other(f.server, "OrgStructure");
        select(f.desk, "Сети");
        QVERIFY(f.desk.trigger("actNewChildOrg") && f.desk.type("Урал"));
        QVERIFY(pick(f.desk, "typeorg", "Завод") && pick(f.desk, "orgcontkey", "Луговая"));
        QVERIFY(pick(f.desk, "orgmenukey", "Нижнее") && f.desk.trigger("actSave"));
        QCOMPARE(current(f.desk), "Сети/Урал");
        QVERIFY(f.desk.action("actDelete")->isEnabled());

        QVERIFY(f.desk.trigger("actNewDepartment") && f.desk.type("Связь"));
        QVERIFY(f.desk.trigger("actNewOrg")); // saves the department first
        QVERIFY(f.desk.type("Альфа") && f.desk.trigger("actSave") && f.isBrowsing());
        QCOMPARE(current(f.desk), "Альфа");
        // Organisations come before departments and are sorted by name, so Урал lands between
        // Север and Юг. A new department brings its three folders with it.
        QVERIFY(tree(f.desk).startsWith("Альфа,Завод,Сети[Север,Урал[Связь[Смены,Роли,Сотрудники]],Юг,ОДС["));
        QCOMPARE(tree(other), tree(f.desk));

        // After the restart the tree has to come from what was really stored.
        f.server.restart();
        QCOMPARE(f.freshTree(), tree(f.desk));
        // The choices made above are stored as keys: Завод as t2, Луговая as z2, Нижнее as m2. The
        // zone that was not chosen is NULL, not an empty string.
        QCOMPARE(f.server.query("SELECT ParentKey, OrgTypeKey, ResolutionZoneKey, ControlZoneKey, MenuFolderKey "
                                "FROM Organizations WHERE name_ = 'Урал'"),
                 "grid|t2|NULL|z2|m2");
    }

    void nullsStayNullAndAClearedReferenceIsStored()
    {
        OrgFixture f;
        select(f.desk, "Сети");
        QVERIFY(pressButton(f.desk, "orgrezkey", "actClear"));
        QCOMPARE(value(f.desk, "orgrezkey"), "(нет)");
        QVERIFY(f.desk.trigger("actSave"));
        // Just the cleared zone changes. The NULL parent is not turned into an empty string, and
        // the key gone stays although this save did not touch it.
        QCOMPARE(f.server.query("SELECT * FROM Organizations WHERE KeyLink = 'grid'"),
                 "grid|NULL|Сети|t1|NULL|gone|m2|0");
    }

    void referenceToARecordWithoutANameIsShownAndCanBeCleared()
    {
        OrgFixture f;
        // The first element spells out std::tuple, from which the type of the braced ones after it
        // is deduced. The null QVariant removes the name and leaves the record in place.
        for (const auto& [table, key, field] : {std::tuple{"OrgTypes", "t1", "name_"},
                                                {"Zone_", "z1", "name_"},
                                                {"MenuFolder", "m2", "caption"},
                                                {"Users", "u1", "login_"}})
            QVERIFY(f.server.update(table, key, {{field, QVariant()}}));
        f.desk.settle();
        select(f.desk, "Орлов И.И.");
        QCOMPARE(value(f.desk, "userkey"), "(без названия)");
        select(f.desk, "Сети");
        // Three states must look different: (нет) for no reference, (без названия) for a record
        // that has no name, and blank for the key gone.
        QCOMPARE(properties(f.desk), "Организация[Идентификатор|grid,Организация-родитель|(нет),Наименование|Сети,"
                                     "Тип|(без названия),Зона ведения|(без названия),Зона управления|,"
                                     "Меню|(без названия)]");
        for (const char* field : {"typeorg", "orgrezkey", "orgmenukey"}) {
            QVERIFY(pressButton(f.desk, field, "actClear"));
            QCOMPARE(value(f.desk, field), "(нет)");
        }
        QVERIFY(f.desk.trigger("actSave"));
        QCOMPARE(f.server.query("SELECT * FROM Organizations WHERE KeyLink = 'grid'"),
                 "grid|NULL|Сети|NULL|NULL|gone|NULL|0");
    }

    void cancelReturnsToWhatWasLastSaved()
    {
        OrgFixture f;
        select(f.desk, "ОДС");
        QVERIFY(typeInto(f.desk, "namedep", "ЦУС") && f.desk.trigger("actSave"));
        // Taken after the first save, so cancelling has to bring back ЦУС and not the name ОДС
        // that the fixture began with.
        const QString saved = tree(f.desk) + properties(f.desk);
        QVERIFY(typeInto(f.desk, "namedep", "Другое") && pick(f.desk, "deprezkey", "Озерная"));
        QCOMPARE(current(f.desk), "Сети/Другое");
        QVERIFY(f.desk.trigger("actCancel") && f.isBrowsing());
        QCOMPARE(tree(f.desk) + properties(f.desk), saved);

        select(f.desk, "Завод");
        QVERIFY(f.desk.trigger("actNewDepartment"));
        // While the new department is pending, nothing further can be created from the menu.
        QVERIFY(f.desk.child<QMenu>("mnuCreate")->isEmpty());
        QVERIFY(f.desk.trigger("actCancel") && f.desk.action("actDelete")->isEnabled());
        QCOMPARE(current(f.desk), "Завод");
        QCOMPARE(tree(f.desk), f.freshTree());
    }

    void namesAreChecked_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        // An empty refusal means that the name must be accepted; otherwise it is a piece of the
        // expected message.
        const auto row = [](const char* title, QString path, QString action, QString field, QString name,
                            QString refusal) { QTest::newRow(title) << path << action << field << name << refusal; };
        row("empty", "Юг", "", "nameorg", "", "не может быть пустым");
        row("spaces", "Юг", "", "nameorg", "   ", "не может быть пустым");
        row("spaces in a new department", "Сети", "actNewDepartment", "namedep", " ", "не может быть пустым");
        row("foreign letters", "Юг", "", "nameorg", "南", "Windows-1251");
        row("another's", "Юг", "", "nameorg", "Завод", "Организация с таким именем");
        // An item must not collide with itself when the new name differs from its own in letter
        // case alone.
        row("own, in capitals", "Юг", "", "nameorg", "ЮГ", "");
        row("a deleted one's", "Юг", "actNewOrg", "nameorg", "закрыта", "Организация с таким именем");
        row("new department", "Сети", "actNewDepartment", "namedep", "Архив", "Подразделение с таким именем");
        row("renamed department", "Склад", "", "namedep", "ОДС", "Подразделение с таким именем");
        // Department names have to differ within one organisation only: Сети has an ОДС too, yet
        // Завод may take the name. Organisation names are checked across levels, which is why Юг
        // inside Сети cannot be called Завод.
        row("in another organisation", "Завод", "actNewDepartment", "namedep", "ОДС", "");
    }

    void namesAreChecked()
    {
        QFETCH(QString, path);
        QFETCH(QString, action);
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        OrgFixture f;
        const QString before = f.server.dump();
        QVERIFY(select(f.desk, path) && (action.isEmpty() || f.desk.trigger(action)));
        QVERIFY(typeInto(f.desk, field, name) && f.desk.trigger("actSave"));
        QCOMPARE(f.isBrowsing(), refusal.isEmpty());
        QCOMPARE(f.server.dump() != before, refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QVERIFY2(f.desk.popUpText().contains(refusal), qPrintable(f.desk.popUpText()));
            // Moves the focus away first, so that finding it in the field afterwards proves that
            // closing the notice brought it back.
            f.desk.view("tvTree")->setFocus();
            f.desk.answerPopUp(QDialogButtonBox::Ok);
            QCOMPARE(f.desk.window()->focusWidget()->objectName(), field);
        }
    }

    void failedSaveIsShownAndKeepsTheEdit()
    {
        for (const char* request : {"TableStructure", "SqlUpdate"}) {
            OrgFixture f;
            // No selection is needed, as the fixture starts on Завод. After the refusal the second
            // Save runs without retyping, so the name it stores must have survived the failure.
            QVERIFY(typeInto(f.desk, "nameorg", "Фабрика"));
            f.desk.line.failRequests(request, Line::Refused);
            QVERIFY(f.desk.trigger("actSave") && f.desk.answerPopUp(QDialogButtonBox::Ok));
            f.desk.line.heal();
            QVERIFY(f.desk.trigger("actSave"));
            QCOMPARE(f.server.query("SELECT name_ FROM Organizations WHERE KeyLink = 'plant'"), "Фабрика");
        }
    }

    void itemStoredDespiteAnErrorIsNoLongerNew()
    {
        OrgFixture f;
        // The update is carried out on the server and just its reply is spoiled, so the desk sees
        // an error for a row that exists. Cancel must then keep the department instead of removing
        // it as an unsaved one.
        f.desk.line.tamperWithReply = [](const QByteArray& request, Reply& reply) {
            if (request == "SqlUpdate")
                reply.code = ReplyDamaged;
        };
        QVERIFY(f.desk.trigger("actNewDepartment") && f.desk.trigger("actSave") && f.desk.trigger("actCancel"));
        QCOMPARE(current(f.desk), "Завод/Новое подразделение");
        QCOMPARE(tree(f.desk), f.freshTree());
    }

    void leavingAnItemSavesItOrReturnsToIt()
    {
        OrgFixture f;
        // Сети is another organisation's name, so the save caused by leaving is refused and both
        // the sheet and the tree selection must return to plant.
        QVERIFY(typeInto(f.desk, "nameorg", "Сети") && select(f.desk, "Юг"));
        QVERIFY(f.desk.answerPopUp(QDialogButtonBox::Ok));
        QCOMPARE(value(f.desk, "keyorg"), "plant");
        // Column 1 holds the key. With nothing selected, value(0) gives an invalid index and the
        // comparison fails without a crash.
        QCOMPARE(f.desk.view("tvTree")->selectionModel()->selectedRows(1).value(0).data(), "plant");

        QVERIFY(typeInto(f.desk, "nameorg", "Фабрика") && select(f.desk, "Юг") && f.isBrowsing());
        QCOMPARE(current(f.desk), "Сети/Юг");
        QCOMPARE(value(f.desk, "keyorg"), "south");
        QVERIFY(f.freshTree().endsWith(",Фабрика"));
    }

    void rolesAndWorkersAreNotStoredAndSaySo()
    {
        OrgFixture f;
        // Kept as functions because every edit is made three times: to be cancelled, saved and
        // left. Saving and leaving both show a notice and end the edit, and leaving still reaches
        // Склад, unlike a refused organisation name, which holds the cursor back.
        const std::vector<std::function<bool()>> edits{
            [&] { return select(f.desk, "ОДС") && f.desk.trigger("actNewRole"); },
            [&] { return select(f.desk, "ОДС/Сотрудники") && f.desk.trigger("actNewWorker"); },
            [&] { return select(f.desk, "Старший") && typeInto(f.desk, "namerole", "Главный"); },
            [&] { return select(f.desk, "Белов О.") && pick(f.desk, "workermenukey", "Общее"); },
        };
        const QString before = tree(f.desk);
        for (const auto& edit : edits) {
            QVERIFY(edit() && f.desk.trigger("actCancel") && f.isBrowsing());
            QVERIFY(edit() && f.desk.trigger("actSave") && f.isBrowsing());
            QVERIFY(f.desk.answerPopUp(QDialogButtonBox::Ok));
            QVERIFY(edit() && select(f.desk, "Склад") && f.desk.answerPopUp(QDialogButtonBox::Ok));
            QCOMPARE(value(f.desk, "keydep"), "store");
            QCOMPARE(tree(f.desk), before);
        }
        QVERIFY(select(f.desk, "Белов О."));
        QCOMPARE(value(f.desk, "workermenukey"), "(нет)");
        QVERIFY(select(f.desk, "Старший") && deleteCurrent(f.desk));
        QVERIFY(f.desk.popUpText().contains("Роль не удалена"));
        // Covers the whole test: neither the edits nor the attempt to delete a role sent an
        // update.
        QCOMPARE(f.desk.line.requests.filter("SqlUpdate"), QStringList());
    }

    void pickersOfferTheirTablesAndStartAtTheCurrentValue()
    {
        OrgFixture f;
        select(f.desk, "Сети");
        for (const auto& [field, title, rows] :
             {std::tuple{"typeorg", "Типы организаций", "Филиал,Завод"},
              {"orgrezkey", "Выбор зоны ответственности", "Центр[Луговая,Озерная],Запад"},
              {"orgmenukey", "Выбор меню", "Папка[Глубже[Нижнее],Верхнее],Общее"}}) {
            QVERIFY(pressButton(f.desk, field, "actChoice"));
            QCOMPARE(openPicker(f.desk)->windowTitle(), title);
            QCOMPARE(pickerText(f.desk), rows);
            // Applying without choosing takes the row on which the picker opened. That is the
            // current value, so no edit may start.
            QVERIFY(applyPicker(f.desk, "") && !openPicker(f.desk) && f.isBrowsing());
        }
        // Rows that group others are shown but cannot be chosen.
        QVERIFY(!pick(f.desk, "orgmenukey", "Папка") && !pick(f.desk, "orgrezkey", "Центр"));

        select(f.desk, "Юг");
        for (const char* field : {"typeorg", "orgrezkey", "orgmenukey"}) {
            QVERIFY(pressButton(f.desk, field, "actChoice"));
            QApplication::setActiveWindow(openPicker(f.desk)); // the list gets the focus, and with it a current row
            applyPicker(f.desk, "");
            QCOMPARE(value(f.desk, field), "(нет)");
        }
        QVERIFY(f.isBrowsing());
    }

    void parentAndUserCanBeNeitherChosenNorCleared()
    {
        OrgFixture f;
        for (const auto& [path, field] : {std::pair{"Юг", "parentorg"}, {"ОДС", "deporg"}, {"Орлов И.И.", "userkey"}}) {
            // The lookup guards the next check: a misspelt field would also fail to be pressed.
            QVERIFY(select(f.desk, path) && value(f.desk, field) != "no such row");
            QVERIFY(!pressButton(f.desk, field, "actChoice") && !pressButton(f.desk, field, "actClear"));
        }
    }

    void openMenuClosesWhenItsRowGoes()
    {
        OrgFixture f;
        // Tells whether the popup open at the time of the call was hidden by the deletion; with no
        // popup open the answer is false.
        const auto closesOnDeleting = [&](const char* key) {
            const QWidget* menu = QApplication::activePopupWidget();
            f.server.update("Organizations", key, {{"deleted_", true}});
            f.desk.settle();
            return menu && !menu->isVisible();
        };
        select(f.desk, "Север");
        auto* createMenu = f.desk.child<QMenu>("mnuCreate");
        createMenu->popup({});
        // Marks an entry, so that a menu closed and reopened, or filled anew, would show by losing
        // the mark when another row goes.
        createMenu->setActiveAction(f.desk.action("actNewChildOrg"));
        QVERIFY(!closesOnDeleting("plant"));
        QCOMPARE(createMenu->activeAction(), f.desk.action("actNewChildOrg"));
        QVERIFY(closesOnDeleting("north"));

        bool closed = false;
        // Scheduled before the menu is requested, because the request may not return while the
        // menu is open. The timer then fires inside it, and closing a menu that is still open lets
        // the test go on to fail instead of hanging.
        QTimer::singleShot(0, this, [&] {
            closed = closesOnDeleting("south");
            if (QWidget* stillOpen = QApplication::activePopupWidget())
                stillOpen->close();
        });
        emit f.desk.view("tvTree")->customContextMenuRequested({});
        QVERIFY(closed);
    }

    void choiceLandsOnlyWhereThePickerWasOpened()
    {
        OrgFixture f;
        // The picker was opened for Завод, so its choice must not land on Юг, selected since.
        QVERIFY(pressButton(f.desk, "typeorg", "actChoice") && select(f.desk, "Юг"));
        QVERIFY(!applyPicker(f.desk, "Филиал") && f.isBrowsing());

        // Opening a second picker takes over from the first: Озерная goes to orgcontkey and
        // orgrezkey stays empty.
        QVERIFY(pressButton(f.desk, "orgrezkey", "actChoice") && pick(f.desk, "orgcontkey", "Озерная"));
        QCOMPARE(value(f.desk, "orgrezkey") + ',' + value(f.desk, "orgcontkey"), "(нет),Озерная");

        f.desk.line.failRequests("LiteModel");
        QVERIFY(!pick(f.desk, "orgcontkey", ""));
        QVERIFY(f.desk.child<QLabel>("zonesError")->isVisible());
    }

    void closingAsksAboutAPendingItem()
    {
        OrgFixture f;
        QVERIFY(f.desk.trigger("actNewOrg"));
        // The answer is set before close(), which does not return until the question has been
        // answered. No keeps the window open, so close() gives false.
        f.desk.modals().answer(QMessageBox::No);
        QVERIFY(!f.desk.window()->close());
    }
};

QTEST_MAIN(OrgEditingTest)
#include "OrgEditingTest.moc"
