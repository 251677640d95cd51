/*
 * Checks that a window survives the failure of any single request on its main path. A Walk does
 * all its work in the constructor and keeps what it saw in its fields. failEachRequest takes one
 * healthy walk as the measure, then repeats the path with request n failing, and compares the
 * messages, the stored data and the leftovers.
 */
#include "Scenario.h"

namespace {

/// One walk along a window's main path, on a fresh database.
struct Walk
{
    Walk(const Scenario& scenario, int failingRequest, Line::Failure how)
    {
        TestServer server;
        // Started later, so that the failure and the reply hook are in place before the first
        // request; the requests of the start are numbered too.
        Workstation mine(server, scenario.module, Workstation::StartLater);
        QString stored = server.dump();
        mine.line.failRequest(failingRequest, how);
        // An accepted write moves the baseline, and a refused one must leave the database equal to
        // it. One difference marks the whole walk.
        mine.line.tamperWithReply = [&](const QByteArray& request, const Reply& reply) {
            if (isWrite(request) && reply.code == ReplyOk)
                stored = server.dump();
            else if (isWrite(request))
                halfStored |= server.dump() != stored;
        };

        take(mine, [](Workstation& starting) {
            starting.start();
            return true;
        });
        startRequests = mine.line.requests.size();
        for (const Scenario::Step& step : scenario.mainPath)
            take(mine, step);
        requests = mine.line.requests;
        leftovers = findLeftovers(server, scenario);
    }

    static bool isWrite(const QString& request)
    {
        return request.startsWith("SqlUpdate") || request.startsWith("REMOVE");
    }

    void take(Workstation& mine, const Scenario::Step& step)
    {
        const int failuresBefore = mine.line.failures;
        // The &= does not short-circuit, so the remaining steps still run after one has failed.
        complete &= takeStep(mine, step);
        // Messages are emptied after each step, so those of a failure are not mixed with those of
        // earlier steps.
        const QStringList said = mine.modals().takeMessages() + Workstation::takeLog();
        told += said;
        if (mine.line.failures > failuresBefore)
            toldAtFailure = said;
    }

    QStringList requests;
    int startRequests = 0;
    bool complete = true;
    bool halfStored = false;
    QString leftovers;
    QStringList told;
    QStringList toldAtFailure;
};

/// Fails each request of the window's main path in turn, in each way, where the share takes that walk.
void failEachRequest(const Scenario& scenario, Share& share)
{
    const Walk healthy(scenario, 0, Line::Lost);
    QVERIFY2(healthy.complete, scenario.module);
    QVERIFY2(healthy.requests.filter("SqlUpdate").size() >= 3, scenario.module); // an addition, an edit and a deletion
    QCOMPARE(healthy.leftovers, "");
    // A text that the healthy walk also gave, such as a question before deleting, is no report of
    // a failure.
    const auto isUsual = [&](const QString& text) { return healthy.told.contains(text); };

    for (int n = 1; n <= healthy.requests.size(); ++n) {
        for (const Line::Failure how : {Line::Lost, Line::RefusedMidway}) {
            if (!share.takesNext())
                continue;
            const Walk walk(scenario, n, how);
            // Gives an empty name if this walk sent fewer than n requests.
            const QString request = walk.requests.value(n - 1);
            const QByteArray where =
                QString("%1, request %2 (%3), failure %4").arg(scenario.module).arg(n).arg(request).arg(how).toUtf8();
            // all_of is true for an empty list, so a step that said nothing counts as not
            // reported.
            const bool reported = !std::all_of(walk.toldAtFailure.begin(), walk.toldAtFailure.end(), isUsual);
            // A failed read after the start may pass silently; the checks below hold for it all
            // the same.
            if (n <= healthy.startRequests || Walk::isWrite(request))
                QVERIFY2(reported, where);
            QVERIFY2(!walk.halfStored, where);
            QVERIFY2(walk.leftovers.isEmpty(), where + " left " + walk.leftovers.toUtf8());
        }
    }
}

} // namespace

class FailingRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyRequestCanFail()
    {
        Share mine;
        for (const Scenario& scenario : allScenarios()) {
            failEachRequest(scenario, mine);
            // A failed QVERIFY2 returns only from failEachRequest, so the loop has to stop itself.
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_MAIN(FailingRequestsTest)
#include "FailingRequestsTest.moc"
