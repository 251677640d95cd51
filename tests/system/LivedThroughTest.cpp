/*
 * Takes each scenario through a change made by another session and checks the window against one
 * opened afterwards on the same server. The three tests differ in what the window is doing when
 * the change comes: only showing the record, holding an unsaved edit of it, or holding an edit of
 * a record that gets deleted.
 */
#include "Scenario.h"

namespace {

// Line by line, so that a failure names the first difference.
void compareWithFreshWindow(TestServer& server, Workstation& mine, const Scenario& scenario)
{
    // Read before the second window opens, so that opening it cannot affect what is compared.
    const QStringList lived = scenario.everything(mine).split('\n');
    Workstation fresh(server, scenario.module);
    QCOMPARE(lived, scenario.everything(fresh).split('\n'));
}

// Wraps a change on the server as a step of the window, so both go through takeStep. The change
// itself needs no workstation.
bool happens(Workstation& mine, TestServer& server, const Scenario::Change& change)
{
    return takeStep(mine, [&](Workstation&) { return change(server); });
}

} // namespace

class LivedThroughTest : public QObject
{
    Q_OBJECT

private slots:
    void browsingWindowShowsWhatAFreshOneShows_data() { addScenarioRows(); }
    void browsingWindowShowsWhatAFreshOneShows()
    {
        QFETCH(Scenario, scenario);
        for (const Scenario::Change& change : {scenario.changeElsewhere, scenario.deleteShown}) {
            TestServer server;
            Workstation mine(server, scenario.module);
            const QString before = scenario.everything(mine);
            QVERIFY(takeStep(mine, scenario.showRecord));
            QVERIFY(happens(mine, server, change));
            // Without this the comparison below would prove little, since a change that shows
            // nowhere leaves both windows alike.
            QVERIFY(scenario.everything(mine) != before);
            // A window that only shows records must not write in answer to another session's
            // change.
            QCOMPARE(mine.line.requests.filter("SqlUpdate"), QStringList());
            compareWithFreshWindow(server, mine, scenario);
        }
    }

    void pendingEditSurvivesChanges_data() { addScenarioRows(); }
    void pendingEditSurvivesChanges()
    {
        QFETCH(Scenario, scenario);
        TestServer server;
        Workstation mine(server, scenario.module);
        QVERIFY(takeStep(mine, scenario.showRecord) && takeStep(mine, scenario.beginEdit));
        QVERIFY(happens(mine, server, scenario.changeElsewhere));
        QVERIFY(mine.window()->hasUnsavedEdits());
        QVERIFY2(scenario.shownText(mine).contains(editedText), qPrintable(scenario.shownText(mine)));
        // The edit must still be in the window alone; otherwise the query after the save would
        // prove nothing.
        QVERIFY(!server.dump().contains(editedText));

        QVERIFY(takeStep(mine, scenario.save));
        QCOMPARE(server.query(scenario.editedFieldQuery), editedText);
        // Exactly one occurrence: the save must not put the text into a second record or field.
        QCOMPARE(server.dump().count(editedText), 1);
        QVERIFY(!mine.window()->hasUnsavedEdits());
        compareWithFreshWindow(server, mine, scenario);
    }

    void pendingEditGoesWithItsRecord_data() { addScenarioRows(); }
    void pendingEditGoesWithItsRecord()
    {
        QFETCH(Scenario, scenario);
        TestServer server;
        Workstation mine(server, scenario.module);
        QVERIFY(takeStep(mine, scenario.showRecord) && takeStep(mine, scenario.beginEdit));
        QVERIFY(happens(mine, server, scenario.deleteShown));
        QVERIFY(!mine.window()->hasUnsavedEdits());
        QVERIFY(!scenario.shownText(mine).contains(editedText));

        const QString stored = server.dump();
        // The result is ignored, because with no edit left the save may have nothing to do. What
        // counts is that the stored data stays the same and the deleted record is not written
        // back.
        takeStep(mine, scenario.save);
        compareWithFreshWindow(server, mine, scenario);
        QCOMPARE(server.dump(), stored);
    }
};

QTEST_MAIN(LivedThroughTest)
#include "LivedThroughTest.moc"
