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

/// The lines of a dump that a press took away, and those that it brought. A fresh database takes some times from the
/// clock, such as the change times of passwords, so that presses on two of them are compared by what they changed.
QStringList changeOf(const QString& before, const QString& after)
{
    const QStringList was = before.split('\n'), is = after.split('\n');
    QStringList change;
    for (const QString& line : was) {
        if (!is.contains(line))
            change.append("- " + line);
    }
    for (const QString& line : is) {
        if (!was.contains(line))
            change.append("+ " + line);
    }
    return change;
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

        // A host killed as a request begins leaves what the server holds at that moment. What the press shows before
        // its first request are its questions, which tell nothing of how it went.
        mine.line.beforeRequest = [&](const QByteArray&, const QByteArray&) {
            if (atRequests.isEmpty())
                mine.modals().takeMessages();
            atRequests.append(server.dump());
        };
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

/// What the press told beyond what the healthy one did, such as the question that a confirmed deletion asks.
QStringList toldBeyond(QStringList told, const QStringList& healthy)
{
    for (const QString& message : healthy)
        told.removeOne(message);
    return told;
}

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

    for (int n = 1; n <= healthy.requests.size(); ++n) {
        for (const Line::Failure how : {Line::Lost, Line::Refused, Line::RefusedMidway}) {
            if (!share.takesNext())
                continue;
            const Press press(module, action, n, how);
            const QByteArray where =
                what +
                QString(", request %1 (%2), failure %3").arg(n).arg(press.requests.value(n - 1)).arg(how).toUtf8();
            QVERIFY2(press.failed, where);
            QVERIFY2(press.after == press.before ||
                         changeOf(press.before, press.after) == changeOf(healthy.before, healthy.after),
                     where + ": half stored");
            if (press.after != press.before)
                continue;
            QVERIFY2(toldBeyond(press.told, healthy.told).size() == 1,
                     where + ": told " + press.told.join(" | ").toUtf8());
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
