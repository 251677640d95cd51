/*
 * Drives the configurator's two tables of a measurement group, the flag bits and the value
 * formats, along with the moves, deletions and saves that involve them. An edit of an existing
 * record is pending until it is saved, but describing a free bit or adding or deleting a format
 * goes to the server at once and takes the pending edits along. The tests let requests fail, and
 * change or delete records on the server while an editor or dialog is open, then check that typed
 * text reaches its own record or none. The helpers address cells by row and column, so they depend
 * on the order in which the table stands.
 */
#include "ArchiveStation.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Column 0 holds the bit number or the format's value, and column 3 of the flags holds the symbol.
constexpr int nameColumn = 1;
constexpr int colourColumn = 2;

// The index is good only until the model changes; a test that goes on using a cell across edits
// keeps it in a QPersistentModelIndex.
QModelIndex cell(const QAbstractItemView* view, int row, int column)
{
    return view->model()->index(row, column);
}

// Return commits the text. Tests that need the text still in the editor call `open` and `type`
// themselves and leave Return out.
void typeInto(ArchiveStation& mine, QAbstractItemView* view, int row, int column, const QString& text)
{
    mine.open<QLineEdit>(view, cell(view, row, column));
    mine.type(text);
    mine.press(Qt::Key_Return);
}

// A fresh window on the group, tab and colour cell that the colour editor's data row names.
struct ColourCell
{
    // QFETCH reads the data row of the test that is running, so it works in a constructor too, as
    // long as the object is made inside a test that has these columns.
    ColourCell()
    {
        QFETCH(QString, group);
        QFETCH(QString, viewName);
        QFETCH(int, row);
        mine.show(group);
        view = mine.view(viewName);
        colour = cell(view, row, colourColumn);
    }

    // Declared before the station, which refers to it: members are constructed in this order and
    // destroyed in the reverse one.
    TestServer server;
    ArchiveStation mine{server};
    QAbstractItemView* view = nullptr;
    QPersistentModelIndex colour;
};

// Picks a colour in the dialog that "Дополнительно" opens.
void chooseInColourDialog(ArchiveStation& mine, QAbstractItemView* view, const QModelIndex& cell, QColor colour)
{
    // The colour is captured by value, and the handler is set up before the choice that opens the
    // dialog.
    mine.modals().handle([colour](QDialog* dialog) {
        qobject_cast<QColorDialog*>(dialog)->setCurrentColor(colour);
        dialog->accept();
    });
    mine.choose(view, cell, "Дополнительно");
}

QString analogFlags(TestServer& server, const QString& fields)
{
    // Rows come in bit order joined by "; ", fields are joined by '|', and a missing value reads
    // NULL. "0|1|255|Ж; 1|0|16711680|Р" is thus two flags of four fields.
    return server.query("SELECT " + fields +
                        " FROM ArchiveGroupFlags WHERE MeasurementArchGroupKey = 'grp-analog' ORDER BY bitNumber");
}

constexpr char analogGroup[] = "SELECT name_, comment FROM MeasurementArchGroup WHERE KeyLink = 'grp-analog'";

} // namespace

class ArchiveTabsTest : public QObject
{
    Q_OBJECT

private slots:
    void describingAFreeBitStoresItAtOnce()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телеизмерения");
        // There is a row for every bit, described or not, so in this order the row number equals
        // the bit number.
        QCOMPARE(mine.flags()->model()->rowCount(), 32);
        mine.trigger("hideUnusedAct");
        // A colour is shown as its number, with a name before it if it has one: red is 255,
        // because red is the lowest byte, and blue is 255 * 65536 = 16711680.
        QCOMPARE(tableText(mine.flags()),
                 "0|Недостоверно|Красный(255)|?,1|Ручной ввод|Синий(16711680)|Р,4|Нарушение предела|(33023)|!");
        mine.trigger("hideUnusedAct");

        typeInto(mine, mine.flags(), 0, 3, "Ж");
        // Only the next request fails. It is the one that would store bit 5, and the edit of bit 0
        // was made before it, so that edit has to stay pending while the new name disappears.
        mine.line.failRequest(1);
        typeInto(mine, mine.flags(), 5, nameColumn, "Потерян");
        QCOMPARE(mine.told(), mine.line.failureText());
        QVERIFY(mine.pending() && !tableText(mine.flags()).contains("Потерян"));

