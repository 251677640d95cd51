/*
 * Turns the command line into an Options value or a StartError. A request for help or the version
 * returns early with just textToPrint filled; otherwise the database name is checked and the
 * module names are collected. Those names are matched against the list compiled in as VRK_MODULES,
 * which also feeds the usage text.
 */
#include "Options.h"

#include <QCommandLineParser>

namespace {

QString usage()
{
    return QString("Usage: vrkhost [--db FILE] [MODULE...]\n"
                   "Shows the VrkTools windows on an embedded server.\n\n"
                   "  MODULE     %1 (default: all)\n"
                   "  --db FILE  the database; one that does not exist is created with demo data\n"
                   "             (default: vrkhost.db in $XDG_DATA_HOME/vrkhost, or ~/.local/share/vrkhost)\n"
                   "  --help     print this text\n"
                   "  --version  print the version")
        .arg(knownModules().join(", "));
}

QString moduleNamed(const QString& name)
{
    // Returns the listed spelling, not the typed one, so the duplicate check in parseOptions can
    // compare exactly: for a listed Foo, the arguments foo FOO are refused as named twice.
    for (const QString& known : knownModules()) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    }
    throw StartError(QString("unknown module '%1'; the modules are %2").arg(name, knownModules().join(", ")));
}

} // namespace

QStringList knownModules()
{
    return QString(VRK_MODULES).split(',');
}

Options parseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions(
        {{"db", {}, "FILE"}, QCommandLineOption(QStringList{"h", "help"}), QCommandLineOption("version")});
    if (!parser.parse(arguments))
        throw StartError(parser.errorText() + " See vrkhost --help.");
    if (parser.isSet("help"))
        return {{}, {}, usage()};
    if (parser.isSet("version"))
        return {{}, {}, "vrkhost " VRK_VERSION};

    Options options{parser.value("db"), {}, {}};
    // An empty name, as in --db=, must stop here because openServer takes an empty path to mean
    // the default database.
    if (parser.isSet("db") && options.database.isEmpty())
        throw StartError("--db needs a file name");
    for (const QString& name : parser.positionalArguments()) {
        const QString module = moduleNamed(name);
        if (options.modules.contains(module))
            throw StartError(QString("module '%1' is named twice").arg(module));
        options.modules.append(module);
    }
    return options;
}
