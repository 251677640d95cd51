/*
 * Drives the calculations window with simulated clicks and keys against a test server, and
 * compares what the window shows with the requests it sends and the rows the server ends up
 * holding. A test builds a TestServer and then a station on it, makes edits in the sheet or with
 * the check box, and saves, cancels or closes. Until then the edits are pending: the window shows
 * them, and the server does not have them. Server and station are local to each test, so no rows
 * carry over from one to the next, but the clipboard is common to all.
 */
#include "CalcStation.h"

#include "OpenEditor.h"
#include "ServerText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// The column order fixes how the expected texts read: "Часовые|1|3600|0|30" is the name, the use
// flag, the cycle in seconds, the server group and the delay.
constexpr char hourlyQuery[] = "SELECT nameLoc, work_, cycleSec, srvGroup, delay FROM CalcGroup WHERE KeyLink = "
                               "'cycle-hour'";
// Answers "1" for the starting data and "0" once the cleared flag of this link has been stored.
constexpr char balanceQuery[] = "SELECT work_ FROM CalcNum WHERE KeyLink = 'link-3'";
constexpr char balance[] = "Баланс мощности(balance)";

// Joins the tab titles with commas, so an untitled page shows up as an empty piece: the three
// pages at the start give "Свойства,Расчет," with a comma at the end.
QString pages(const CalcStation& station)
{
    const auto* tabs = station.child<QTabWidget>("tabWidget");
    QStringList titles;
    for (int page = 0; page < tabs->count(); ++page)
        titles.append(tabs->tabText(page));
    return titles.join(',');
}

// Leaves two pending edits in two tables: the cycle of cycle-hour goes from 3600 to 10 in
// CalcGroup, and the flag of link-3 from 1 to 0 in CalcNum. Tests use the pair to see whether both
// are stored, kept or dropped together.
void editGroupAndLink(CalcStation& station)
{
    // The link has to be selected last, because the check box acts on the record whose page is
    // shown.
    QVERIFY(station.select("Часовые") && station.set("Цикл, секунды", "10") && station.select(balance));
    station.clickUseFlag();
}

} // namespace

/// The two pages, and what becomes of the edits made in them.
class CalcEditingTest : public QObject
{
    Q_OBJECT

private slots:
    // With no row selected all pages are there, a link leaves only the calculation page, and a
    // group only the properties page.
    void eachRowShowsItsPage()
    {
        TestServer server;
        CalcStation mine(server);
        QCOMPARE(mine.window()->modTitle(), "Настройка циклических записей");
        QCOMPARE(treeText(mine.tree), "Ежеминутные[Загрузка трансформаторов(load),selfcheck],Суточные,"
                                      "Часовые[Баланс мощности(balance),Потери в линиях(losses)]");
        QCOMPARE(currentPath(mine.tree), "");
        QCOMPARE(pages(mine), "Свойства,Расчет,");

        QVERIFY(mine.select(balance));
        QCOMPARE(pages(mine), "Расчет");
        QVERIFY(mine.useFlag->isChecked());
        QCOMPARE(mine.child<QTextEdit>("textEdit")->toPlainText(), "result = incoming - outgoing - losses");

        QVERIFY(mine.select("selfcheck"));
        QVERIFY(!mine.useFlag->isChecked());
        // The current row is selfcheck, which belongs to another group, and still the collapsed
        // group has to become current and bring its own page.
        mine.tree->collapse(findRow(mine.tree->model(), "Часовые"));
        QCOMPARE(currentPath(mine.tree), "Часовые");
        QCOMPARE(pages(mine), "Свойства");
        // The sheet shows a server group by name: the stored 0 of this group reads "Текущая группа
        // сервера".
        QCOMPARE(tableText(mine.sheet),
                 "Идентификатор|cycle-hour,Наименование|Часовые,Использование|true,Цикл, секунды|3600,"
                 "Группа серверов|Текущая группа сервера,Задержка, секунды|30");
        // The identifier is the record's key, so its cell must not take an edit.
        QVERIFY(!mine.set("Идентификатор", "x"));
        QVERIFY(!mine.isEdited());
    }

