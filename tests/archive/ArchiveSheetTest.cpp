/*
 * Drives the archive configurator's property sheet by clicks, typing, pasting and dialogs, and
 * compares cell texts, messages and database rows with what is expected. A test starts a server,
 * opens a window on it, edits cells of the record shown, and then saves or cancels. An edit is
 * pending in the window until then, so a query shows it only after the save. Changes by other
 * workstations are made on the server directly, and `settle()` lets the window take them in.
 * Messages pile up until `told()` takes them, so each message is checked before the next step can
 * add another.
 */
#include "ArchiveStation.h"

#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString operative(TestServer& server, const QString& fields)
{
    // The fields of the one row come back in the order asked for, joined by '|': "synRecBack,
    // depthDay, depthDay2" gives "0|0|1" after the edits of the depth test.
    return server.query("SELECT " + fields + " FROM Archives WHERE KeyLink = 'arch-operative'");
}

/// Opens the choice dialog of a property, and confirms the entry. Gives the list, and the entry that it started on.
QString pick(
    ArchiveStation& mine, const QString& caption, const QString& entry, const std::function<void()>& meanwhile = [] {})
{
    // Filled in by the handler below while the dialog is open, which is why the handler can
    // capture it by reference: the dialog is done with before this function returns.
    QString offered;
    // The handler has to be in place before the click, because the click opens the dialog and the
    // code after it cannot reach the open dialog.
    mine.modals().handle([&](QDialog* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>();
        // Read before `meanwhile` and before the choice, so the part after '@' is the entry the
        // dialog opened on. "rounding,filter,@filter" means the entries rounding, filter and an
        // empty one, starting on filter.
        offered = treeText(list) + '@' + currentPath(list);
        meanwhile();
        list->setCurrentIndex(findRow(list->model(), entry));
        dialog->accept();
    });
    // The cell's editor is a compound widget; `open` gives the tool button inside it, and pressing
    // that opens the dialog.
    mine.open<QToolButton>(mine.sheet(), findRow(mine.sheet()->model(), caption, 1))->click();
    mine.settle();
    return offered;
}

} // namespace

