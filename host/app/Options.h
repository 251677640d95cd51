#pragma once

#include <QStringList>

#include <stdexcept>

/// Why the host cannot start; its text is the one line that the user gets.
struct StartError : std::runtime_error
{
    explicit StartError(const QString& text) : std::runtime_error(text.simplified().toStdString()) {}
};

struct Options
{
    QString database;    // empty: the one in the data folder
    QStringList modules; // spelled as in knownModules(); empty: all
    QString textToPrint; // the answer to --help or --version
};

QStringList knownModules();

/// Throws StartError. Needs no application object, and so no display.
Options parseOptions(const QStringList& arguments);