    void failedStartDisablesTheWindow()
    {
        // Each entry spoils the start in another way: a failed first request, a field missing
        // under its expected name, two groups with one key, and a reply that is a table short. The
        // window must treat them all as a failed start.
        const std::function<void(Line&)> faults[] = {[](Line& line) { line.failRequest(1); },
                                                     [](Line& line) {
                                                         line.tamperWithReply = [](auto, Reply& reply) {
                                                             // The replacement is as long as the original, so the
                                                             // size of the payload does not change and just the
                                                             // name is wrong.
                                                             reply.payload.replace("CalcCycleKey", "CalcCycleKex");
                                                         };
                                                     },
                                                     [](Line& line) {
                                                         line.tamperWithReply = [](auto, Reply& reply) {
                                                             // Turns the second group of the server below into a
                                                             // duplicate of the first, which is why that server
                                                             // is filled with exactly these two keys.
                                                             reply.payload.replace("cycle-b", "cycle-a");
                                                         };
                                                     },
                                                     [](Line& line) {
                                                         line.tamperWithReply = [](auto, Reply& reply) {
                                                             auto tables = unpackTables(reply.payload);
                                                             // Replies with a single table, or that cannot be
                                                             // unpacked, pass unchanged, so the fault hits
                                                             // replies that carry several tables at once.
                                                             if (tables && tables->size() > 1) {
                                                                 tables->removeLast();
                                                                 reply.payload = packTables(*tables);
                                                             }
                                                         };
                                                     }};
        for (const auto& fault : faults) {
            TestServer server("INSERT INTO CalcGroup (KeyLink) VALUES ('cycle-a'), ('cycle-b');");
            // A plain Workstation is used because the constructor of CalcStation has no way to ask
            // for a later start, and the fault must be on the line before the first request goes
            // out.
            Workstation mine(server, "PeriodicCalc", Workstation::StartLater);
            fault(mine.line);
            mine.start();
            const auto* banner = mine.child<QLabel>("failedStart");
            QVERIFY(banner->isVisible());
            // The user is told in words of the window, not in the names of its tables and fields.
            QVERIFY2(!banner->text().contains(QRegularExpression("[A-Za-z]")), qPrintable(banner->text()));
            QVERIFY(!mine.trigger("addGroupAct") && !mine.view("treeView")->isEnabled());
            // A change made elsewhere still arrives after the failed start. Nothing is compared
            // afterwards: the window just has to live through taking it in.
            QVERIFY(server.insert("CalcGroup", "new", {}));
            mine.settle();
        }
    }

