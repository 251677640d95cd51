/*
 * Gathers the windows' scenarios into test rows, deals them out to parallel processes, and runs
 * single steps so that no pop-up or unused answer reaches the next one.
 */
#include "Scenario.h"

std::vector<Scenario> allScenarios()
{
    return {archiveScenario(), calcScenario(), permissionsScenario(), zonesScenario(), orgStructureScenario()};
}

void addScenarioRows()
{
    static Share mine; // the rows of all the program's tests are dealt in one turn
    QTest::addColumn<Scenario>("scenario");
    for (const Scenario& scenario : allScenarios()) {
        if (mine.takesNext())
            QTest::newRow(scenario.module) << scenario;
    }
}

Share::Share()
{
    const QStringList share = qEnvironmentVariable("VRK_TEST_SHARE").split('/');
    const int number = share.first().toInt(), count = share.last().toInt();
    // "3/8" takes the 3rd, 11th and 19th walk. An unset variable, "9/8" or text that is no number,
    // which toInt turns into 0, leaves the defaults of 1 of 1, which take every walk.
    if (share.size() == 2 && number >= 1 && number <= count) {
        m_number = number;
        m_count = count;
    }
}

bool takeStep(Workstation& workstation, const Scenario::Step& step)
{
    const bool taken = step(workstation);
    workstation.settle();
    workstation.modals().forgetAnswers();
    // Checked after settling, so that a pop-up opened by a queued event is dismissed too.
    if (!workstation.popUpText().isEmpty())
        workstation.window()->PopMessageBoxCreate()->reject();
    workstation.settle();
    return taken;
}

QString findLeftovers(TestServer& server, const Scenario& scenario)
{
    QString found;
    for (const QString& query : scenario.leftovers)
        found += server.query(query);
    return found;
}
