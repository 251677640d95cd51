// vrkbench [MODULE...] compares each window with a floor; see the README for the figures.
// It runs every measurement by starting itself again as: vrkbench --run window|burst|floor MODULE FILE

#include "Database.h"
#include "Measure.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int runs = 5;
constexpr int runTimeoutMs = 300000;

const Workload& workloadOf(const QString& module)
{
    for (const Workload& workload : workloads()) {
        if (module.compare(workload.module, Qt::CaseInsensitive) == 0)
            return workload;
    }
    throw std::runtime_error("unknown module " + module.toStdString());
}

/// A generated database, of which every run gets a fresh copy.
class Specimen
{
public:
    Specimen(const Workload& workload, int divisor) : m_workload(workload)
    {
        Database database(m_folder.filePath("master.db"), Database::Empty);
        database.runScript(workload.script(divisor));
        for (const QString& table : workload.tables) {
            QSqlQuery count = database.runOnce("SELECT count(*) FROM " + table);
            rows += count.next() ? count.value(0).toInt() : 0;
        }
    }

    Sample measure(const QString& kind) const
    {
        const QString copy = m_folder.filePath("copy.db");
        QFile::remove(copy);
        QFile::copy(m_folder.filePath("master.db"), copy);
        QProcess run;
        run.setWorkingDirectory(m_folder.path());
        run.start(QCoreApplication::applicationFilePath(), {"--run", kind, m_workload.module, copy});
        const bool finished = run.waitForFinished(runTimeoutMs) && run.exitStatus() == QProcess::NormalExit;
        const QByteArrayList figures = run.readAllStandardOutput().simplified().split(' ');
        if (!finished || run.exitCode() != 0 || figures.size() != 3)
            throw std::runtime_error(m_workload.module + (" failed: " + run.readAllStandardError().toStdString()));
        return {figures[0].toDouble(), figures[1].toDouble(), figures[2].toDouble()};
    }

    int rows = 0;

private:
    const Workload& m_workload;
    QTemporaryDir m_folder;
};

double median(std::vector<Sample> samples, double Sample::*figure)
{
    std::sort(samples.begin(), samples.end(), [&](const Sample& a, const Sample& b) { return a.*figure < b.*figure; });
    return samples[samples.size() / 2].*figure;
}

void compare(const Workload& workload)
{
    const Specimen full(workload, 1), tenth(workload, 10);
    std::vector<Sample> window, floor, small;
    for (int run = 0; run < runs; ++run) { // taken in turn, so that a busy moment hits all three alike
        window.push_back(full.measure("burst"));
        floor.push_back(full.measure("floor"));
        small.push_back(tenth.measure("window"));
    }
    const double openMs = median(window, &Sample::openMs);
    std::printf("%s rows=%d open_ms=%.0f open_ratio=%.2f memory_ratio=%.2f growth=%.1f burst_ratio=%.2f\n",
                workload.module, full.rows, openMs, openMs / median(floor, &Sample::openMs),
                median(window, &Sample::peakKb) / median(floor, &Sample::peakKb),
                openMs / median(small, &Sample::openMs), median(window, &Sample::burstMs) / openMs);
    std::fflush(stdout);
}

void runOnce(const QString& kind, const Workload& workload, const QString& file)
{
    const Sample sample =
        kind == "floor" ? measureFloor(workload, file) : measureWindow(workload, file, kind == "burst");
    std::printf("%s\n", qPrintable(QString("%1 %2 %3").arg(sample.openMs).arg(sample.peakKb).arg(sample.burstMs)));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    try {
        if (arguments.size() == 4 && arguments[0] == "--run") {
            runOnce(arguments[1], workloadOf(arguments[2]), arguments[3]);
        } else if (arguments.isEmpty()) {
            std::for_each(workloads().begin(), workloads().end(), compare);
        } else {
            for (const QString& module : arguments)
                compare(workloadOf(module));
        }
        return 0;
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "vrkbench: %s\n", error.what());
        return 1;
    }
}
