// Shows one VrkTools window on a database of its own: example-host DATABASE MODULE
// A database file that does not exist is created with the demo data.
#include <VrkTools/EmbeddedServer.h>
#include <VrkTools/ModuleRunner.h>

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstdlib>

static volatile std::sig_atomic_t closeRequested = 0;

// Without a usable display Qt gives up within QApplication's constructor, after lines of its own: one line and
// status 2 say it better, as for any other input that does not do.
static void reportNoDisplay(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    std::fputs("example-host: cannot open a display; check DISPLAY\n", stderr);
    std::_Exit(2);
}

int main(int argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(reportNoDisplay);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3)
        return std::fputs("usage: example-host DATABASE MODULE\n", stderr), 2;
    // Before the database: a wrong name must not leave a new file behind.
    const QStringList modules = QString(VRK_MODULES).split(',');
    if (!modules.contains(arguments[2], Qt::CaseInsensitive)) {
        std::fprintf(stderr, "example-host: unknown module '%s'; the modules are %s\n", qPrintable(arguments[2]),
                     qPrintable(modules.join(", ")));
        return 2;
    }

    // The windows speak Russian; this gives Qt's own buttons and dialogs the same language.
    QTranslator qtTexts;
    if (qtTexts.load("qtbase_ru", QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // By its full path: the loader looks neither beside this program nor in the prefix for it.
    QLibrary plugin(VRK_PLUGIN);
    const auto create = reinterpret_cast<ModuleFactory>(plugin.resolve("CppCliModule"));
    if (!create)
        return std::fprintf(stderr, "%s\n", qPrintable(plugin.errorString())), 1;

    // Destroyed in reverse: the window first, which needs the workstation, which needs the server.
    std::unique_ptr<EmbeddedServer> server;
    try {
        server = std::make_unique<EmbeddedServer>(arguments[1]);
    } catch (const ServerError& error) {
        return std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[1]), error.what()), 1;
    }
    CVrkCliApp workstation([&] { return server->openConnection(); }, QFileInfo(arguments[1]).absolutePath() + '/');
    QDir::setCurrent(workstation.path()); // where the windows put files of their own
    ModuleRunner module(std::unique_ptr<CVrkCliMod>(create(&workstation, qPrintable(arguments[2]))), arguments[2]);
    if (!module.window())
        return 2; // an unknown module: the runner has said so
    module.window()->show();
    module.start();

    // A termination request closes the window as its close button does: unsaved edits are asked about. The timer
    // runs within a modal dialog's loop too, and the dialog's caller still works on the window: the request waits.
    std::signal(SIGTERM, [](int) { closeRequested = 1; });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (closeRequested && !QApplication::activeModalWidget()) {
            closeRequested = 0;
            module.window()->close();
        }
    });
    poll.start(100);
    return QApplication::exec();
}
