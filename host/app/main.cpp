#include "HostWindow.h"
#include "Options.h"
#include "Startup.h"

#include <QDir>
#include <QSettings>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

constexpr char statesFile[] = "windows.ini";

void loadStates(CVrkCliApp& app)
{
    const QSettings settings(app.path() + statesFile, QSettings::IniFormat);
    for (const QString& module : settings.childKeys())
        app.windowStates[module] = settings.value(module).toString();
}

void saveStates(const CVrkCliApp& app)
{
    QSettings settings(app.path() + statesFile, QSettings::IniFormat);
    for (auto state = app.windowStates.begin(); state != app.windowStates.end(); ++state)
        settings.setValue(state.key(), state.value());
    settings.sync();
    if (settings.status() != QSettings::NoError)
        printFailure(qPrintable("cannot write " + settings.fileName()));
}

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// Must run before any thread is started, which would otherwise take the signals itself.
int watchTermination()
{
    const sigset_t set = terminationSignals();
    sigprocmask(SIG_BLOCK, &set, nullptr);
    return signalfd(-1, &set, SFD_CLOEXEC);
}

// Ctrl+C or a termination request closes the window the ordinary way, so that unsaved edits are asked about.
// A second one ends the process.
void closeOnTermination(int descriptor, QWidget* window)
{
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [descriptor, window] {
        signalfd_siginfo received;
        if (read(descriptor, &received, sizeof received) <= 0)
            return;
        const sigset_t set = terminationSignals();
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        if (!QApplication::activeModalWidget())
            window->close();
    });
}

void showModules(const Plugin& plugin, CVrkCliApp& app, const QStringList& named, int termination)
{
    HostWindow window([&](const QString& name) { return plugin.create(&app, name.toLatin1()); });
    for (const QString& name : named.isEmpty() ? knownModules() : named) {
        if (!window.addModule(name) && !named.isEmpty())
            throw StartError(QString("%1 has no module '%2'").arg(plugin.file, name));
    }
    window.show();
    window.startModules();
    closeOnTermination(termination, &window);
    QApplication::exec();
}

void run(const Options& options, char** argv)
{
    const int termination = watchTermination();
    const auto application = createApplication(argv);
    const Plugin plugin = loadPlugin();
    const auto server = openServer(options.database);
    CVrkCliApp app([&] { return server->openConnection(); }, dataFolder());
    app.libraryFile = plugin.file;
    if (!QDir::setCurrent(app.path()))
        throw StartError("cannot enter the data folder " + app.path());
    loadStates(app);
    showModules(plugin, app, options.modules, termination);
    saveStates(app);
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    try {
        const Options options = parseOptions(arguments);
        if (options.textToPrint.isEmpty())
            run(options, argv);
        else
            std::puts(qPrintable(options.textToPrint));
        return 0;
    } catch (const StartError& error) {
        printFailure(error.what());
        return ExitBadInput;
    }
}
