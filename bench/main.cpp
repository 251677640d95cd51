// vrkbench [MODULE...] compares each window with a floor; see the README for the figures.
// vrkbench --profile perf|callgrind MODULE runs one full-size opening under the profiler and prints the top functions.
// It runs every measurement by starting itself again as: vrkbench --run window|burst|floor MODULE FILE

#include "Database.h"
#include "Measure.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int runs = 5;
constexpr int runTimeoutMs = 300000;
// What runOnce prints and measure expects; the fifth member of Sample, clientMs, is worked out in
// compare instead.
constexpr int figureCount = 4;
constexpr int reportLines = 50;
// The limits of the figures; the opening's own is each workload's.
constexpr double memoryRatioLimit = 1.0;
// The full database holds about ten times the rows of the small one, so an opening that grows in
// step with the data gives about 10: 900 ms against 90 ms, say.
constexpr double growthLimit = 11;
constexpr double burstRatioLimit = 0.5;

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
        // Local to the constructor, so it is gone before the first copy of master.db is made.
        Database database(m_folder.filePath("master.db"), Database::Empty);
        database.runScript(workload.script(divisor));
        for (const QString& table : workload.tables) {
            QSqlQuery count = database.runOnce("SELECT count(*) FROM " + table);
            // Adds up the tables that the window loads, filled or empty, for the rows figure of
            // the report.
            rows += count.next() ? count.value(0).toInt() : 0;
        }
    }

    // Runs this same program as a child with --run, so that each reading of peak memory belongs to
    // one opening alone, then takes the figures from its standard output.
    Sample measure(const QString& kind) const
    {
        QProcess run;
        start(run, QCoreApplication::applicationFilePath(), {"--run", kind, m_workload.module, freshCopy()});
        // waitForFinished also returns false at the timeout; the throw below then destroys the
        // QProcess, which kills the child.
        const bool finished = run.waitForFinished(runTimeoutMs) && run.exitStatus() == QProcess::NormalExit;
        // simplified drops the closing line break, so a good run splits into exactly four parts;
        // empty output gives one part and is refused.
        const QByteArrayList figures = run.readAllStandardOutput().simplified().split(' ');
        if (!finished || run.exitCode() != 0 || figures.size() != figureCount)
            throw std::runtime_error(m_workload.module + (" failed: " + run.readAllStandardError().toStdString()));
        // In the order of Sample's members and of runOnce's output; all three have to change
        // together.
        return {figures[0].toDouble(), figures[1].toDouble(), figures[2].toDouble(), figures[3].toDouble()};
    }

    /// One opening under `tool`, then the top functions of the tool's report on it.
    void profile(const QString& tool) const
    {
        const QString data = m_folder.filePath(tool + ".out");
        // Any tool name but perf takes the callgrind path. Its recording option names openWindow,
        // so after a renaming of that function in Measure.cpp nothing would be collected.
        const bool perf = tool == "perf";
        // perf samples the whole process; callgrind counts the opening's instructions alone, which repeat exactly.
        const QStringList recording =
            perf ? QStringList{"record", "--quiet", "-e", "cpu-clock", "-F", "4000", "-o", data, "--"}
                 : QStringList{"--tool=callgrind", "--toggle-collect=*openWindow*", "--callgrind-out-file=" + data};
        const QStringList window{QCoreApplication::applicationFilePath(), "--run", "window", m_workload.module,
                                 freshCopy()};
        const QByteArrayList figures =
            output(perf ? "perf" : "valgrind", recording + window).join(' ').simplified().split(' ');
        if (figures.size() == figureCount)
            std::printf("%s under %s: open_ms=%.0f server_ms=%.0f\n", m_workload.module, qPrintable(tool),
                        figures[0].toDouble(), figures[3].toDouble());
        perf ? printPerfReport(data) : printCallgrindReport(data);
    }

    int rows = 0;

private:
    void printPerfReport(const QString& data) const
    {
        const QStringList report{"report", "--stdio", "--quiet", "--no-children", "-F", "overhead,dso,sym", "-i", data};
        for (const QByteArray& line : output("perf", report).mid(0, reportLines))
            std::printf("%s\n", line.trimmed().constData());
    }

    void printCallgrindReport(const QString& data) const
    {
        // The totals and the top functions by their own instructions, then the server's answers with all they call.
        const QByteArrayList own = output("callgrind_annotate", {"--inclusive=no", data});
        // Starts at the totals and skips the header above them. When they are not found, lineWith
        // returns the size of the list and mid gives nothing to print.
        for (const QByteArray& line : own.mid(lineWith(own, "PROGRAM TOTALS"), reportLines))
            std::printf("%s\n", line.constData());
        const QByteArrayList withCallees = output("callgrind_annotate", {"--inclusive=yes", data});
        const QByteArray server = withCallees.value(lineWith(withCallees, ":EmbeddedServer::answer("));
        std::printf("\nInside the server's answers: %s\n", server.left(server.indexOf(')') + 1).trimmed().constData());
    }

    static int lineWith(const QByteArrayList& lines, const char* text)
    {
        const auto found =
            std::find_if(lines.begin(), lines.end(), [&](const QByteArray& line) { return line.contains(text); });
        return static_cast<int>(found - lines.begin());
    }

    QString freshCopy() const
    {
        const QString copy = m_folder.filePath("copy.db");
        // QFile::copy does not overwrite, so the previous copy goes first. The name is the same
        // each time: runs on one Specimen must follow one another, as measure and profile ensure
        // by waiting.
        QFile::remove(copy);
        QFile::copy(m_folder.filePath("master.db"), copy);
        return copy;
    }

    void start(QProcess& process, const QString& program, const QStringList& arguments) const
    {
        process.setWorkingDirectory(m_folder.path());
        process.start(program, arguments);
    }

    /// What the program printed, line by line; throws with its errors when it failed.
    QByteArrayList output(const QString& program, const QStringList& arguments) const
    {
        QProcess run;
        start(run, program, arguments);
        // A profiler can slow a run many times over, so there is no time limit as in measure.
        const bool finished = run.waitForFinished(-1) && run.exitStatus() == QProcess::NormalExit;
        if (!finished || run.exitCode() != 0)
            throw std::runtime_error(program.toStdString() + " failed: " + run.readAllStandardError().toStdString());
        return run.readAllStandardOutput().split('\n');
    }

