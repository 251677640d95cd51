/*
 * Drives the archive configurator window from start to close against a test server and checks what
 * the operator sees, what reaches the database and how changes from other workstations are taken
 * in. Tests that need a window build the TestServer first and the ArchiveStation on it second, so
 * the station is destroyed before its server. Dialog answers are queued on modals() before the
 * action that opens the dialog, because a modal dialog holds up the calling test. Failures are
 * switched on through the station's line and lifted with heal(), and results are read back through
 * treeText, told, takeWrites and server queries.
 */
#include "ArchiveStation.h"
#include "ColumnWidths.h"
#include "ServerText.h"

#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Expected text of the main tree on unchanged server data: archives separated by commas, with the
// groups of each in brackets. Comparing with it again after a cancel or a refused deletion shows
// that the tree has returned to its first state.
constexpr char demoTree[] =
    "Оперативный архив[Телеизмерения,Телесигналы],События[Резерв],Суточные ведомости[Электроэнергия]";
constexpr char operativeName[] = "SELECT nameLoc FROM Archives WHERE KeyLink = 'arch-operative'";
// When the other workstation's deletion happens: before the press, or while its dialog is open,
// then either settled at once or left waiting. The values index the arrivals array and bound the
// loop that builds the rows, so their order matters.
enum Arrival { Queued, InDialog, InDialogQueued };

constexpr char spareName[] = "SELECT name_ FROM MeasurementArchGroup WHERE KeyLink = 'grp-spare'";

// Joins the titles in page order, so a comparison checks the order of the tabs as well as their
// presence.
QString tabTitles(const ArchiveStation& mine)
{
    const auto* tabs = mine.child<QTabWidget>("tabWidget");
    QStringList titles;
    for (int page = 0; page < tabs->count(); ++page)
        titles.append(tabs->tabText(page));
    return titles.join(',');
}

