/*
 * Adds, moves and deletes groups and links, both in the window and on the server behind its back,
 * and checks that tree, page and stored rows still agree. The timing of a change made elsewhere
 * decides what is tested: settle() and CalcStation::trigger take waiting notifications in, while
 * calling trigger() on the action itself leaves them waiting. Answers to dialogs are queued before
 * the press that opens them, and a handler can change the server while its dialog is open. Server
 * and window are new for each test.
 */
#include "CalcStation.h"

#include "ServerText.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

namespace {

// Sorted, so that the expected lists of keys do not depend on the order of storage.
constexpr char linksQuery[] = "SELECT KeyLink FROM CalcNum ORDER BY 1";
// The order matters: the values index the names of the arrivals in pressAtWhatHasGone_data, and
// its loop stops at DuringDialog for presses that have no edit to refuse.
enum Arrival { Queued, DuringDialog, BehindRefusedEdit };

// Clicks 20 pixels into the section, away from its left border, where a press could begin a resize
// instead of a sort.
void clickHeader(QTableView* table, int column)
{
    const QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, {header->sectionViewportPosition(column) + 20, 5});
}

} // namespace

/// Groups and links that are added, moved and deleted, here and elsewhere.
class CalcStructureTest : public QObject
{
    Q_OBJECT

private slots:
    // Adding a group sends the pending edits along with it, but not before a name has been
    // accepted: a dismissed dialog sends nothing.
    void newGroupFollowsThePendingEdits()
    {
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select("Часовые") && mine.set("Задержка, секунды", "7"));
        QVERIFY(mine.trigger("addGroupAct")); // dismissed
        QCOMPARE(mine.writes(), QStringList());

