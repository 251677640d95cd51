#include "Scenario.h"

void addScenarioRows()
{
    const std::vector<Scenario> scenarios{archiveScenario(), calcScenario(), permissionsScenario(), zonesScenario(),
                                          orgStructureScenario()};
    QTest::addColumn<Scenario>("scenario");
    for (const Scenario& scenario : scenarios)
        QTest::newRow(scenario.module) << scenario;
}

bool takeStep(Workstation& workstation, const Scenario::Step& step)
{
    const bool taken = step(workstation);
    workstation.settle();
    workstation.modals().forgetAnswers();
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