        // 16777216 is one more than the largest colour, 16777215, so the text is refused and bit 6
        // stays free.
        typeInto(mine, mine.flags(), 6, colourColumn, "(16777216)");
        QVERIFY(mine.told().contains("цвет не может быть больше"));
        // Storing bit 5 also sends the pending symbol of bit 0, which is why nothing is pending
        // afterwards.
        typeInto(mine, mine.flags(), 5, nameColumn, "Сбой");
        mine.choose(mine.flags(), cell(mine.flags(), 6, colourColumn), "Черный");
        QVERIFY(!mine.pending());
        // A new flag takes its bit number as priority, and fields nobody filled in are NULL. Black
        // is a stored 0, not a missing colour.
        QCOMPARE(analogFlags(server, "bitNumber, priority, color, symbol"),
                 "0|1|255|Ж; 1|0|16711680|Р; 4|4|33023|!; 5|5|NULL|NULL; 6|6|0|NULL");
        QVERIFY(tableText(mine.flags()).contains(",5|Сбой,6||Черный(0),"));
    }

    void quickEditsDescribeAFreeBitOnce()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телеизмерения");
        QAbstractItemModel* flags = mine.flags()->model(); // no timer fires between the two commits
        // The second edit must join the record that the first one makes. Two records for bit 5
        // would give two rows in the query below, joined by "; ".
        QVERIFY(flags->setData(flags->index(5, nameColumn), "Сбой") &&
                flags->setData(flags->index(5, colourColumn), 7));
        mine.trigger("saveAct");
        QCOMPARE(server.query("SELECT name_, color FROM ArchiveGroupFlags WHERE bitNumber = 5"), "Сбой|7");
    }

    void closingStoresTheTextOfAFreeBit()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телеизмерения");
        // The first attempt to close tries to store the text and fails, so the window must stay
        // open. The second pass types the text again and closes.
        mine.line.failRequest(1);
        for (const bool closes : {false, true}) {
            mine.open<QLineEdit>(mine.flags(), cell(mine.flags(), 5, nameColumn));
            mine.type("Сбой");
            QCOMPARE(mine.window()->close(), closes);
        }
        QVERIFY(analogFlags(server, "name_").endsWith("предела; Сбой"));
    }

    // A change hits the record while its name is being typed: it gets another bit or group, or is
    // deleted. A flag and a format are both tried, since each has a table of its own.
    void typedTextStaysWithItsRecord_data()
    {
        QTest::addColumn<QString>("viewName");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("move"); // empty for a deletion
        const QVariantMap toOtherGroup{{"MeasurementArchGroupKey", "grp-spare"}};
        const QByteArray flags = "ArchiveGroupFlags", formats = "ArchiveGroupValues";
        QTest::newRow("flag to another bit") << "treeView_F" << flags << "flag-repair" << QVariantMap{{"bitNumber", 7}};
        QTest::newRow("flag to another group") << "treeView_F" << flags << "flag-repair" << toOtherGroup;
        QTest::newRow("flag deleted") << "treeView_F" << flags << "flag-repair" << QVariantMap();
        QTest::newRow("format to another group") << "treeView_Fmt" << formats << "value-fault" << toOtherGroup;
        QTest::newRow("format deleted") << "treeView_Fmt" << formats << "value-fault" << QVariantMap();
    }
    void typedTextStaysWithItsRecord()
    {
        QFETCH(QString, viewName);
        QFETCH(QByteArray, table);
        QFETCH(QString, key);
        QFETCH(QVariantMap, move);
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телесигналы");
        // Row 2 is the record in question in both tables: bit 2 is "flag-repair", and the format
        // with value 2 is "value-fault".
        mine.open<QLineEdit>(mine.view(viewName), cell(mine.view(viewName), 2, nameColumn));
        mine.type("Набрано");
        const bool deleted = move.isEmpty();
        // The editor is still open here, with the text uncommitted.
        QVERIFY(deleted ? server.remove(table, key) : server.update(table, key, move));
        mine.settle();
        QCOMPARE(mine.told().contains("удален на другом"), deleted);
        // After a deletion there is nothing left to save, so the action is off and `trigger`
        // reports false.
        QCOMPARE(mine.trigger("saveAct"), !deleted);
        // The whole database is searched, so the text would also be found in a wrong record, such
        // as one made for bit 2 after the flag went to bit 7. The query after this checks that the
        // single hit is the right record.
        QCOMPARE(server.dump().count("Набрано"), deleted ? 0 : 1);
        QCOMPARE(server.query("SELECT * FROM " + table + " WHERE KeyLink = '" + key + "'").contains("Набрано"),
                 !deleted);
    }

    void onlyOthersDeletionsAreReportedAsLostEdits()
    {
        for (const bool own : {false, true}) {
            TestServer server;
            ArchiveStation mine(server);
            mine.show("Телесигналы");
            typeInto(mine, mine.flags(), 2, nameColumn, "Правка");
            typeInto(mine, mine.formats(), 0, nameColumn, "Правка");
            // Meant for the question that the window asks before its own deletion; the deletion on
            // the server asks nothing.
            mine.modals().answer(QMessageBox::Ok);
            QVERIFY(own ? mine.trigger("deleteAct") : server.remove("MeasurementArchGroup", "grp-switches"));
            mine.settle();
            QVERIFY(!mine.pending() && !treeText(mine.tree()).contains("Телесигналы"));
            // Two edits are lost with the group, one in each table, but the user is told once.
            QCOMPARE(mine.told().count("удален на другом"), own ? 0 : 1);
        }
    }

    void nameCanBeTypedAgainAfterCancel()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телеизмерения");
        // The same text is typed twice. That `cancelAct` works shows the first edit was pending,
        // and that `saveAct` works shows the second was taken as a change again, not compared with
        // the cancelled text.
        for (const char* action : {"cancelAct", "saveAct"}) {
            typeInto(mine, mine.flags(), 0, nameColumn, "Ошибка");
            QVERIFY(mine.trigger(action));
        }
        QCOMPARE(analogFlags(server, "name_"), "Ошибка; Ручной ввод; Нарушение предела");
    }

    void colourEditor_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("viewName");
        QTest::addColumn<int>("row");
        // In both rows the cell holds the colour 33023, which has no name and so is shown as a
        // bare number.
        QTest::newRow("flags") << "Телеизмерения"
                               << "treeView_F" << 4;
        QTest::newRow("formats") << "Телесигналы"
                                 << "treeView_Fmt" << 2;
    }
    void colourEditor()
    {
        ColourCell fixture;
        ArchiveStation& mine = fixture.mine;
        QAbstractItemView* const view = fixture.view;
        const QPersistentModelIndex colour = fixture.colour;
        QCOMPARE(mine.open<QComboBox>(view, colour)->currentText(), "(33023)");
        mine.press(Qt::Key_Down); // moves between the rows, and chooses no colour
        mine.click(view, cell(view, 0, 0));
        // No handler is set for this dialog, and dismissing it must leave the colour alone.
        mine.choose(view, colour, "Дополнительно"); // and the dialog is dismissed
        mine.click(view, cell(view, 0, 0));
        typeInto(mine, view, colour.row(), colourColumn, "рыжий");
        QVERIFY(mine.told().contains("числом") && !mine.pending());
        typeInto(mine, view, colour.row(), colourColumn, "-5");
        QVERIFY(mine.told().contains("отрицательным") && !mine.pending());
        // The first number above the limit, and the largest signed 32-bit one.
        for (const char* beyondBlue : {"(16777216)", "(2147483647)"}) {
            typeInto(mine, view, colour.row(), colourColumn, beyondBlue);
            QVERIFY(mine.told().contains("цвет не может быть больше 16777215") && !mine.pending());
        }
        QCOMPARE(colour.data(), "(33023)");

        // Red is the lowest byte, so the dialog's colour becomes 1 + 2 * 256 + 3 * 65536 = 197121.
        // The cell's little picture must show the same colour.
        chooseInColourDialog(mine, view, colour, {1, 2, 3});
        QCOMPARE(colour.data(), "(197121)");
        QCOMPARE(colour.data(Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(0, 0), QColor(1, 2, 3));

        // The handler deletes the group and leaves the dialog open. The window has to close the
        // dialog itself when the record goes, or the modal widget would still be there below.
        mine.modals().handle(
            [&](QDialog*) { fixture.server.remove("MeasurementArchGroup", mine.value("Идентификатор")); });
        mine.choose(view, colour, "Дополнительно");
        QVERIFY(!QApplication::activeModalWidget() && !mine.pending());
    }

    // Enter on a colour that the user has not changed, as first shown or as taken from the dialog, changes nothing.
    void enterKeepsTheColour_data() { colourEditor_data(); }
    void enterKeepsTheColour()
    {
        ColourCell fixture;
        ArchiveStation& mine = fixture.mine;
        QAbstractItemView* const view = fixture.view;
        const QPersistentModelIndex colour = fixture.colour;
        // Return and then a click on another cell are two chances for the editor to commit, and
        // neither may turn an untouched colour into an edit.
        const auto enterAndLeave = [&] {
            mine.press(Qt::Key_Return);
            mine.click(view, cell(view, 0, 0));
        };
        mine.open<QComboBox>(view, colour);
        enterAndLeave();
        QVERIFY(!mine.pending());
        QCOMPARE(colour.data(), "(33023)");

        chooseInColourDialog(mine, view, colour, {1, 2, 3});
        QWidget* editor = openEditor(view); // open still, as the dialog left it
        QCOMPARE(editor->findChild<QComboBox*>()->currentText(), "(197121)");
        // The editor has to regain the focus for the next check, which expects its text to be
        // selected as it does.
        QApplication::setActiveWindow(mine.window()); // the dialog has gone
        editor->setFocus();
        QVERIFY(editor->findChild<QLineEdit*>()->hasSelectedText());
        enterAndLeave();
        QCOMPARE(colour.data(), "(197121)");
        mine.trigger("saveAct");
        // The fixture serves both tables, so the table to query follows from the view. Exactly one
        // record may have the new colour.
        const QString table = view == mine.flags() ? "ArchiveGroupFlags" : "ArchiveGroupValues";
        QCOMPARE(fixture.server.query("SELECT count(*) FROM " + table + " WHERE color = 197121"), "1");
    }

    // A cell without a colour is not black: choosing black stores it.
    void blackIsAChangeOfNoColour()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телесигналы");
        // Both records lose their colour through another workstation, so the cells show nothing
        // and the lists start on an empty text.
        server.update("ArchiveGroupValues", "value-fault", {{"color", QVariant()}});
        server.update("ArchiveGroupFlags", "flag-repair", {{"color", QVariant()}});
        mine.settle();
        const QList<QAbstractItemView*> views{mine.formats(), mine.flags()};
        for (QAbstractItemView* view : views) {
            const QPersistentModelIndex colour = findRow(view->model(), "2", colourColumn);
            QCOMPARE(colour.data(), QVariant());
            QCOMPARE(mine.open<QComboBox>(view, colour)->currentText(), "");
            // Return in the empty editor must not store 0, which would turn "no colour" into
            // black.
            mine.press(Qt::Key_Return);
            mine.click(view, cell(view, 0, 0));
        }
        QVERIFY(!mine.pending());
        for (QAbstractItemView* view : views)
            mine.choose(view, findRow(view->model(), "2", colourColumn), "Черный");
        QVERIFY(mine.pending());
        mine.trigger("saveAct");
        // UNION ALL keeps equal rows. A plain UNION would merge the two zeros and hide that one of
        // them is missing.
        QCOMPARE(server.query("SELECT color FROM ArchiveGroupValues WHERE KeyLink = 'value-fault' UNION ALL "
                              "SELECT color FROM ArchiveGroupFlags WHERE KeyLink = 'flag-repair'"),
                 "0; 0");
    }

    void movingSwapsPriorities()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телеизмерения");
        mine.click("treeView_F", "1");
        // Moving is a matter of priorities, so it is off while the table is in bit order.
        QVERIFY(!mine.trigger("moveDownAct"));
        mine.trigger("sortPriorityAct");
        // Sorting may have given the view another model; a model that has a tester already does
        // not get a second one.
        mine.testModels();
        // Bit 1 has priority 0, bit 0 has 1 and bit 4 has 4. Bit 1 is first and so can only go
        // down, which exchanges the 0 and the 1.
        QCOMPARE(treeText(mine.flags()), "1,0,4");
        QVERIFY(!mine.trigger("moveUpAct") && mine.trigger("moveDownAct"));
        QCOMPARE(treeText(mine.flags()), "0,1,4");
        QCOMPARE(currentPath(mine.flags()), "1");
        // The move was pending like any other edit, so Cancel restores the old order.
        mine.trigger("cancelAct");
        QCOMPARE(treeText(mine.flags()), "1,0,4");

        mine.click("treeView_F", "0");
        mine.trigger("moveUpAct");
        QCOMPARE(mine.window()->statusBar()->currentMessage(), "Priority 0");
        mine.trigger("saveAct");
        // In bit order: bit 0 now has priority 0 and bit 1 has 1.
        QCOMPARE(analogFlags(server, "priority"), "0; 1; 4");

        // Free bit 2 has this priority as well, and must not hold the bit back.
        server.update("ArchiveGroupFlags", "flag-invalid", {{"priority", 2}});
        mine.settle();
        QCOMPARE(treeText(mine.flags()), "1,0,4");
        QVERIFY(mine.trigger("moveDownAct") && mine.trigger("moveDownAct"));
        QCOMPARE(treeText(mine.flags()), "1,4,0");
        mine.trigger("sortPriorityAct");
        QCOMPARE(treeText(mine.flags()), "0,1,4");
        QCOMPARE(currentPath(mine.flags()), "0");
    }

    void clearingABitReplacesItsPendingEdit()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телеизмерения");
        typeInto(mine, mine.flags(), 4, nameColumn, "Правка");
        // The failed request is the deletion. The bit and its pending name must both still be
        // there, so the user can try again.
        mine.line.failRequest(1);
        mine.trigger("clearFlagAct");
        QCOMPARE(mine.told(), mine.line.failureText());
        QVERIFY(tableText(mine.flags()).contains("4|Правка"));

        mine.trigger("clearFlagAct");
        QCOMPARE(analogFlags(server, "bitNumber"), "0; 1");
        // The bit is free now, so there is nothing more to clear, and its pending edit went with
        // it.
        QVERIFY(!mine.pending() && !mine.trigger("clearFlagAct") && !treeText(mine.flags()).contains('4'));
    }

    void formatsAreAddedEditedAndDeleted()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телесигналы");
        typeInto(mine, mine.formats(), 0, nameColumn, "Выкл");
        // Adding a format goes to the server at once together with the pending name, so nothing is
        // pending after it.
        mine.trigger("addValueAct");
        QVERIFY(!mine.pending());
        // The new format has no value yet and stands first, hence row 0.
        typeInto(mine, mine.formats(), 0, 0, "10");
        // Values are sorted as text, so 10 comes before 2; the new format shows colour 0.
        QCOMPARE(tableText(mine.formats()), "0|Выкл|(32768),1|Включен|(255),10||(0),2|Неисправность|(33023)");

        // Row 3 is the format that had the value 2. The new value is not stored yet, but the
        // question about the deletion must already name it.
        typeInto(mine, mine.formats(), 3, 0, "два");
        mine.modals().answer(QMessageBox::Cancel);
        mine.trigger("delValueAct");
        QCOMPARE(mine.told(), "Удаление записи с archValue = два");
        mine.modals().answer(QMessageBox::Ok);
        mine.trigger("delValueAct");
        QCOMPARE(treeText(mine.formats()), "0,1,10");
        QCOMPARE(server.query("SELECT archValue, displayValue FROM ArchiveGroupValues ORDER BY 1"),
                 "0|Выкл; 1|Включен; 10|NULL");
    }

    // A deletion sends the pending edits with it: of those, only the edited fields.
    void formatDeletionKeepsWhatAnotherWorkstationChanged()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телесигналы");
        typeInto(mine, mine.formats(), 0, nameColumn, "Выкл");
        mine.click("treeView_Fmt", "2");
        mine.modals().handle([&](QDialog* question) {
            // The record changed here is the one with the pending name, not the one being deleted.
            // Writing it back whole would lose the colour 7.
            server.update("ArchiveGroupValues", "value-off", {{"color", 7}});
            qobject_cast<QMessageBox*>(question)->button(QMessageBox::Ok)->click();
        });
        mine.trigger("delValueAct");
        QCOMPARE(server.query("SELECT KeyLink, displayValue, color FROM ArchiveGroupValues ORDER BY 1"),
                 "value-off|Выкл|7; value-on|Включен|255");
    }

    // A failed deletion is told, and leaves the format where it was, with nothing pending.
    void failedFormatDeletionChangesNothing()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телесигналы");
        mine.click("treeView_Fmt", "1");
        mine.line.failRequest(1, Line::Refused);
        // Two boxes follow each other: this answer is for the question before the deletion, and
        // the handler below is for the error box.
        mine.modals().answer(QMessageBox::Ok);
        QString title;
        mine.modals().handle([&](QDialog* box) {
            title = box->windowTitle();
            box->close();
        });
        mine.trigger("delValueAct");
        QCOMPARE(title, "Ошибка изменения данных");
        // Messages are joined by '|', so the server's refusal is the last one told.
        QVERIFY(mine.told().endsWith("|отказ"));
        QCOMPARE(treeText(mine.formats()), "0,1,2");
        QVERIFY(!mine.pending());
        // The same format is still selected and can be deleted at the second attempt.
        mine.modals().answer(QMessageBox::Ok);
        mine.trigger("delValueAct");
        QCOMPARE(treeText(mine.formats()), "0,2");
    }

    // A group's edit and those of its flags are stored together, or none of them.
    void saveIsOneBlock()
    {
        for (const Line::Failure failure : {Line::Lost, Line::Refused, Line::RefusedMidway}) {
            TestServer server;
            ArchiveStation mine(server);
            mine.show("Телеизмерения");
            mine.set("Наименование", "Аналоговые");
            typeInto(mine, mine.flags(), 0, nameColumn, "Сбой");
            // Set after the edits, so the request that fails is the save.
            mine.line.failRequest(1, failure);
            mine.trigger("saveAct");
            QCOMPARE(mine.told(), mine.line.failureText());
            // Neither table may have changed, also after the failure that comes midway through the
            // block.
            QCOMPARE(server.query(analogGroup), "Телеизмерения|Токи, напряжения и мощности\nпо всем подстанциям");
            QVERIFY(analogFlags(server, "name_").startsWith("Недостоверно;"));
            QVERIFY(mine.pending());

            mine.trigger("saveAct");
            QVERIFY(!mine.pending());
            QCOMPARE(server.query(analogGroup), "Аналоговые|Токи, напряжения и мощности\nпо всем подстанциям");
            QVERIFY(analogFlags(server, "name_").startsWith("Сбой;"));
            // Each attempt is one request that names both tables. Two separate requests could
            // leave the group stored and its flags not.
            QCOMPARE(mine.takeWrites(),
                     "MeasurementArchGroup ArchiveGroupFlags,MeasurementArchGroup ArchiveGroupFlags");
        }
    }

    // A pending copy holds the whole record, and writes only the fields that were edited: what another workstation
    // changed meanwhile stays, also while its notification is still waiting.
    void saveWritesOnlyWhatWasEdited()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телеизмерения");
        mine.set("Наименование", "Аналоговые");
        typeInto(mine, mine.flags(), 0, nameColumn, "Сбой");
        QVERIFY(server.update("MeasurementArchGroup", "grp-analog", {{"comment", "Новый"}}));
        // The flag with the pending name also gets another colour and another bit, so the save has
        // to find it by its key and not by its bit.
        QVERIFY(server.update("ArchiveGroupFlags", "flag-invalid", {{"color", 7}, {"bitNumber", 3}}));
        mine.action("saveAct")->trigger(); // with no event taken in before
        mine.settle();
        QCOMPARE(server.query(analogGroup), "Аналоговые|Новый");
        // The name comes from this window, the bit number and the colour from the other
        // workstation.
        QCOMPARE(analogFlags(server, "bitNumber, name_, color"),
                 "1|Ручной ввод|16711680; 3|Сбой|7; 4|Нарушение предела|33023");
        QVERIFY(!mine.pending());

        // The same for a pending copy that is sent on leaving the groups.
        mine.set("Наименование", "Аналог");
        QVERIFY(server.update("MeasurementArchGroup", "grp-analog", {{"comment", "Новее"}}));
        // The current index is set directly, so the pending name is sent while the notification of
        // the new comment still waits.
        mine.tree()->setCurrentIndex(findRow(mine.tree()->model(), "Оперативный архив"));
        mine.settle();
        QCOMPARE(server.query(analogGroup), "Аналог|Новее");
    }

    void tabsFollowOtherWorkstations()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Телесигналы");
        mine.trigger("sortPriorityAct");
        // Row 1 is the format "value-on". The text stays in its editor while that record gets
        // another value and the row above it is removed.
        mine.open<QLineEdit>(mine.formats(), cell(mine.formats(), 1, nameColumn));
        mine.type("Набрано");
        server.insert("ArchiveGroupFlags", "flag-new",
                      {{"MeasurementArchGroupKey", "grp-switches"}, {"bitNumber", 9}, {"priority", 0}});
        server.update("ArchiveGroupValues", "value-on", {{"archValue", "3"}});
        server.remove("ArchiveGroupValues", "value-off");
        mine.settle();
        QCOMPARE(treeText(mine.flags()), "9,2");
        // The flag goes without `settle()`, so the save is what makes the window catch up with it.
        server.remove("ArchiveGroupFlags", "flag-repair");
        mine.trigger("saveAct");
        QCOMPARE(treeText(mine.flags()), "9");
        // The typed text followed its record, which now has the value 3 and stands after 2.
        QCOMPARE(tableText(mine.formats()), "2|Неисправность|(33023),3|Набрано|(255)");
    }
};

// Supplies the `main` that creates the application object and runs the tests. The moc file is
// included after it because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(ArchiveTabsTest)
#include "ArchiveTabsTest.moc"