        // The answers are used up in this order: a name that cannot be stored, OK for the message
        // about it, and a good name when the dialog asks again.
        mine.modals().enter("Größe");
        mine.modals().answer(QMessageBox::Ok);
        mine.modals().enter("Ночные");
        QVERIFY(mine.trigger("addGroupAct"));
        QCOMPARE(mine.modals().takeMessages(), QStringList(unstorableTextMessage()));
        // One request carries both the delay of 7 and the new group.
        QCOMPARE(mine.writes(), QStringList("SqlUpdate CalcGroup"));
        // The condition on the delay leaves out "Суточные". The new group starts unused, with a
        // cycle of 3600, server group 1 and no delay.
        QCOMPARE(server.query("SELECT nameLoc, work_, cycleSec, srvGroup, delay FROM CalcGroup WHERE delay IN (0, 7)"),
                 "Ежеминутные|1|60|1|0; Часовые|1|3600|0|7; Ночные|0|3600|1|0");
        QVERIFY(treeText(mine.tree).contains("],Ночные,Суточные,"));
        QVERIFY(!mine.isEdited());
    }

    // With a link selected, the new one goes into that link's group. The selection must then land
    // on the link added here, although the same calculation is added to another group at the same
    // moment.
    void addedLinkIsSelectedInItsOwnGroup()
    {
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select("Потери в линиях(losses)"));
        mine.clickUseFlag();
        // The other link is inserted after the picker has been accepted but before the window
        // carries on, so its notification is there when the window looks for its own new row.
        mine.modals().handle([&](QDialog* picker) {
            pickCalculation("selfcheck")(picker);
            server.insert("CalcNum", "theirs", {{"CalcCycleKey", "cycle-day"}, {"CalculationsKey", "calc-check"}});
        });
        QVERIFY(mine.trigger("addCalcAct"));
        QCOMPARE(currentPath(mine.tree), "Часовые/selfcheck");
        // The cleared flag of losses was still pending and is stored by the same press; the new
        // link starts unused.
        QCOMPARE(server.query("SELECT CalculationsKey, work_ FROM CalcNum WHERE CalcCycleKey = 'cycle-hour'"),
                 "calc-balance|1; calc-losses|0; calc-check|0");
        QVERIFY(!mine.isEdited());
    }

    // OK must follow the highlight and not the current row, as the two can differ.
    void pickerOffersOnlyAHighlightedRow()
    {
        TestServer server;
        CalcStation mine(server);
        QString highlighted;
        bool okAtOpen = false, okWithoutRow = true;
        mine.modals().handle([&](QDialog* picker) {
            auto* table = picker->findChild<QTableView*>();
            const QPushButton* ok = picker->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            const QModelIndex row = table->selectionModel()->selectedRows().value(0);
            highlighted = row.data().toString();
            okAtOpen = ok->isEnabled();
            // A click with Ctrl on the highlighted row takes its highlight away but leaves it
            // current, so OK has to be disabled.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, table->visualRect(row).center());
            okWithoutRow = ok->isEnabled();
            picker->reject();
        });
        QVERIFY(mine.select("Суточные") && mine.trigger("addCalcAct"));
        QVERIFY(okAtOpen && !okWithoutRow);
        QCOMPARE(highlighted, "balance");
        QCOMPARE(mine.writes(), QStringList());

        // The next use highlights the row left current, and OK takes it.
        mine.modals().handle([](QDialog* picker) {
            QTest::mouseClick(picker->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QVERIFY(mine.trigger("addCalcAct"));
        QVERIFY(treeText(mine.tree).contains(",Суточные[Баланс мощности(balance)],"));
    }

    // Without a group to hold it, no link may be sent, whether the group goes while the picker is
    // open or no row was selected at all.
    void linkNeedsAGroupAndACalculation()
    {
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select("Суточные"));
        mine.modals().handle([&](QDialog* picker) {
            // The deletion is taken in before the calculation is picked, so the group that was
            // selected at the press no longer exists when the picker returns.
            server.remove("CalcGroup", "cycle-day");
            mine.settle();
            pickCalculation("load")(picker);
        });
        QVERIFY(mine.trigger("addCalcAct"));
        QCOMPARE(mine.writes(), QStringList());

        CalcStation withoutRow(server);
        withoutRow.modals().handle(pickCalculation("load"));
        QVERIFY(withoutRow.trigger("addCalcAct"));
        QCOMPARE(withoutRow.writes(), QStringList());
    }

    // The links that the group holds are those of the server, with the waiting notifications taken in.
    void calculationIsLinkedOnce_data()
    {
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("added here") << false;
        QTest::newRow("added elsewhere") << true;
    }

    // A second link to the same calculation must be refused even if the window has not yet heard
    // of the first one, so what the tree shows is not enough to decide it.
    void calculationIsLinkedOnce()
    {
        QFETCH(bool, elsewhere);
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select("Суточные"));
        if (elsewhere) {
            QVERIFY(
                server.insert("CalcNum", "theirs", {{"CalcCycleKey", "cycle-day"}, {"CalculationsKey", "calc-load"}}));
        } else {
            mine.modals().handle(pickCalculation("load"));
            // Triggered directly, so the notification of the link just added is still waiting at
            // the second press.
            mine.action("addCalcAct")->trigger();
        }
        // Holds one request if the link was added here and none if elsewhere. The refused press
        // must not add to it.
        const QStringList writes = mine.writes();
        mine.modals().handle(pickCalculation("load"));
        mine.action("addCalcAct")->trigger(); // with no notification taken in before
        mine.settle();
        QCOMPARE(mine.modals().takeMessages(),
                 QStringList("Группа Суточные уже содержит расчет Загрузка трансформаторов(load). Он не добавлен."));
        QCOMPARE(mine.writes(), writes);
        QCOMPARE(server.query("SELECT CalculationsKey FROM CalcNum WHERE CalcCycleKey = 'cycle-day'"), "calc-load");
        QVERIFY(treeText(mine.tree).contains(",Суточные[Загрузка трансформаторов(load)],"));

        mine.modals().handle(pickCalculation("selfcheck")); // another calculation goes in
        QVERIFY(mine.trigger("addCalcAct"));
        QCOMPARE(server.query("SELECT CalculationsKey FROM CalcNum WHERE CalcCycleKey = 'cycle-day' ORDER BY 1"),
                 "calc-check; calc-load");
    }

    // A click on a header sorts upwards, and another click on it does not turn the order round. A
    // double click takes the row without OK.
    void pickerSortsUpwardsAndTakesADoubleClick()
    {
        // Keys, functions and names are each in a different order, so the result shows which
        // column was sorted by. The names sort by character code: "B" comes before "a", and "Я"
        // after both.
        TestServer server("INSERT INTO CalcGroup (KeyLink, nameLoc) VALUES ('g', 'Группа');\n"
                          "INSERT INTO Calculations (KeyLink, fname, nameLoc) VALUES "
                          "('1', 'f3', 'a'), ('2', 'f1', 'Я'), ('3', 'f2', 'B');");
        CalcStation mine(server);
        QStringList orders;
        mine.modals().handle([&](QDialog* picker) {
            auto* table = picker->findChild<QTableView*>();
            const QAbstractItemModelTester tester(table->model());
            // The order is noted before each click, so the three entries stand for no click, one
            // click and two clicks.
            for (int click = 0; click < 3; ++click) {
                orders.append(treeText(table->model()));
                clickHeader(table, 1);
            }
            // After the sort by name the first row is f2 with the name "B", which is the link
            // expected in the tree.
            const QPoint cell = table->visualRect(table->model()->index(0, 1)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
        });
        QVERIFY(mine.select("Группа") && mine.trigger("addCalcAct"));
        QCOMPARE(orders, QStringList({"f1,f2,f3", "f2,f3,f1", "f2,f3,f1"}));
        QCOMPARE(treeText(mine.tree), "Группа[B(f2)]");
    }

    // The edits are sent before the question, so they are stored even if the answer is Cancel, and
    // the question can name the group as it is now called.
    void deletingSendsTheEditsAndThenAsks()
    {
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select("Часовые") && mine.set("Наименование", "Явные"));
        mine.modals().answer(QMessageBox::Cancel);
        QVERIFY(mine.trigger("deleteAct"));
        QCOMPARE(mine.modals().takeMessages(), QStringList("Удаление группы расчетов Явные и всех вложенных"));
        QVERIFY(!mine.isEdited());

        mine.modals().answer(QMessageBox::Yes);
        QCOMPARE(mine.contextMenu(mine.tree, "Удалить"),
                 "Добавить[Добавить группу расчетов ,Добавить расчет...],Удалить");
        // The second request deletes the links and then their group, in one block.
        QCOMPARE(mine.writes(), QStringList({"SqlUpdate CalcGroup", "SqlUpdate CalcNum CalcGroup"}));

        mine.modals().answer(QMessageBox::Yes);
        QVERIFY(mine.select("selfcheck") && mine.trigger("deleteAct"));
        QCOMPARE(mine.modals().takeMessages().last(), "Удаление расчета selfcheck");
        QCOMPARE(treeText(mine.tree), "Ежеминутные[Загрузка трансформаторов(load)],Суточные");
        QCOMPARE(server.query(linksQuery), "link-1");
    }

    // After the row has gone, its old position belongs to no link or to a neighbour. The answer
    // Yes must apply to the record that was asked about, so link-1 of the same group has to stay.
    void rowThatGoesDuringTheQuestionTakesNoOtherWithIt()
    {
        TestServer server;
        CalcStation mine(server);
        mine.modals().handle([&](QDialog* question) {
            server.remove("CalcNum", "link-2");
            mine.settle();
            static_cast<QMessageBox*>(question)->button(QMessageBox::Yes)->click();
        });
        QVERIFY(mine.select("selfcheck") && mine.trigger("deleteAct"));
        QCOMPARE(server.query(linksQuery), "link-1; link-3; link-4");
    }

    // The record goes elsewhere with its notification still queued as the press comes, or while its dialog is open, or
    // it is taken in while the box of an edit refused as the press comes is open.
    void pressAtWhatHasGone_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("arrival");
        const struct
        {
            const char* name;
            const char* row;
            const char* action;
            const char* table;
            const char* key;
            bool hasSheet; // of a group, with an edit to refuse as the press comes
        } presses[] = {
            {"add to a group", "Суточные", "addCalcAct", "CalcGroup", "cycle-day", true},
            {"add beside a link", "Потери в линиях(losses)", "addCalcAct", "CalcGroup", "cycle-hour", false},
            {"delete a link", "selfcheck", "deleteAct", "CalcNum", "link-2", false},
            {"delete a group", "Ежеминутные", "deleteAct", "CalcGroup", "cycle-minute", false},
        };
        const char* arrivals[] = {"queued", "during its dialog", "taken in behind a refused edit"};
        for (const auto& press : presses) {
            // Gives nine rows: three arrivals for the first press, which has an edit to refuse,
            // and two for each of the other three.
            for (int arrival = Queued; arrival <= (press.hasSheet ? BehindRefusedEdit : DuringDialog); ++arrival)
                QTest::addRow("%s, %s", press.name, arrivals[arrival])
                    << press.row << press.action << press.table << press.key << arrival;
        }
    }

    // Whatever the moment at which the record goes, the press must end with a notice to the user,
    // no request sent and the server left as the deletion left it.
    void pressAtWhatHasGone()
    {
        QFETCH(QString, row);
        QFETCH(QString, action);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(int, arrival);
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select(row));
        // Leaves an open editor with a value that will be refused, so the press opens the refusal
        // box before it gets to its own dialog.
        if (arrival == BehindRefusedEdit)
            QVERIFY(mine.click("treeView_2", "Цикл, секунды", 1) && mine.type("1 час"));
        QString left;
        const auto removeElsewhere = [&] {
            QVERIFY(server.remove(table.toUtf8().constData(), key));
            // Noted right after the deletion, so anything that the press writes later makes the
            // final comparison fail.
            left = server.dump();
        };
        // Has to be queued before the handler of the press's own dialog, because the refusal box
        // comes first. Its settle() takes the deletion in while the press is still under way.
        if (arrival == BehindRefusedEdit) {
            mine.modals().handle([&](QDialog* refusal) {
                mine.settle();
                refusal->close();
            });
        }
        mine.modals().handle([&](QDialog* dialog) {
            if (arrival == DuringDialog)
                removeElsewhere();
            // The same handler serves deleting, which asks in a message box, and adding, which
            // opens the picker.
            if (auto* question = qobject_cast<QMessageBox*>(dialog))
                question->button(QMessageBox::Yes)->click();
            else
                pickCalculation("rounding")(dialog);
        });
        if (arrival != DuringDialog)
            removeElsewhere();
        mine.action(action)->trigger(); // not Workstation::trigger, which would take the notification in first
        mine.settle();
        // If the window sees the deletion before it opens its dialog, the handler is left over and
        // has to be cleared.
        mine.modals().forgetAnswers();
        QCOMPARE(server.dump(), left);
        QVERIFY(mine.popUpText().contains("удален на другом рабочем месте"));
        QCOMPARE(mine.writes(), QStringList());
    }

    // A link added elsewhere while the question is open goes with its group, its notification still waiting.
    void deletedGroupTakesTheLinksThatTheServerHolds()
    {
        TestServer server;
        CalcStation mine(server);
        // The window has not heard of link-new when Yes is pressed, so deleting just the links in
        // its tree would leave this one behind without a group.
        mine.modals().handle([&](QDialog* question) {
            server.insert("CalcNum", "link-new",
                          {{"CalcCycleKey", "cycle-minute"}, {"CalculationsKey", "calc-balance"}});
            static_cast<QMessageBox*>(question)->button(QMessageBox::Yes)->click();
        });
        QVERIFY(mine.select("Ежеминутные") && mine.trigger("deleteAct"));
        QCOMPARE(server.query(linksQuery), "link-3; link-4");
        QCOMPARE(server.query("SELECT KeyLink FROM CalcGroup ORDER BY 1"), "cycle-day; cycle-hour");
    }

    // The table is the first one named in the request that has to fail. "Суточные" has no links,
    // so its deletion names CalcGroup; the deletion of "Часовые" begins with CalcNum.
    void failedSendLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("table");
        QTest::newRow("add group") << "Часовые"
                                   << "addGroupAct"
                                   << "CalcGroup";
        QTest::newRow("add link") << "Часовые"
                                  << "addCalcAct"
                                  << "CalcNum";
        QTest::newRow("delete link") << "selfcheck"
                                     << "deleteAct"
                                     << "CalcNum";
        QTest::newRow("delete group") << "Суточные"
                                      << "deleteAct"
                                      << "CalcGroup";
        QTest::newRow("delete a group's links") << "Часовые"
                                                << "deleteAct"
                                                << "CalcNum";
    }

    // An addition or deletion that fails is given up. It does not stay pending as a changed value
    // does, so afterwards the window is not edited and the server is unchanged.
    void failedSendLeavesNothingBehind()
    {
        QFETCH(QString, row);
        QFETCH(QString, action);
        QFETCH(QString, table);
        TestServer server;
        const QString stored = server.dump();
        CalcStation mine(server);
        // Set after the start of the window and limited to changes of this table, so reading is
        // not disturbed.
        mine.line.failRequests("SqlUpdate " + table);
        if (action == "deleteAct")
            mine.modals().answer(QMessageBox::Yes);
        else
            mine.modals().handle(pickCalculation("load")); // the picker, or the new group's name
        QString title;
        mine.modals().handle([&](QDialog* box) {
            title = box->windowTitle();
            box->close();
        });
        QVERIFY(mine.select(row) && mine.trigger(action));
        // A deletion also asks its question first, so the failure is the last message and not
        // always the first.
        QCOMPARE(mine.modals().takeMessages().last(), mine.line.failureText());
        QCOMPARE(title, "Ошибка изменения данных");
        QVERIFY(!mine.isEdited());
        QCOMPARE(server.dump(), stored);
    }

    // Changes made elsewhere have to be worked in row by row. A reset of the model would lose the
    // current row and the open groups, so none is allowed.
    void rowsKeepTheirStateThroughChangesElsewhere()
    {
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select("Баланс мощности(balance)"));
        QSignalSpy resets(mine.tree->model(), &QAbstractItemModel::modelReset);
        // Each change is a case of its own: a link that arrives before its group and has an
        // unknown calculation, a new group and a renamed one that share a name with a third, a
        // link moved to another group, and a link moved to a group that does not exist. The last
        // one has no row until that group appears.
        QVERIFY(server.insert("CalcNum", "early", {{"CalcCycleKey", "late"}, {"CalculationsKey", "unknown"}}) &&
                server.insert("CalcGroup", "late", {{"nameLoc", "Суточные"}}) &&
                server.update("CalcGroup", "cycle-hour", {{"nameLoc", "Суточные"}}) &&
                server.update("CalcNum", "link-1", {{"CalcCycleKey", "cycle-hour"}}) &&
                server.update("CalcNum", "link-2", {{"CalcCycleKey", "nowhere"}}));
        mine.settle();
        QCOMPARE(treeText(mine.tree), "Ежеминутные,Суточные[Загрузка трансформаторов(load),Баланс мощности(balance),"
                                      "Потери в линиях(losses)],Суточные,Суточные[unknown]");
        QCOMPARE(currentPath(mine.tree), "Суточные/Баланс мощности(balance)");
        QVERIFY(mine.tree->isExpanded(mine.tree->currentIndex().parent()) && resets.isEmpty());

        // The deletion of a link without a row must hold when its group turns up.
        QVERIFY(server.remove("CalcNum", "link-2") && server.insert("CalcGroup", "nowhere", {{"nameLoc", "Я"}}));
        mine.settle();
        QVERIFY(treeText(mine.tree).endsWith(",Я"));
    }

    // The server loses just the group, and its links stay stored. The edit of link-3 must go,
    // since its row has gone, while the edit of link-2 in another group stays and can be saved.
    void groupDeletedAloneTakesTheEditsOfItsLinks()
    {
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select("selfcheck"));
        mine.clickUseFlag();
        QVERIFY(mine.select("Баланс мощности(balance)"));
        mine.clickUseFlag();
        QVERIFY(server.remove("CalcGroup", "cycle-hour"));
        mine.settle();
        QVERIFY(mine.popUpText().contains("удален на другом"));
        QVERIFY(mine.isEdited() && mine.trigger("saveAct") && !mine.isEdited());
        // link-2 has changed from 0 to 1 by the save. link-3 still has its 1, so the dropped edit
        // was not sent.
        QCOMPARE(server.query("SELECT KeyLink, work_ FROM CalcNum ORDER BY 1"),
                 "link-1|1; link-2|1; link-3|1; link-4|1");
    }

    // The row is deleted by plain SQL and then inserted again under the same key. A window that
    // still has the key must update its row, so there are three groups and not four.
    void insertionOfAKnownKeyUpdatesIt()
    {
        TestServer server;
        CalcStation mine(server);
        server.run("DELETE FROM CalcGroup WHERE KeyLink = 'cycle-day';");
        QVERIFY(server.insert("CalcGroup", "cycle-day", {{"nameLoc", "Дневные"}}));
        mine.settle();
        QVERIFY(treeText(mine.tree).startsWith("Дневные,Ежеминутные["));
        QCOMPARE(mine.tree->model()->rowCount(), 3);
    }

    // When a group goes, the pending edits of the group and of its link go with it, the page is
    // emptied, and the controls on it have no record left to change.
    void deletedRecordLeavesThePage()
    {
        TestServer server("INSERT INTO Calculations (KeyLink, fname, body) VALUES ('c', 'f', 'text');\n"
                          "INSERT INTO CalcGroup (KeyLink, nameLoc) VALUES ('g', 'Группа');\n"
                          "INSERT INTO CalcNum VALUES ('l', 'g', 'c', 0);");
        CalcStation mine(server);
        QVERIFY(mine.select("Группа") && mine.set("Цикл, секунды", "5") && mine.select("f"));
        mine.clickUseFlag();
        QVERIFY(server.remove("CalcGroup", "g"));
        mine.settle();
        QCOMPARE(mine.child<QTextEdit>("textEdit")->toPlainText(), "");
        QVERIFY(server.remove("CalcNum", "l"));
        mine.settle();
        // The link has gone, so this click must not record an edit.
        mine.clickUseFlag();
        QVERIFY(!mine.isEdited());
        // Answering the notice closes it, so the one checked further down belongs to the second
        // deletion.
        QVERIFY(mine.popUpText().contains("удален на другом") && mine.answerPopUp(QDialogButtonBox::Ok));

        QVERIFY(server.insert("CalcGroup", "h", {{"nameLoc", "Другая"}}));
        QVERIFY(mine.select("Другая") && mine.click("treeView_2", "Цикл, секунды", 1) && mine.type("много"));
        // Clears the list, so the last check sees just the messages that follow from the deletion.
        mine.modals().takeMessages();
        QVERIFY(server.remove("CalcGroup", "h"));
        mine.settle();
        QCOMPARE(tableText(mine.sheet), "");
        QVERIFY(!mine.isEdited() && mine.popUpText().contains("удален на другом"));
        // The notice of the deletion is the only message. The text "много" in the open editor is
        // no number, but with its record gone it must be dropped without a refusal.
        QCOMPARE(mine.modals().takeMessages(), QStringList(mine.popUpText()));
    }
};

QTEST_MAIN(CalcStructureTest)
#include "CalcStructureTest.moc"