private:
    const Workload& m_workload;
    QTemporaryDir m_folder;
};

// Takes the samples by value, so sorting leaves the caller's order alone. With five, index 2 is
// the third smallest; the list must not be empty. Each figure is ranked on its own, so the server
// and client medians need not add up to the opening's.
double median(std::vector<Sample> samples, double Sample::*figure)
{
    std::sort(samples.begin(), samples.end(), [&](const Sample& a, const Sample& b) { return a.*figure < b.*figure; });
    return samples[samples.size() / 2].*figure;
}

/// A figure that is over its limit, as the closing line names it, such as "CfgZones open_ratio=1.31 (limit 1.2)".
using Overruns = QStringList;

void check(Overruns& overruns, const Workload& workload, const char* name, double figure, double limit)
{
    if (figure > limit)
        overruns.append(QString("%1 %2=%3 (limit %4)").arg(workload.module, name).arg(figure, 0, 'f', 2).arg(limit));
}

void compare(const Workload& workload, Overruns& overruns)
{
    const Specimen full(workload, 1), tenth(workload, 10);
    std::vector<Sample> window, floor, small;
    for (int run = 0; run < runs; ++run) { // taken in turn, so that a busy moment hits all three alike
        // One run gives both the opening and the burst, since the opening's figures are fixed
        // before the burst is queued.
        window.push_back(full.measure("burst"));
        floor.push_back(full.measure("floor"));
        small.push_back(tenth.measure("window"));
    }
    for (Sample& sample : window)
        sample.clientMs = sample.openMs - sample.serverMs;
    const double openMs = median(window, &Sample::openMs);
    const double floorMs = median(floor, &Sample::openMs);
    const double openRatio = openMs / floorMs;
    const double memoryRatio = median(window, &Sample::peakKb) / median(floor, &Sample::peakKb);
    const double growth = openMs / median(small, &Sample::openMs);
    const double burstRatio = median(window, &Sample::burstMs) / openMs;
    std::printf("%s rows=%d open_ms=%.0f floor_ms=%.0f open_ratio=%.2f memory_ratio=%.2f growth=%.1f "
                "burst_ratio=%.2f server_ms=%.0f client_ms=%.0f\n",
                workload.module, full.rows, openMs, floorMs, openRatio, memoryRatio, growth, burstRatio,
                median(window, &Sample::serverMs), median(window, &Sample::clientMs));
    // Shows the line at once when the output goes to a pipe or a file, where it would otherwise
    // wait in the buffer.
    std::fflush(stdout);
    check(overruns, workload, "open_ratio", openRatio, workload.openRatioLimit);
    check(overruns, workload, "memory_ratio", memoryRatio, memoryRatioLimit);
    check(overruns, workload, "growth", growth, growthLimit);
    check(overruns, workload, "burst_ratio", burstRatio, burstRatioLimit);
}

void compareAll(const std::vector<const Workload*>& chosen)
{
    Overruns overruns;
    for (const Workload* workload : chosen)
        compare(*workload, overruns);
    // Overruns are only printed: main still returns 0 and keeps 1 for a run that failed.
    if (overruns.isEmpty())
        std::printf("Every figure is within its limit.\n");
    else
        std::printf("Over the limit: %s.\n", qPrintable(overruns.join(", ")));
}

void runOnce(const QString& kind, const Workload& workload, const QString& file)
{
    const Sample sample =
        kind == "floor" ? measureFloor(workload, file) : measureWindow(workload, file, kind == "burst");
    // The parent process parses this line, so nothing else may go to standard output in a --run
    // process.
    std::printf(
        "%s\n",
        qPrintable(
            QString("%1 %2 %3 %4").arg(sample.openMs).arg(sample.peakKb).arg(sample.burstMs).arg(sample.serverMs)));
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication, which picks its platform when constructed; the child processes
    // inherit it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    try {
        if (arguments.size() == 4 && arguments[0] == "--run") {
            runOnce(arguments[1], workloadOf(arguments[2]), arguments[3]);
        } else if (arguments.size() == 3 && arguments[0] == "--profile") {
            Specimen(workloadOf(arguments[2]), 1).profile(arguments[1]);
        } else {
            std::vector<const Workload*> chosen;
            for (const Workload& workload : workloads()) {
                if (arguments.isEmpty())
                    chosen.push_back(&workload);
            }
            // Names are resolved before the first measurement, so a misspelt one stops the program
            // at once. A name given twice is measured twice.
            for (const QString& module : arguments)
                chosen.push_back(&workloadOf(module));
            compareAll(chosen);
        }
        return 0;
    } catch (const std::runtime_error& error) {
        // A child's message goes to standard error, from where the parent's measure copies it into
        // its own exception.
        std::fprintf(stderr, "vrkbench: %s\n", error.what());
        return 1;
    }
}
