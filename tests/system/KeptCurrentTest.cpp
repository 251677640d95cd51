// Random changes from another session, mixed with the window's own actions, with and without the events taken in
// between. A window kept current by notifications must show what a fresh opening shows, and whatever it sends must
// rest on what the server holds: a value that another session has already replaced must never be sent back.
//
// VRK_SEED=<n> replays one seed, VRK_SEEDS=<count> runs the seeds from 1 to count; by default a few fixed ones run.

#include "KeptCurrent.h"

#include <QTreeView>

namespace {

QList<unsigned> seedsFor(const Window& window)
{
    if (const int one = qEnvironmentVariableIntValue("VRK_SEED"); one > 0)
        return {unsigned(one)};
    const int count = qEnvironmentVariableIntValue("VRK_SEEDS");
    QList<unsigned> all;
    for (int seed = 1; seed <= count; ++seed)
        all.append(seed);
    return count > 0 ? all : window.seeds;
}

/// Leaves no pop-up or refused edit behind, so that the window can be read row by row.
void putAway(Workstation& mine, const Window& window)
{
    mine.settle();
    while (answerPopUp(mine, QDialogButtonBox::Ok) || answerPopUp(mine, QDialogButtonBox::No))
        mine.settle();
    if (mine.window()->hasUnsavedEdits())
        mine.trigger(window.cancel);
    mine.modals().forgetAnswers();
    mine.settle();
}

/// The row with the same path and key: two rows may share a path, such as an object put twice into a zone.
QModelIndex sameRow(const QAbstractItemView* view, const QModelIndex& row)
{
    for (const QModelIndex& candidate : rowsBelow(view->model())) {
        if (rowPath(candidate) == rowPath(row) && keyOfRow(candidate) == keyOfRow(row))
            return candidate;
    }
    return {};
}

QString currentSheet(Workstation& desk, const Window& window)
{
    return currentPath(desk.view(window.tree)) + ": " + window.scenario.shownText(desk);
}

} // namespace

Q_DECLARE_METATYPE(Window)

class KeptCurrentTest : public QObject
{
    Q_OBJECT

private slots:
    void windowKeptCurrentMatchesFreshOpening_data()
    {
        QTest::addColumn<Window>("window");
        Share mine;
        for (const Window& window : keptCurrentWindows()) {
            if (mine.takesNext())
                QTest::newRow(window.scenario.module) << window;
        }
    }
    void windowKeptCurrentMatchesFreshOpening()
    {
        QFETCH(Window, window);
        QStringList failed;
        const QList<unsigned> seeds = seedsFor(window);
        for (const unsigned seed : seeds) {
            if (const QString fault = runSeed(seed, window); !fault.isEmpty())
                failed.append(QString("VRK_SEED=%1 %2: %3").arg(seed).arg(window.scenario.module, fault));
        }
        QVERIFY2(failed.isEmpty(), qPrintable(QString("%1 of %2 seeds failed; the first: %3")
                                                  .arg(failed.size())
                                                  .arg(seeds.size())
                                                  .arg(failed.value(0))));
    }

private:
    /// The first fault that the seed finds, or nothing. The steps go to the log in full, since a message is cut short;
    /// a replayed seed logs them always.
    static QString runSeed(unsigned seed, const Window& window)
    {
        TestServer server;
        Workstation mine(server, window.scenario.module);
        Run run(seed, window, server, mine);
        for (int count = run.number(8, 16); count > 0; --count) {
            if (run.chance(40))
                run.step(run.oneOf(run.chance(30) ? window.besides : window.changes));
            else
                run.step(run.oneOf(window.actions));
            if (run.chance(50))
                run.step(settled);
        }
        putAway(mine, window);
        const QString fault = firstDifference(run, server, mine, window);
        if (!fault.isEmpty() || qEnvironmentVariableIsSet("VRK_SEED"))
            qInfo().noquote() << "VRK_SEED=" + QString::number(seed) << window.scenario.module << fault
                              << "\nsteps:" << run.steps.join(" / ");
        return fault;
    }

    static QString firstDifference(Run& run, TestServer& server, Workstation& mine, const Window& window)
    {
        if (!run.faults.isEmpty())
            return run.faults.join('\n');
        Workstation fresh(server, window.scenario.module);
        if (window.mode)
            fresh.trigger(window.mode) && mine.trigger(window.mode);
        const QString shown = currentSheet(mine, window);
        const bool hasCurrent = mine.view(window.tree)->currentIndex().isValid();
        if (hasCurrent)
            fresh.click(fresh.view(window.tree),
                        sameRow(fresh.view(window.tree), mine.view(window.tree)->currentIndex()));
        if (hasCurrent && !fresh.view(window.tree)->currentIndex().isValid())
            return "the current row " + shown + "\nis missing in a fresh opening, which shows\n" +
                   treeText(fresh.view(window.tree)) + "\nwhere the window shows\n" + treeText(mine.view(window.tree));
        if (hasCurrent && shown != currentSheet(fresh, window))
            return "the current row's sheet\n" + shown + "\nis not stored as\n" + currentSheet(fresh, window);
        const QStringList lived = window.scenario.everything(mine).split('\n');
        const QStringList opened = window.scenario.everything(fresh).split('\n');
        for (int line = 0; line < std::max(lived.size(), opened.size()); ++line) {
            if (lived.value(line) != opened.value(line))
                return "kept current\n" + lived.value(line) + "\nopened fresh\n" + opened.value(line);
        }
        return {};
    }
};

QTEST_MAIN(KeptCurrentTest)
#include "KeptCurrentTest.moc"
