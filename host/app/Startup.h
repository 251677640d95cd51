#pragma once

// The steps of the host's start that can fail. Those that return throw StartError.

#include "CVrkCliMod.h"
#include "EmbeddedServer.h"

#include <QApplication>

constexpr int ExitBadInput = 2;

void printFailure(const char* text);

/// Without a usable display Qt gives up within this call: the process then ends with one line and ExitBadInput.
std::unique_ptr<QApplication> createApplication(char** argv);

struct Plugin
{
    QString file;
    ModuleFactory create;
};

/// The library lies beside the host's own libraries, and stays loaded for the rest of the process.
Plugin loadPlugin();

/// Creates the user's data folder when it is missing.
QString dataFolder();

/// An empty path means the database in the data folder.
std::unique_ptr<EmbeddedServer> openServer(const QString& path);
