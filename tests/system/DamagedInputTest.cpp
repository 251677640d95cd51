#include "Scenario.h"

#include <QRandomGenerator>

namespace {

/// Cuts messages short or flips their bytes, the same way for the same seed.
class Vandal
{
public:
    explicit Vandal(quint32 seed) : m_random(seed) {}

    void attack(Line& line)
    {
        line.tamperWithReply = [this](const QByteArray&, Reply& reply) {
            if (m_random.bounded(4) == 0)
                damage(reply.payload);
        };
        line.tamperWithNotification = [this](Notification& notification) {
            QByteArray* parts[] = {&notification.key, &notification.info, &notification.record};
            if (m_random.bounded(2) == 0)
                damage(*parts[m_random.bounded(3)]);
        };
    }

    int damaged = 0;

private:
    void damage(QByteArray& bytes)
    {
        if (bytes.isEmpty())
            return;
        ++damaged;
        const int position = m_random.bounded(bytes.size());
        if (m_random.bounded(2) == 0)
            bytes.truncate(position);
        else
            bytes[position] = static_cast<char>(bytes[position] ^ m_random.bounded(1, 256));
    }

    QRandomGenerator m_random;
};

/// One walk through the window with its line damaged the seed's way; adds the number of damaged messages.
void walkDamaged(const Scenario& scenario, quint32 seed, int& damaged)
{
    TestServer server;
    Vandal vandal(seed);
    Workstation mine(server, scenario.module, Workstation::StartLater);
    if (seed % 2) // a damaged start often leaves nothing to use, so half of the runs start unharmed
        vandal.attack(mine.line);
    mine.start();
    vandal.attack(mine.line);
    takeStep(mine, scenario.showRecord);
    takeStep(mine, [&](Workstation&) { return scenario.changeElsewhere(server); });
    for (const Scenario::Step& step : scenario.mainPath)
        takeStep(mine, step);
    scenario.everything(mine);
    const QByteArray where = QString("%1, seed %2").arg(scenario.module).arg(seed).toUtf8();
    QVERIFY2(server.query("PRAGMA integrity_check") == "ok", where);
    damaged += vandal.damaged;
}

} // namespace

class DamagedInputTest : public QObject
{
    Q_OBJECT

private slots:
    // A crash or a sanitizer report ends the program; what is left to check is that the damage stayed out of the file.
    void damagedInputCrashesNothing()
    {
        Share mine;
        int damaged = 0;
        for (const Scenario& scenario : allScenarios()) {
            for (quint32 seed = 1; seed <= 16; ++seed) {
                if (mine.takesNext())
                    walkDamaged(scenario, seed, damaged);
            }
        }
        QVERIFY(damaged > 0);
    }
};

QTEST_MAIN(DamagedInputTest)
#include "DamagedInputTest.moc"