// Qt Test runs the private slots as tests, and calls a slot whose name ends in "_data" first to
// fill the table for the test of the same name.
class ArchiveSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheFieldDescriptions()
    {
        TestServer server;
        ArchiveStation mine(server);
        const QString sheet = tableText(mine.sheet());
        QVERIFY(sheet.contains(",Тип архива|Периодический,Использование|true,"));
        // In this text a comma separates rows, '|' separates caption and value, and brackets hold
        // the child rows. The three depths 30, 180 and 366 are the ones that the refusal tests
        // below go against.
        QCOMPARE(sheet.mid(sheet.indexOf("Источник")),
                 "Источник данных SQL,Периодичность|минуты[Период, минуты|5],Глубина хранения[Без прореживания, дни|30,"
                 "С прореживанием 1, дни|180,С прореживанием 2, дни|366]");
        QCOMPARE(findRow(mine.sheet()->model(), "Путь к файлам").data(Qt::ToolTipRole),
                 "Папка с файлами архива(filePath)");
        // The identifier is shown but takes no edit, so `set` has to report failure.
        QVERIFY(!mine.set("Идентификатор", "другой"));

        // Without its description the field appears under its bare column name, and the comparison
        // is with the whole sheet, so the rows that used to follow are gone too. The window is
        // reopened to read the descriptions anew.
        server.run("DELETE FROM Fields WHERE nameLat = 'filePath';");
        mine.reopen();
        QCOMPARE(treeText(mine.sheet()), "Идентификатор,Наименование,filePath");
    }

    void visitingEditorsChangesNothing()
    {
        TestServer server;
        // Values that an editor could alter merely by being opened: a type that is not in the
        // list, NULLs, a period of zero minutes, and a comment with CR LF, which text editors tend
        // to turn into a bare line feed.
        server.run("UPDATE Archives SET type_ = 9, work_ = NULL, synRecBack = NULL, cycleMin = 0;\n"
                   "UPDATE MeasurementArchGroup SET aggregatedData = 1, comment = 'a' || char(13, 10) || 'b';");
        ArchiveStation mine(server);
        for (const char* path : {"Оперативный архив", "Резерв"}) {
            mine.show(path);
            for (int row = 0; row < mine.sheet()->model()->rowCount(); ++row)
                mine.sheet()->setCurrentIndex(mine.sheet()->model()->index(row, 1));
            // Moves off the last value cell, so that its editor is left as well before the check
            // for pending edits.
            mine.click("treeView_2", "Идентификатор");
            QVERIFY(!mine.pending());
        }
        QCOMPARE(mine.told(), "");
    }

    // Each row names a record, a property, the text to put in, and a fragment that the refusal
    // must contain. A fragment is enough, since the test only looks for it within the message.
    void refusesWhatAFieldCannotHold_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString operative = "Оперативный архив";
        const QString negative = "не может быть отрицательным";
        QTest::newRow("no number") << operative << "Синхр.: записей назад"
                                   << "12a"
                                   << "числом";
        // 5000000000 is above 4294967295, the largest 32-bit number, and is refused with the same
        // words as text that is no number at all.
        QTest::newRow("too large") << operative << "Синхр.: записей назад"
                                   << "5000000000"
                                   << "числом";
        QTest::newRow("no truth value") << operative << "Ручное изменение данных"
                                        << "нет"
                                        << "true или false";
        // The character has no code in Windows-1251, so it could not be stored without loss.
        QTest::newRow("foreign text") << operative << "Наименование"
                                      << "名"
                                      << "Windows-1251";
        QTest::newRow("no period") << operative << "Периодичность"
                                   << "век"
                                   << "нет в списке";
        // 10 is less than the 30 days kept without thinning, and a thinned depth may not be the
        // shorter one.
        QTest::newRow("first depth") << operative << "С прореживанием 1, дни"
                                     << "10"
                                     << "Глубина арх. должна быть меньше\n";
        // One day less than the 180 of the first thinned depth, so this row tests the limit
        // closely.
        QTest::newRow("second depth") << operative << "С прореживанием 2, дни"
                                      << "179"
                                      << "с прореживанием 1 должна быть меньше\n";
        QTest::newRow("negative count") << operative << "Синхр.: записей вперед"
                                        << "-5" << negative;
        QTest::newRow("negative depth") << operative << "Без прореживания, дни"
                                        << "-30" << negative;
        QTest::newRow("negative period") << operative << "Период, минуты"
                                         << "-1" << negative;
        // A negative key is refused for its sign, before the list matters; the next two rows, 7
        // and 0, lie just outside the list and get the other message.
        QTest::newRow("negative key") << operative << "Тип архива"
                                      << "-2" << negative;
        QTest::newRow("key above the list") << operative << "Тип архива"
                                            << "7"
                                            << "нет в списке";
        QTest::newRow("key below the list") << operative << "Тип архива"
                                            << "0"
                                            << "нет в списке";
        QTest::newRow("aggregation key") << "Электроэнергия"
                                         << "Функция агрегирования"
                                         << "7"
                                         << "нет в списке";
        QTest::newRow("negative interval") << "Электроэнергия"
                                           << "Интервал, минуты"
                                           << "-30" << negative;
    }
    // The text is pasted rather than typed, because a cell with a drop-down list or a check box
    // would offer no way to type it. A refusal must leave the sheet as it was and nothing to save.
    void refusesWhatAFieldCannotHold()
    {
        QFETCH(QString, record);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestServer server;
        ArchiveStation mine(server);
        mine.show(record);
        const QString shown = tableText(mine.sheet());
        mine.sheet()->setCurrentIndex(findRow(mine.sheet()->model(), caption, 1));
        QGuiApplication::clipboard()->setText(text);
        mine.contextMenu(mine.sheet(), "Вставить");
        QVERIFY(mine.told().contains(message));
        QVERIFY(!mine.pending());
        QCOMPARE(tableText(mine.sheet()), shown);
    }

    void zeroReplacesNullAndSwitchesADepthOff()
    {
        TestServer server;
        server.run("UPDATE Archives SET synRecBack = NULL;");
        ArchiveStation mine(server);
        // Putting 0 over NULL has to count as a change, although both read as zero when converted
        // to a number. The depths go in this order because 1 day for the second thinned depth is
        // accepted only after the depth without thinning is 0; at 30, even 179 is refused.
        QVERIFY(mine.set("Синхр.: записей назад", "0") && mine.set("Без прореживания, дни", "0") &&
                mine.set("С прореживанием 2, дни", "1") && mine.trigger("saveAct"));
        QCOMPARE(operative(server, "synRecBack, depthDay, depthDay2"), "0|0|1");
    }

    void periodIsOneOfSixFields()
    {
        const QString fields = "cycleYearSign, cycleQuarterSign, cycleMonSign, cycleWeekSign, cycleDaySign, cycleMin";
        TestServer server;
        ArchiveStation mine(server);
        mine.choose("Периодичность", "месяц");
        QVERIFY(tableText(mine.sheet()).contains("Периодичность|месяц,"));
        QVERIFY(mine.trigger("saveAct"));
        // Choosing the month sets its sign and leaves the 5 minutes in the record, so a sign must
        // win over the minutes when the period is shown.
        QCOMPARE(operative(server, fields), "0|0|1|0|0|5");

        // Another workstation clears the month and the minutes, which leaves none of the six
        // fields set. Going to another archive and back shows the record afresh, with an empty
        // period.
        server.update("Archives", "arch-operative", {{"cycleMonSign", false}, {"cycleMin", 0}});
        mine.show("Суточные ведомости");
        mine.show("Оперативный архив");
        QCOMPARE(mine.value("Периодичность"), "");
        // With 0 minutes stored, the choice of minutes needs a number to start from and puts in
        // 60. Cancelling takes both back, so the row is empty again.
        mine.choose("Периодичность", "минуты");
        QVERIFY(tableText(mine.sheet()).contains("Периодичность|минуты[Период, минуты|60],"));
        mine.trigger("cancelAct");
        QVERIFY(tableText(mine.sheet()).contains("Периодичность,"));
    }

    void typedMinutesOutliveTheirRow()
    {
        TestServer server;
        ArchiveStation mine(server);
        // No Return is pressed, so 17 is still in the open editor when the other workstation makes
        // the period a day. The minutes row then has no place in the sheet, yet the save must
        // write the 17.
        QVERIFY(mine.click("treeView_2", "Период, минуты", 1) && mine.type("17"));
        server.update("Archives", "arch-operative", {{"cycleDaySign", true}});
        mine.trigger("saveAct");
        QCOMPARE(operative(server, "cycleDaySign, cycleMin"), "1|17");
    }

    void clickOnTheCurrentCellEditsAtOnce()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.click("treeView_2", "Наименование", 1);
        mine.press(Qt::Key_Escape);
        // The cell is current already, so this click changes no current index; the editor must
        // open from the click itself.
        QVERIFY(mine.click("treeView_2", "Наименование", 1) && mine.type("Главный"));
    }

    void changeOfTypeIsConfirmed()
    {
        TestServer server;
        ArchiveStation mine(server);
        // The answer is set before the choice, since the question appears while the choice is
        // being made.
        mine.modals().answer(QMessageBox::Cancel);
        mine.choose("Тип архива", "Событийный");
        QVERIFY(mine.told().startsWith("Изменение типа архива") && !mine.pending());
        mine.modals().answer(QMessageBox::Ok);
        mine.choose("Тип архива", "Событийный");
        mine.trigger("saveAct");
        QCOMPARE(operative(server, "type_"), "3");

        // The archive is deleted while the question is open, and the window takes that in before
        // Ok is pressed. The sheet then shows another archive, "События", which must not receive
        // the new type.
        mine.modals().handle([&](QDialog* dialog) {
            server.remove("Archives", "arch-operative");
            mine.settle();
            qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
        });
        mine.choose("Тип архива", "По изменению");
        QCOMPARE(mine.value("Наименование"), "События");
        QVERIFY(!mine.pending());
    }

    // The count is of the other archives at that place; the name is taken all the same.
    void archiveNameIsCheckedAgainstOtherPlaces()
    {
        TestServer server;
        ArchiveStation mine(server);
        QVERIFY(mine.set("Имя файла архива", "daily"));
        QCOMPARE(mine.told(), "Совпадений путей 1");
        QCOMPARE(mine.window()->statusBar()->currentMessage(), "Совпадений путей 1");
        // Case does not matter in the comparison: "DAILY" meets the same one archive as "daily".
        QVERIFY(mine.set("Имя файла архива", "DAILY") && mine.pending());
        QCOMPARE(mine.told(), "Совпадений путей 1");
        // The archive's own stored name brings no message, because the archive is not counted
        // against itself.
        QVERIFY(mine.set("Имя файла архива", "operative"));
        QCOMPARE(mine.told(), "");

        server.run("UPDATE Archives SET filePath = 'Д:', archiveName = 'сутки' WHERE KeyLink <> 'arch-operative';\n"
                   "UPDATE Archives SET filePath = NULL WHERE KeyLink = 'arch-operative';");
        mine.reopen();
        // While the archive has no path, the name is refused with a message about the path. Once
        // the path is set, the same name is taken and the two archives at that place are reported.
        mine.set("Имя файла архива", "сутки");
        QVERIFY(mine.told().contains("путь") && !mine.pending());
        QVERIFY(mine.set("Путь к файлам", "Д:") && mine.set("Имя файла архива", "часы"));
        QCOMPARE(mine.told(), "");
        mine.set("Имя файла архива", "сутки");
        QCOMPARE(mine.told(), "Совпадений путей 2");
        QCOMPARE(mine.value("Имя файла архива"), "сутки");
    }

    void checkBoxesShowAndHideTheirDetails()
    {
        TestServer server;
        ArchiveStation mine(server);
        const auto shows = [&](const char* caption) { return treeText(mine.sheet()).contains(caption); };
        mine.show("Суточные ведомости");
        mine.click("treeView_2", "Хранение в базе SQL", 1);
        QVERIFY(!shows("Источник данных SQL"));
        mine.trigger("cancelAct");
        QVERIFY(shows("Источник данных SQL"));

        mine.show("Резерв");
        QVERIFY(treeText(mine.sheet()).endsWith("Агрегированные данные"));
        mine.click("treeView_2", "Агрегированные данные", 1);
        // The unsaved check mark has to survive a visit to another group; that it was unsaved
        // shows when Cancel then hides the details.
        mine.show("Телесигналы");
        mine.show("Резерв");
        QVERIFY(shows("Функция агрегирования") && shows("Только достоверные"));
        mine.trigger("cancelAct");
        QVERIFY(!shows("Функция агрегирования"));
    }

    void clipboardMenu()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Электроэнергия");
        mine.click("treeView_2", "Функция агрегирования");
        // The caption column offers no menu; only the value column does, and there the entries
        // depend on the property.
        QCOMPARE(mine.contextMenu(mine.sheet()), "");
        mine.click("treeView_2", "Архив", 1);
        QCOMPARE(mine.contextMenu(mine.sheet()), "Копировать,Удалить");
        mine.click("treeView_2", "Функция агрегирования", 1);
        mine.contextMenu(mine.sheet(), "Вырезать");
        QCOMPARE(QGuiApplication::clipboard()->text(), "Сумма");
        // The text has the form in which such a cell shows its choice, but a calculation cannot be
        // set by pasting.
        mine.paste("Расчет при чтении", "rounding,Округление");
        QVERIFY(!mine.told().isEmpty() && !mine.pending());

        // The caption is turned into its key: "Минимум" is stored as 1.
        mine.paste("Функция агрегирования", "Минимум");
        mine.paste("Комментарий", "две\nстроки");
        mine.trigger("saveAct");
        QCOMPARE(
            server.query("SELECT aggregateFunction, comment FROM MeasurementArchGroup WHERE KeyLink = 'grp-energy'"),
            "1|две\nстроки");
    }

    void choiceDialogs()
    {
        TestServer server;
        ArchiveStation mine(server);
        mine.show("Резерв");
        pick(mine, "Расчет при чтении", "scale");
        mine.reopen(); // the dialog goes with its window
        mine.show("Телеизмерения");
        QCOMPARE(pick(mine, "Расчет перед записью", "rounding"), "rounding,filter,@filter");
        QCOMPARE(mine.value("Расчет перед записью"), "rounding,Округление");
        // The empty entry at the end of the list clears the property.
        QCOMPARE(pick(mine, "Расчет при чтении", ""), "scale,@scale");
        QVERIFY(pick(mine, "Устройство телемеханики", "Контроллер ПС Луговая").startsWith("Контроллер ПС Озерная,"));
        mine.trigger("saveAct");
        // Calculations are stored by key, as "calc-round", while the device is stored by its name.
        QCOMPARE(
            server.query(
                "SELECT CalcBefore, CalcRead, RemoteUnitKey FROM MeasurementArchGroup WHERE KeyLink = 'grp-analog'"),
            "calc-round||Контроллер ПС Луговая");

        // The group goes while the dialog is open, so the accepted entry must be dropped and not
        // land in the group shown next.
        pick(mine, "Расчет после записи", "filter", [&] {
            server.remove("MeasurementArchGroup", "grp-analog");
            mine.settle();
        });
        QCOMPARE(mine.value("Наименование"), "Телесигналы");
        QVERIFY(!mine.pending());
    }
};

QTEST_MAIN(ArchiveSheetTest)
#include "ArchiveSheetTest.moc"