    // The row holds values that an editor cannot show faithfully: no use flag, no cycle, and
    // server group 77, which is not in the list. Opening and leaving an editor must not turn them
    // into false, 0 or the first group.
    void passingThroughCellsRecordsNothing()
    {
        TestServer server("INSERT INTO CalcGroup VALUES ('g', 'Группа', NULL, NULL, 77, 5);");
        CalcStation mine(server);
        QVERIFY(mine.select("Группа") && mine.click("treeView_2", "Наименование", 1));
        // Row 0 is the identifier, which has no editor, so the walk starts at 1.
        for (int row = 1; row < mine.sheet->model()->rowCount(); ++row) {
            mine.sheet->setCurrentIndex(mine.sheet->model()->index(row, 1));
            QVERIFY(openEditor(mine.sheet));
            mine.press(Qt::Key_Return);
        }
        // From the last row, 5, the keys lead to 4, 3, 4 and back to 5, so the server group's cell
        // in row 4 is crossed twice without its value changing.
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down})
            mine.press(key);
        QCOMPARE(currentPath(mine.sheet), "Задержка, секунды");
        QCOMPARE(mine.value("Группа серверов"), "");
        QVERIFY(!mine.isEdited());
        QCOMPARE(mine.modals().takeMessages(), QStringList());
    }

    // Takes text, number, check and list cells and the link's check box through one save. No
    // request may go out before Save, and one save must bring every value to the server.
    void everyEditorReachesTheDatabase()
    {
        TestServer server;
        CalcStation mine(server);
        editGroupAndLink(mine);
        QVERIFY(mine.select("Часовые") && mine.set("Наименование", "Вечерние"));
        QVERIFY(mine.set("Задержка, секунды", "0")); // no delay
        // The tree shows the new name while it is still pending.
        QCOMPARE(currentPath(mine.tree), "Вечерние");
        QVERIFY(mine.click("treeView_2", "Использование", 1));
        QCOMPARE(mine.value("Использование"), "false");
        // The click lands 5 pixels inside the right edge of the value cell, and this one click has
        // to open the list of server groups.
        const QRect cell = mine.sheet->visualRect(findRow(mine.sheet->model(), "Группа серверов", 1));
        QTest::mouseClick(mine.sheet->viewport(), Qt::LeftButton, {}, {cell.right() - 5, cell.center().y()});
        QVERIFY(QApplication::activePopupWidget());
        // End goes to the last entry of the list. What gets stored for it is the group's number,
        // 12 in the query below, and not its position in the list.
        mine.press(Qt::Key_End);
        mine.press(Qt::Key_Return);
        QCOMPARE(mine.value("Группа серверов"), "Серверы отчетов");
        QCOMPARE(mine.writes(), QStringList());

        QVERIFY(mine.trigger("saveAct"));
        QVERIFY(!mine.isEdited());
        // After the save the group stands where its new name sorts: "Вечерние" comes before
        // "Ежеминутные", while "Часовые" was last.
        QVERIFY(treeText(mine.tree).startsWith("Вечерние[Баланс"));
        QVERIFY(mine.select(balance) && !mine.useFlag->isChecked());
        // The restart comes before the queries, so they show what outlasts the running server.
        server.restart();
        QCOMPARE(server.query(hourlyQuery), "Вечерние|0|10|12|0");
        QCOMPARE(server.query(balanceQuery), "0");
    }

    // Text typed into a cell counts as an edit while the editor is still open. Escape takes it
    // back, Cancel drops it with the editor, and Save has to collect it first.
    void saveAndCancelFollowAnOpenEditor()
    {
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select("Часовые") && mine.click("treeView_2", "Задержка, секунды", 1) && mine.type("1"));
        QVERIFY(mine.isEdited());
        mine.press(Qt::Key_Escape);
        QVERIFY(!mine.isEdited());

        mine.press(Qt::Key_F2);
        QVERIFY(mine.type("2") && mine.trigger("cancelAct"));
        QCOMPARE(mine.value("Задержка, секунды"), "30");

        mine.press(Qt::Key_F2);
        // The other workstation changes the delay to 9 and the cycle to 5 while "3" stands in the
        // open delay editor. Saving sends the typed delay and leaves the cycle alone, hence cycle
        // 5 and delay 3 in the row.
        QVERIFY(mine.type("3") && server.update("CalcGroup", "cycle-hour", {{"delay", 9}, {"cycleSec", 5}}));
        mine.settle();
        QVERIFY(mine.trigger("saveAct"));
        QCOMPARE(server.query(hourlyQuery), "Часовые|1|5|0|3");
        QVERIFY(!mine.isEdited());
    }

    // The message column is a fragment that the refusal must contain. The setUp column is SQL that
    // is run before the window starts, and is empty where the starting data will do.
    void badValueIsRefused_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("setUp");
        // Changes the description of the delay field to text while the column of the table stays a
        // number, so that description and table disagree.
        const QString asText = "UPDATE Fields SET FieldsTypeKey = '$FieldsTypeCHAR' "
                               "WHERE TablesKey = '$Tbl_CalcGroup' AND nameLat = 'delay';";
        // Starts with a digit on purpose: reading just the leading 1 would be wrong.
        QTest::newRow("no number") << "Цикл, секунды"
                                   << "1 час"
                                   << "целым числом" << QString();
        // This is 2 to the power of 32, one more than 32 bits can hold. Cut to 32 bits it would
        // become 0, which is a valid cycle.
        QTest::newRow("too large") << "Цикл, секунды"
                                   << "4294967296"
                                   << "целым числом" << QString();
        QTest::newRow("no server group") << "Группа серверов"
                                         << "Чужие"
                                         << "нет в списке" << QString();
        QTest::newRow("negative cycle") << "Цикл, секунды"
                                        << "-5"
                                        << "не может быть отрицательным" << QString();
        QTest::newRow("negative delay") << "Задержка, секунды"
                                        << "-100"
                                        << "не может быть отрицательным" << QString();
        // The sign must be checked by what the field holds, even when the description calls it
        // text.
        QTest::newRow("negative text for a number field") << "Задержка, секунды"
                                                          << "-100"
                                                          << "не может быть отрицательным" << asText;
        QTest::newRow("foreign letters") << "Наименование"
                                         << "Größe" << unstorableTextMessage() << QString();
        // The description says text, and the field holds a number.
        QTest::newRow("text for a number field") << "Задержка, секунды"
                                                 << "abc"
                                                 << "целым числом" << asText;
        // A description that names no field of the table.
        const QString describe = "INSERT INTO Fields (KeyLink, TablesKey, nameLat, nameLoc, FieldsTypeKey) VALUES "
                                 "('$Fld_CalcGroup_%1', '$Tbl_CalcGroup', '%1', '%2', '$FieldsType%3');";
        // The added description gives the sheet a row with this caption, but CalcGroup has no such
        // column, so the value has nowhere to go and the message names the field.
        QTest::newRow("number for a missing field")
            << "Приоритет"
            << "5"
            << "нет поля \"priority\"" << describe.arg("priority", "Приоритет", "INTEGER");
        QTest::newRow("text for a missing field") << "Примечание"
                                                  << "текст"
                                                  << "нет поля \"note\"" << describe.arg("note", "Примечание", "CHAR");
    }

    // Offers the same value in three ways: entered in the cell, pasted from the menu, and typed
    // and left open when the window closes. Each must bring one refusal and leave the sheet as it
    // was.
    void badValueIsRefused()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, setUp);
        TestServer server;
        if (!setUp.isEmpty())
            server.run(setUp);
        CalcStation mine(server);
        QVERIFY(mine.select("Ежеминутные"));
        const QString before = tableText(mine.sheet);

        QVERIFY(mine.set(caption, text));
        QApplication::clipboard()->setText(text);
        mine.contextMenu(mine.sheet, "Вставить");
        // The click on the caption leaves the value cell, so that the next click enters it anew.
        // The text then stays in the open editor for the close to deal with.
        QVERIFY(mine.click("treeView_2", caption) && mine.click("treeView_2", caption, 1) && mine.type(text));
        // Closing has to take in the open editor first. As its value is refused, the window stays
        // open.
        QVERIFY(!mine.window()->close());

        // One box for each of the three ways; a count of 3 also shows that no refusal was reported
        // twice.
        QCOMPARE(mine.modals().takeMessages().filter(message).size(), 3);
        QCOMPARE(tableText(mine.sheet), before);
        mine.settle();
        QVERIFY(!mine.isEdited());
    }

    // Cutting stores an empty name, a cleared flag and zeros, and leaves the cell's text on the
    // clipboard for the paste.
    void cutClearsAndPasteFills()
    {
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select("Суточные") && mine.click("treeView_2", "Наименование"));
        // The caption column offers no menu.
        QCOMPARE(mine.contextMenu(mine.sheet), "");
        // The delay is in row 5 and is cut last, so its 300 is what the clipboard holds
        // afterwards. Pasted into the cycle, it gives the stored row a cycle of 300 and a delay of
        // 0.
        for (int row = 1; row <= 5; ++row) {
            mine.sheet->setCurrentIndex(mine.sheet->model()->index(row, 1));
            mine.contextMenu(mine.sheet, "Вырезать");
        }
        QVERIFY(mine.click("treeView_2", "Цикл, секунды", 1));
        QCOMPARE(mine.contextMenu(mine.sheet, "Вставить"), "Вырезать,Вставить,Копировать");
        QVERIFY(mine.trigger("saveAct"));
        QCOMPARE(server.query("SELECT * FROM CalcGroup WHERE KeyLink = 'cycle-day'"), "cycle-day||0|300|0|0");
    }

    // Cancel is pressed on the link's page, yet it must also drop the edit of the group, which is
    // not shown at that moment, and do so without a request.
    void cancelShowsTheStoredValues()
    {
        TestServer server;
        CalcStation mine(server);
        editGroupAndLink(mine);
        QVERIFY(mine.trigger("cancelAct"));
        QVERIFY(mine.useFlag->isChecked() && !mine.isEdited());
        QVERIFY(mine.select("Часовые"));
        QCOMPARE(mine.value("Цикл, секунды"), "3600");
        QCOMPARE(mine.writes(), QStringList());
    }

    void failedSaveKeepsTheEdits()
    {
        TestServer server;
        CalcStation mine(server);
        editGroupAndLink(mine);
        // This failure lasts until heal() is called, unlike failRequest(1), which hits a single
        // request.
        mine.line.failRequests("SqlUpdate");
        QVERIFY(mine.trigger("saveAct"));
        QCOMPARE(mine.modals().takeMessages(), QStringList(mine.line.failureText()));
        QVERIFY(mine.isEdited() && !mine.useFlag->isChecked());

        mine.line.heal();
        QVERIFY(mine.trigger("saveAct"));
        QCOMPARE(server.query(hourlyQuery), "Часовые|1|10|0|30");
        QCOMPARE(server.query(balanceQuery), "0");
    }

    // The group's edit and the link's go together, or neither does.
    void saveIsOneBlock()
    {
        // However the request fails, the server must still hold 3600 and 1, so neither table may
        // have been changed alone.
        for (const Line::Failure failure : {Line::Lost, Line::Refused, Line::RefusedMidway}) {
            TestServer server;
            CalcStation mine(server);
            editGroupAndLink(mine);
            mine.line.failRequest(1, failure);
            QVERIFY(mine.trigger("saveAct"));
            QCOMPARE(mine.modals().takeMessages(), QStringList(mine.line.failureText()));
            QCOMPARE(server.query(hourlyQuery), "Часовые|1|3600|0|30");
            QCOMPARE(server.query(balanceQuery), "1");
            QVERIFY(mine.isEdited());
            // Just the first request was set to fail, so the second save goes through with the
            // edits that were kept.
            QVERIFY(mine.trigger("saveAct"));
            QCOMPARE(server.query(hourlyQuery), "Часовые|1|10|0|30");
            QCOMPARE(server.query(balanceQuery), "0");
            // Each attempt is a single request that names both tables. Two requests, one for each
            // table, could not be refused as a whole.
            QCOMPARE(mine.writes(), QStringList({"SqlUpdate CalcGroup CalcNum", "SqlUpdate CalcGroup CalcNum"}));
        }
    }

    // Another workstation's change, whose notification has not been taken in, is not sent back by a pending copy.
    void saveWritesOnlyWhatWasEdited()
    {
        TestServer server;
        CalcStation mine(server);
        editGroupAndLink(mine);
        // Touches the same record as the pending edit, but other fields. The stored row must mix
        // both: name and delay from there, the cycle of 10 from here.
        QVERIFY(server.update("CalcGroup", "cycle-hour", {{"nameLoc", "Почасовые"}, {"delay", 45}}));
        QVERIFY(server.update("CalcNum", "link-3", {{"CalcCycleKey", "cycle-day"}}));
        mine.action("saveAct")->trigger(); // with no event taken in before
        mine.settle();
        QCOMPARE(server.query(hourlyQuery), "Почасовые|1|10|0|45");
        QCOMPARE(server.query("SELECT CalcCycleKey, work_ FROM CalcNum WHERE KeyLink = 'link-3'"), "cycle-day|0");
        QVERIFY(!mine.isEdited());
    }

    // Where the window stays open, the edit must stay too: on Cancel, and on Yes when the save
    // fails.
    void closeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("sendFails");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("stored");
        QTest::newRow("yes") << int(QMessageBox::Yes) << false << true << "Часовые|1|10|0|30";
        QTest::newRow("yes, not stored") << int(QMessageBox::Yes) << true << false << "Часовые|1|3600|0|30";
        QTest::newRow("no") << int(QMessageBox::No) << false << true << "Часовые|1|3600|0|30";
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false << "Часовые|1|3600|0|30";
    }

    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, sendFails);
        QFETCH(bool, closes);
        TestServer server;
        CalcStation mine(server);
        // The value is typed but not confirmed, so the close also has to count an open editor as
        // unsaved.
        QVERIFY(mine.select("Часовые") && mine.click("treeView_2", "Цикл, секунды", 1) && mine.type("10"));
        if (sendFails)
            mine.line.failRequests("SqlUpdate");
        mine.modals().answer(static_cast<QMessageBox::StandardButton>(answer));
        QCOMPARE(mine.window()->close(), closes);
        // The question comes first; when the save fails, a further message may follow it.
        QCOMPARE(mine.modals().takeMessages().value(0), "Есть не сохраненные значения");
        QTEST(server.query(hourlyQuery), "stored");
        QVERIFY(closes || mine.isEdited());
    }

    // A page without edits takes over changes made elsewhere at once, and that must not make it
    // look edited.
    void shownPageFollowsAnotherWorkstation()
    {
        TestServer server;
        CalcStation mine(server);
        QVERIFY(mine.select(balance));
        QVERIFY(server.update("CalcNum", "link-3", {{"work_", false}, {"CalculationsKey", "calc-check"}}));
        mine.settle();
        QVERIFY(!mine.useFlag->isChecked() && !mine.isEdited());
        QCOMPARE(mine.child<QTextEdit>("textEdit")->toPlainText(), "result = 1");

        QVERIFY(mine.select("Часовые") && mine.click("treeView_2", "Группа серверов", 1));
        // The list editor is open but nothing was chosen in it, so it has to move on to the new
        // group. Once something is typed, the typed value stays, as
        // saveAndCancelFollowAnOpenEditor shows.
        QVERIFY(server.update("CalcGroup", "cycle-hour", {{"srvGroup", 2}}));
        mine.settle();
        QCOMPARE(static_cast<QComboBox*>(openEditor(mine.sheet))->currentText(), "Резервные серверы");
        QVERIFY(!mine.isEdited());
    }
};

// The class is declared in a source file, so the code that moc generates for it has to be included
// here.
QTEST_MAIN(CalcEditingTest)
#include "CalcEditingTest.moc"
