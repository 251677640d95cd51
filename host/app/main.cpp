/*
 * Starts the host, shows the module windows and turns the outcome into an exit status. Options are
 * parsed first, so help and version need no display. run then builds the application, plug-in,
 * server and workstation in that order and destroys them in reverse. Window states are read from
 * an INI file before the modules start and written back after the window is gone.
 */
#include "HostWindow.h"
#include "Options.h"
#include "Startup.h"
#include "Termination.h"

#include <QDir>
#include <QSettings>

#include <cstdio>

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
    // Forces the write now, so that status can report a failure; it is just printed, and the exit
    // status stays 0.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        printFailure(qPrintable("cannot write " + settings.fileName()));
}

void showModules(const Plugin& plugin, CVrkCliApp& app, const QStringList& named, int termination)
{
    HostWindow window([&](const QString& name) { return plugin.create(&app, name.toLatin1()); });
    for (const QString& name : named.isEmpty() ? knownModules() : named) {
        // With no names given, modules that the plug-in lacks are passed over; one asked for by
        // name must exist.
        if (!window.addModule(name) && !named.isEmpty())
            throw StartError(QString("%1 has no module '%2'").arg(plugin.file, name));
    }
    window.show();
    window.startModules();
    // A signal that came during the start is still waiting on the descriptor and is taken once
    // exec runs.
    new TerminationWatch(termination, &window);
    QApplication::exec();
}

void run(const Options& options, char** argv)
{
    const int termination = TerminationWatch::block();
    const auto application = createApplication(argv);
    const Plugin plugin = loadPlugin();
    const auto server = openServer(options.database);
    // The connector refers to server, which is declared earlier and so outlives app.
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
