#include "Scenario.h"

namespace {

/// What every item view of the window shows, as text.
QString viewsText(Workstation& mine)
{
    QString text;
    for (const QAbstractItemView* view : mine.window()->findChildren<QAbstractItemView*>()) {
        if (view->isVisibleTo(mine.window()))
            text += view->objectName() + ": " + tableText(view) + '\n';
    }
    return text;
}

/// The rows that a press removed and added, table by table. Each press has a database of its own, whose dates
/// follow the clock, so two presses are compared by what they changed.
QStringList changes(const QString& before, const QString& after)
{
    const auto rowsOf = [](const QString& dump) {
        QSet<QString> rows;
        for (const QString& table : dump.split('\n', Qt::SkipEmptyParts)) {
            const QString name = table.section(": ", 0, 0);
            for (const QString& row : table.section(": ", 1).split("; "))
                rows.insert(name + ": " + row);
        }
        return rows;
    };
    const QSet<QString> rowsBefore = rowsOf(before), rowsAfter = rowsOf(after);
    QStringList changed;
    for (const QString& row : rowsBefore - rowsAfter)
        changed.append("- " + row);
    for (const QString& row : rowsAfter - rowsBefore)
        changed.append("+ " + row);
    changed.sort();
    return changed;
}

/// One press of an action on a fresh database, with its n-th request failing (none for 0).
struct Press
{
    Press(const char* module, const Scenario::Action& action, int failingRequest, Line::Failure how)
    {
        TestServer server;
        Workstation mine(server, module);
        prepared = takeStep(mine, action.prepare);
        mine.modals().takeMessages();
        Workstation::takeLog();
        before = server.dump();
        shownBefore = viewsText(mine);
        pendingBefore = mine.window()->hasUnsavedEdits();

        // A host killed as a request begins leaves what the server holds at that moment.
        mine.line.beforeRequest = [&](const QByteArray&, const QByteArray&) { atRequests.append(server.dump()); };
        const int start = mine.line.requests.size();
        mine.line.failRequest(failingRequest, how);
        pressed = takeStep(mine, action.press);
        mine.line.beforeRequest = nullptr;

        requests = mine.line.requests.mid(start);
        failed = mine.line.failures > 0;
        after = server.dump();
        told = mine.modals().takeMessages();
        shownAfter = viewsText(mine);
        pendingAfter = mine.window()->hasUnsavedEdits();
    }

    bool prepared = false;
    bool pressed = false;
    bool failed = false;
    QString before, after;
    QStringList atRequests;
    QStringList requests;
    QStringList told;
    QString shownBefore, shownAfter;
    bool pendingBefore = false, pendingAfter = false;
};

/// The press stores all or nothing: killed as any of its requests begins, or with any of them failing in any way.
void checkAction(const char* module, const Scenario::Action& action, Share& share)
{
    const QByteArray what = QByteArray(module) + ", " + action.name;
    const Press healthy(module, action, 0, Line::Lost);
    QVERIFY2(healthy.prepared && healthy.pressed, what);
    QVERIFY2(healthy.after != healthy.before, what + ": stores nothing");
    const auto writes = std::count_if(healthy.requests.begin(), healthy.requests.end(), [](const QString& request) {
        return request.startsWith("SqlUpdate") || request.startsWith("REMOVE");
    });
    QVERIFY2(writes == 1, what + ": " + healthy.requests.join(", ").toUtf8());
    for (const QString& held : healthy.atRequests)
        QVERIFY2(held == healthy.before || held == healthy.after, what + ": half stored when killed");

    const QStringList healthyChanges = changes(healthy.before, healthy.after);
    for (int n = 1; n <= healthy.requests.size(); ++n) {
        for (const Line::Failure how : {Line::Lost, Line::Refused, Line::RefusedMidway}) {
            if (!share.takesNext())
                continue;
            const Press press(module, action, n, how);
            const QByteArray where =
                what +
                QString(", request %1 (%2), failure %3").arg(n).arg(press.requests.value(n - 1)).arg(how).toUtf8();
            QVERIFY2(press.failed, where);
            QVERIFY2(press.after == press.before || changes(press.before, press.after) == healthyChanges,
                     where + ": half stored");
            if (press.after != press.before)
                continue;
            // Beside the questions that the healthy press puts too.
            QVERIFY2(press.told.size() == healthy.told.size() + 1, where + ": told " + press.told.join(" | ").toUtf8());
            QVERIFY2(press.pendingAfter == press.pendingBefore, where + ": pending edits lost");
            QCOMPARE(press.shownAfter, press.shownBefore);
        }
    }
}

} // namespace

class FailingActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyActionIsAllOrNothing()
    {
        Share mine;
        for (const Scenario& scenario : allScenarios()) {
            for (const Scenario::Action& action : scenario.actions) {
                checkAction(scenario.module, action, mine);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
};

QTEST_MAIN(FailingActionsTest)
#include "FailingActionsTest.moc"
