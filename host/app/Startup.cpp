/*
 * Carries out the start-up steps that run calls in turn. Failures become StartError, except a
 * missing display, which ends the process inside createApplication. That step has to come first:
 * the plug-in's path needs the application's folder, and the data folder is derived from the
 * application name set there.
 */
#include "Startup.h"

#include "Options.h"

#include <QDir>
#include <QLibrary>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace {

void reportNoDisplay(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    printFailure("cannot open a display; check DISPLAY");
    // Returning from a fatal message would let Qt abort; _Exit ends at once, without destructors
    // or exit handlers that would meet a half-built application.
    std::_Exit(ExitBadInput);
}

} // namespace

void printFailure(const char* text)
{
    std::fprintf(stderr, "vrkhost: %s\n", text);
}

std::unique_ptr<QApplication> createApplication(char** argv)
{
    // Static because Qt keeps a reference to argc for as long as the application lives.
    static int argc = 1; // the arguments are ours, not Qt's
    const QtMessageHandler previous = qInstallMessageHandler(reportNoDisplay);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName("vrkhost");

    auto* russian = new QTranslator(application.get());
    if (russian->load("qtbase_ru", QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(russian);
    return application;
}

Plugin loadPlugin()
{
    QLibrary library(QDir::cleanPath(QApplication::applicationDirPath() + "/" VRK_LIBRARY_FOLDER "/libVrkTools.so.2"));
    const auto create = reinterpret_cast<ModuleFactory>(library.resolve("CppCliModule"));
    if (!create)
        throw StartError("cannot load the plug-in: " + library.errorString());
    return {library.fileName(), create};
}

QString dataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir().mkpath(folder))
        throw StartError("cannot create the data folder " + folder);
    return folder + '/';
}

std::unique_ptr<EmbeddedServer> openServer(const QString& path)
{
    // Made absolute because run later changes the current folder: --db my.db given in /tmp stays
    // /tmp/my.db.
    const QString file = path.isEmpty() ? dataFolder() + "vrkhost.db" : QFileInfo(path).absoluteFilePath();
    try {
        return std::make_unique<EmbeddedServer>(file);
    } catch (const ServerError& error) {
        throw StartError(file + ": " + error.what());
    }
}