void deleteConfirmed(ArchiveStation& mine, const QString& path)
{
    mine.show(path);
    mine.modals().answer(QMessageBox::Ok);
    mine.trigger("deleteAct");
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test has its own server, but myfile.txt in the working directory is
// common to them.
class ArchiveWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void startShowsTheFirstArchive()
    {
        TestServer server;
        ArchiveStation mine(server);
        QCOMPARE(mine.window()->modTitle(), "Конфигуратор архивов");
        QCOMPARE(treeText(mine.tree()), demoTree);
        QCOMPARE(mine.value("Наименование"), "Оперативный архив");
        QCOMPARE(tabTitles(mine), "Свойства");
        mine.show("Резерв");
        QCOMPARE(tabTitles(mine), "Свойства,Флаги,Формат значениий");
        QCOMPARE(mine.contextMenu(mine.tree()), "Добавить[Добавить архив ,Добавить архивную группу измерений],Удалить");
        // The current row is a child of the collapsed one, so the selection has to move up to the
        // parent, and the property sheet with it.
        qobject_cast<QTreeView*>(mine.tree())->collapse(findRow(mine.tree()->model(), "События"));
        QCOMPARE(mine.value("Наименование"), "События");
        QCOMPARE(currentPath(mine.tree()), "События");
    }

    void emptyServerAndFailedStart()
    {
        TestServer server("");
        ArchiveStation mine(server);
        QCOMPARE(tabTitles(mine), "Свойства,Флаги,Формат значений");
        // With no record to act on, these actions must still be accepted and do nothing harmful;
        // the empty takeWrites below covers them too.
        for (const char* action : {"addValueAct", "delValueAct", "deleteAct", "sortPriorityAct", "hideUnusedAct"})
            QVERIFY(mine.trigger(action));
        // A group needs an archive to belong to. With none on the server, the entered name ends in
        // a status bar message and nothing is written.
        mine.modals().enter("Ничья");
        mine.trigger("addGroupAct");
        QCOMPARE(mine.window()->statusBar()->currentMessage(), "Операция недопустима");
        QCOMPARE(mine.takeWrites(), "");

        // The first request of the reopened window fails, so the failure page is shown and adding
        // an archive is no longer possible.
        mine.line.failRequest(1);
        mine.reopen();
        QVERIFY(mine.child<QWidget>("failedStart")->isVisible());
        QVERIFY(!mine.trigger("addArchAct"));
    }

    void debugFileIsNotEmptied()
    {
        TestServer server;
        ArchiveStation mine(server);
        QFile file("myfile.txt");
        // WriteOnly truncates the file, so it holds exactly the 4 bytes of "kept", and flush()
        // puts them on disk before the window opens it again. A size of 4 afterwards means that it
        // was neither emptied nor added to.
        QVERIFY(file.exists() && file.open(QIODevice::WriteOnly) && file.write("kept") && file.flush());
        mine.reopen();
        QCOMPARE(file.size(), 4);
    }

    void debugFileThatCannotBeOpenedIsTold()
    {
        TestServer server;
        ArchiveStation mine(server);
        // A directory of the same name makes opening the file fail.
        QVERIFY(QFile::remove("myfile.txt") && QDir().mkdir("myfile.txt"));
        mine.reopen();
        // Removed before the comparisons, since a failed QCOMPARE leaves the test at once and the
        // directory would stay in the way of later tests.
        QVERIFY(QDir().rmdir("myfile.txt"));
        QCOMPARE(mine.told(), "Не удалось открыть файл myfile.txt");
        QVERIFY(mine.show("Телесигналы"));
    }

    void stateText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("start");
        QTest::newRow("defaults")
            << ""
            << "trMainSize:1,900; trPropSize:2,238,573; trFlagSize:4,125,297,125,394; trFmtSize:3,125,125,125; ";
        QTest::newRow("any name, extra width") << "x:1,650,5;"
                                               << "trMainSize:1,650; trPropSize:2,238,573; ";
        // "z" is read as 0. The second entry announces two widths but gives one, so 70 is taken
        // and the default 573 stays. The third has no closing semicolon, and its first width stays
        // at the default 125.
        QTest::newRow("short list, no number") << "a:1,z; b:2,70; c:4,1"
                                               << "trMainSize:1,0; trPropSize:2,70,573; trFlagSize:4,125,";
        // The view decides how many widths are used: a count of 9 still fills only the one main
        // width, with 1. A count of 1 takes the 3 and ignores the 4, leaving the default 573.
        QTest::newRow("count limits") << "a:9,1,2; b:1,3,4;"
                                      << "trMainSize:1,1; trPropSize:2,3,573; ";
    }
    void stateText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, start);
        ColumnWidths widths;
        widths.ParseStoredStr(stored);
        // Only as much as the row spells out is compared, so a row may stop early, even in the
        // middle of a list.
        QCOMPARE(widths.Str4Save().left(start.size()), start);
    }

    void columnWidthsSurviveRestart()
    {
        TestServer server;
        ArchiveStation mine(server);
        // Looks the view up by name at each call, so no header pointer is carried across reopen().
        const auto header = [&](const char* view) { return mine.child<QTreeView>(view)->header(); };
        const auto views = {"treeView_2", "treeView_F", "treeView_Fmt"};
        mine.show("Телесигналы");
        for (const char* view : views)
            header(view)->resizeSection(0, 177);
        mine.reopen();
        mine.show("Резерв");
        // Showing another group and sorting refill the views, which must not reset the widths.
        mine.trigger("sortPriorityAct");
        for (const char* view : views)
            QCOMPARE(header(view)->sectionSize(0), 177);
        // A column that was not resized keeps its default, the last of 125,297,125,394.
        QCOMPARE(header("treeView_F")->sectionSize(3), 394);

        // In a narrower window the property columns have to shrink to the sheet instead of running
        // past its edge.
        mine.window()->resize(900, 600);
        mine.settle();
        QVERIFY(header("treeView_2")->length() <= mine.sheet()->viewport()->width());
    }

    void editsWaitForSaveOrAChangeOfLevel()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.set("Наименование", "Главный");
        // Moving from one archive to another stays on the same level, so the edit is shown in the
        // tree but not yet sent.
        mine.show("События");
        QVERIFY(mine.pending() && treeText(mine.tree()).startsWith("Главный["));
        QCOMPARE(mine.takeWrites(), "");
        mine.trigger("cancelAct");
        QCOMPARE(treeText(mine.tree()), demoTree);

        mine.set("Наименование", "Журнал");
        // Going from an archive to a group changes the level, and that saves the pending archive
        // edit.
        mine.show("Резерв");
        QCOMPARE(mine.takeWrites(), "Archives");
        QVERIFY(!mine.pending());

        QVERIFY(mine.click("treeView_2", "Наименование", 1) && mine.type("Запас") && mine.pending());
        // Only Ctrl+S saves; with Shift added, nothing may be written.
        mine.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(mine.takeWrites(), "");
        mine.type("Запас");
        mine.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!mine.pending());
        // Restarting the server before reopening makes sure that the names come from what was
        // stored and not from the window's memory.
        server.restart();
        mine.reopen();
        QVERIFY(treeText(mine.tree()).startsWith("Журнал[Запас],"));
    }

    void failedSendIsShownAndKeepsTheEdits()
    {
        TestServer server;
        ArchiveStation mine(server);
        // Only updates that touch Archives fail, so an update of the group alone would have
        // succeeded.
        mine.line.failRequests("SqlUpdate Archives");
        mine.set("Наименование", "Главный");
        mine.show("Резерв");
        QCOMPARE(mine.told(), mine.line.failureText());
        mine.set("Наименование", "Запас");
        // One Save is one block: the group's edit stays behind with the archive's.
        mine.window()->ModDataEditPost();
        QCOMPARE(mine.told(), mine.line.failureText());
        QCOMPARE(server.query(spareName), "Резерв");

        // Cancel keeps the window open because the operator chose to stay, Yes because the save
        // fails again. In both cases the edits must remain pending.
        for (const auto answer : {QMessageBox::Cancel, QMessageBox::Yes}) {
            mine.modals().answer(answer);
            QVERIFY(!mine.window()->close() && mine.pending());
        }
        mine.line.heal();
        mine.modals().answer(QMessageBox::Yes);
        QVERIFY(mine.window()->close());
        QCOMPARE(server.query(operativeName), "Главный");
        QCOMPARE(server.query(spareName), "Запас");
    }

    void addsArchivesAndGroups()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.line.failRequest(1);
        mine.modals().enter("Потерянный");
        mine.trigger("addArchAct");
        QCOMPARE(mine.told(), mine.line.failureText());
        QVERIFY(!mine.pending());

        // The answers are used in this order: a name the database cannot store, Ok on the message
        // about it, then a usable name at the repeated prompt.
        mine.modals().enter("名");
        mine.modals().answer(QMessageBox::Ok);
        mine.modals().enter("Пробный");
        mine.trigger("addArchAct");
        QCOMPARE(mine.told(), unstorableTextMessage());
        QCOMPARE(currentPath(mine.tree()), "Пробный");
        // The pattern would also match "Потерянный", so a single row proves both the defaults of
        // the new archive and that the failed one was never stored.
        QCOMPARE(server.query("SELECT filePath, cycleMin, synRecForward, synRecBack, depthDay, work_, replic, synSign, "
                              "type_, conSql, changeSign FROM Archives WHERE nameLoc LIKE 'П%'"),
                 "C:\\Arch\\|60|3|12|366|1|1|1|2|0|0");

        // The group goes under the archive that was current when the question came up.
        mine.show("Телесигналы");
        // The foreign archive arrives and is settled while the prompt is open, which can move the
        // selection away from the archive the group is meant for.
        mine.modals().handle([&](QDialog* dialog) {
            server.insert("Archives", "arch-new", {{"nameLoc", "Чужой"}});
            mine.settle();
            qobject_cast<QInputDialog*>(dialog)->setTextValue("Телеметрия");
            dialog->accept();
        });
        mine.trigger("addGroupAct");
        // The new group is sorted in by name: "Телеи" comes before "Телем", and that before
        // "Телес".
        QVERIFY(treeText(mine.tree()).contains("[Телеизмерения,Телеметрия,Телесигналы]"));
    }

    void groupsWithMeasurementsAreNotDeleted()
    {
        TestServer server;
        // The doubled quotes stand for single ones, so the key is ё' + ' with quotes inside it.
        // Its measurement is counted only if the window escapes the key in its own queries.
        server.run("INSERT INTO MeasurementArchGroup (KeyLink, name_, ArchivesKey) VALUES ('ё'' + ''', 'Ёж', "
                   "'arch-operative');\n"
                   "INSERT INTO Measurement VALUES ('meas-4', 'ё'' + ''');");
        ArchiveStation mine(server);
        mine.show("Оперативный архив");
        mine.modals().handle([](QDialog* dialog) {
            dialog->findChild<QPushButton*>("pushDetail")->click();
            dialog->findChild<QPushButton*>("pushClose")->click();
        });
        mine.trigger("deleteAct");
        // The details name just the groups that hold measurements, with their counts; Телесигналы
        // is in the same archive but is not listed.
        QCOMPARE(mine.child<QTextEdit>("textEdit")->toPlainText(),
                 "Ёж К-во измерений 1\nТелеизмерения К-во измерений 2");
        QVERIFY(!mine.child<QPushButton>("pushDetail")->isChecked());

        mine.show("Телеизмерения");
        // When the count cannot be fetched, the group must be kept, since nobody knows whether it
        // is empty.
        mine.line.failRequests("SqlRequest");
        deleteConfirmed(mine, "Телеизмерения");
        QVERIFY(mine.told().startsWith("Не удалось проверить"));
        mine.line.heal();

        mine.show("Резерв");
        mine.modals().handle([&](QDialog* dialog) {
            // The measurement arrives after the question was asked, so a check made only before
            // the question would let the deletion through. The empty takeWrites below covers all
            // three attempts.
            server.run("INSERT INTO Measurement VALUES ('meas-5', 'grp-spare');");
            qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
        });
        mine.trigger("deleteAct");
        QCOMPARE(mine.takeWrites(), "");
    }

    // The flags, value formats and groups of the archive, and the archive, all in one block with the pending edits.
    void deletionIsOneBlock()
    {
        TestServer server;
        // Groups with measurements are refused, so these go first to let the deletion reach the
        // server.
        server.run("DELETE FROM Measurement;");
        ArchiveStation mine(server);
        mine.show("Телесигналы");
        mine.edit("treeView_F", "2", "Правка"); // its deletion takes the place of this edit
        const QString before = server.dump();
        // The update is refused partway, so the unchanged dump below shows that the steps already
        // done were rolled back.
        mine.line.failRequests("SqlUpdate", Line::RefusedMidway);
        deleteConfirmed(mine, "Оперативный архив");
        QCOMPARE(mine.told(), "Подтведите удаление Оперативный архив|" + mine.line.failureText());
        // Dependent records go before the records they point to, with the archive last.
        QCOMPARE(mine.takeWrites(), "ArchiveGroupFlags ArchiveGroupValues MeasurementArchGroup Archives");
        QCOMPARE(server.dump(), before);
        QCOMPARE(treeText(mine.tree()), demoTree);
        QVERIFY(mine.pending());

        mine.line.heal();
        deleteConfirmed(mine, "Оперативный архив");
        QVERIFY(!mine.pending());
        deleteConfirmed(mine, "Резерв");
        QCOMPARE(treeText(mine.tree()), "События,Суточные ведомости[Электроэнергия]");
        QCOMPARE(mine.value("Наименование"), "События");
        // The union over the three tables would reveal any group, flag or format left behind by
        // the deleted archive or by Резерв.
        QCOMPARE(server.query("SELECT KeyLink FROM MeasurementArchGroup UNION SELECT KeyLink FROM ArchiveGroupFlags "
                              "UNION SELECT KeyLink FROM ArchiveGroupValues"),
                 "grp-energy");
    }

    // A press aimed at a record that another workstation deleted stores nothing and says so, whether the deletion
    // still waits as the press comes, or arrives while the press's dialog is open, taken in at once or not.
    void pressOnADeletedRecordStoresNothing_data()
    {
        QTest::addColumn<QString>("shown");    // in the main tree
        QTest::addColumn<QString>("viewName"); // and the row of this view that is clicked
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("press"); // an action, the colour dialog, or else Enter on a name typed into the row
        QTest::addColumn<QByteArray>("table"); // what goes elsewhere
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("successor"); // put by the other workstation in the gone one's place
        QTest::addColumn<int>("arrival");
        const QByteArray groups = "MeasurementArchGroup", formats = "ArchiveGroupValues";
        struct Press
        {
            const char *name, *shown, *viewName, *row, *press, *table, *key;
            QVariantMap successor;
            bool hasDialog;
        };
        // Only "clear bit" has a successor: the other workstation has already put a new record on
        // bit 4, and the press aimed at the old one must not delete it.
        const Press presses[] = {
            {"add format", "Телесигналы", "", "", "addValueAct", groups, "grp-switches", {}, false},
            {"delete format", "Телесигналы", "treeView_Fmt", "1", "delValueAct", formats, "value-on", {}, true},
            {"delete format of group",
             "Телесигналы",
             "treeView_Fmt",
             "1",
             "delValueAct",
             groups,
             "grp-switches",
             {},
             true},
            {"describe bit", "Телеизмерения", "treeView_F", "5", "", groups, "grp-analog", {}, false},
            {"describe bit by colour",
             "Телеизмерения",
             "treeView_F",
             "5",
             "Дополнительно",
             groups,
             "grp-analog",
             {},
             true},
            {"clear bit",
             "Телеизмерения",
             "treeView_F",
             "4",
             "clearFlagAct",
             "ArchiveGroupFlags",
             "flag-limit",
             {{"MeasurementArchGroupKey", "grp-analog"}, {"bitNumber", 4}, {"priority", 4}},
             false},
            {"add group", "Телесигналы", "", "", "addGroupAct", "Archives", "arch-operative", {}, true},
            {"delete group", "Резерв", "", "", "deleteAct", groups, "grp-spare", {}, true},
            {"delete archive", "События", "", "", "deleteAct", "Archives", "arch-events", {}, true},
        };
        const char* arrivals[] = {"queued", "in dialog", "in dialog, queued"};
        for (const Press& press : presses) {
            // A press without a dialog gets just the "queued" row, and one with a dialog gets all
            // three, so the nine presses make 3 + 6 * 3 = 21 rows.
            for (int arrival = Queued; arrival <= (press.hasDialog ? InDialogQueued : Queued); ++arrival) {
                QTest::addRow("%s, %s", press.name, arrivals[arrival])
                    << press.shown << press.viewName << press.row << press.press << QByteArray(press.table) << press.key
                    << press.successor << arrival;
            }
        }
    }
    void pressOnADeletedRecordStoresNothing()
    {
        QFETCH(QString, shown);
        QFETCH(QString, viewName);
        QFETCH(QString, row);
        QFETCH(QString, press);
        QFETCH(QByteArray, table);
        QFETCH(QString, key);
        QFETCH(QVariantMap, successor);
        QFETCH(int, arrival);
        TestServer server;
        // Without this a deletion could be refused because of measurements, and the test would not
        // reach the case it is about.
        server.run("DELETE FROM Measurement;");
        ArchiveStation mine(server);
        mine.show(shown);
        const auto deleteElsewhere = [&] {
            QVERIFY(server.remove(table, key));
            QVERIFY(successor.isEmpty() || server.insert(table, "successor", successor));
        };
        // Set for every row, although some presses open no dialog; forgetAnswers() below drops it
        // if it was not used.
        mine.modals().handle([&](QDialog* dialog) {
            const QPointer<QDialog> open = dialog; // the colour dialog goes with its cell
            if (arrival != Queued)
                deleteElsewhere();
            if (arrival == InDialog)
                mine.settle();
            if (auto* input = qobject_cast<QInputDialog*>(open))
                input->setTextValue("Новая");
            // A message box reports the button that was clicked, so accept() would not count as
            // Ok. The other dialogs are accepted directly, and one that has already gone is left
            // alone.
            if (auto* question = qobject_cast<QMessageBox*>(open))
                question->button(QMessageBox::Ok)->click();
            else if (open)
                open->accept();
        });
        const bool byColour = press == "Дополнительно";
        const auto freeBit = [&](int column) { return mine.view(viewName)->model()->index(row.toInt(), column); };
        // The editor is opened, or the row clicked, before a queued deletion, so that the press is
        // aimed at a record the window still shows.
        QComboBox* colours = byColour ? mine.open<QComboBox>(mine.view(viewName), freeBit(2)) : nullptr;
        if (press.isEmpty()) {
            mine.open<QLineEdit>(mine.view(viewName), freeBit(1));
            mine.type("Сбой");
        } else if (!viewName.isEmpty() && !byColour) {
            mine.click(viewName, row);
        }
        // No settle() follows, so the window has not yet taken the deletion in when the press
        // comes.
        if (arrival == Queued)
            deleteElsewhere();
        if (press.isEmpty())
            mine.press(Qt::Key_Return);
        else if (byColour)
            mine.pick(colours, press);
        else
            mine.action(press)->trigger();
        mine.settle();
        mine.modals().forgetAnswers();
        QCOMPARE(mine.takeWrites(), "");
        // The operator is told exactly once, even when both the press and the notification
        // discover the deletion.
        QCOMPARE(mine.told().count("удален на другом рабочем месте"), 1);
        QVERIFY(!mine.pending());
        // The successor must survive the press where there is one; in the other rows none was
        // inserted.
        QCOMPARE(server.query("SELECT count(*) FROM " + table + " WHERE KeyLink = 'successor'"),
                 successor.isEmpty() ? "0" : "1");
    }

    void recordDeletedDuringTheQuestionTakesNoOtherWithIt()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Резерв");
        mine.modals().handle([&](QDialog* dialog) {
            server.remove("MeasurementArchGroup", "grp-spare");
            // Once settled, the deleted group is gone and another record becomes current. Ok must
            // not be applied to that one.
            mine.settle();
            qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
        });
        mine.trigger("deleteAct");
        QCOMPARE(mine.takeWrites(), "");
    }

    // A group added elsewhere while the question is open goes with its archive, its notification still waiting.
    void deletedArchiveTakesTheGroupsThatTheServerHolds()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("События");
        mine.modals().handle([&](QDialog* dialog) {
            server.insert("MeasurementArchGroup", "grp-new", {{"name_", "Новая"}, {"ArchivesKey", "arch-events"}});
            qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
        });
        mine.trigger("deleteAct");
        // Searching by the archive's key finds groups left without their archive, including the
        // one the tree had not shown yet.
        QCOMPARE(server.query("SELECT KeyLink FROM MeasurementArchGroup WHERE ArchivesKey = 'arch-events'"), "");
        QCOMPARE(server.query("SELECT KeyLink FROM Archives WHERE KeyLink = 'arch-events'"), "");
    }

    void followsOtherWorkstations()
    {
        TestServer server;
        ArchiveStation mine(server);
        // The group arrives before the archive it names, so it has to be kept until that archive
        // appears and then be placed under it.
        server.insert("MeasurementArchGroup", "grp-early", {{"name_", "Ранняя"}, {"ArchivesKey", "arch-new"}});
        server.insert("Archives", "arch-new", {{"nameLoc", "Аварии"}});
        mine.settle();
        QCOMPARE(currentPath(mine.tree()), "Аварии");

        // The same insertion once more, as after a reconnection.
        server.run("DELETE FROM Archives WHERE KeyLink = 'arch-new';");
        // The key is one the tree already shows, so the entry must be replaced, not doubled: one
        // Ямы with the new period 7, and Ранняя still under it.
        server.insert("Archives", "arch-new", {{"nameLoc", "Ямы"}, {"cycleMin", 7}});
        mine.settle();
        QCOMPARE(treeText(mine.tree()), demoTree + QString(",Ямы[Ранняя]"));
        QCOMPARE(mine.value("Периодичность/Период, минуты"), "7");

        mine.show("Ранняя");
        // The pending edit belongs to a group whose archive is then deleted elsewhere, so it must
        // be dropped and not sent. The single tab shows that an archive is current again.
        mine.set("Наименование", "Поздняя");
        server.remove("Archives", "arch-new");
        mine.settle();
        QCOMPARE(treeText(mine.tree()), demoTree);
        QCOMPARE(tabTitles(mine), "Свойства");
        QCOMPARE(mine.takeWrites(), "");
    }
};

// Supplies main() with a GUI application. The class is declared in a .cpp file, so its moc output
// has to be included after it.
QTEST_MAIN(ArchiveWindowTest)
#include "ArchiveWindowTest.moc"
