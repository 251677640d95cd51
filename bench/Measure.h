#pragma once

// Each of these runs once in a process of its own, which needs a QApplication. They throw when the run is not valid.

#include "Workload.h"

struct Sample
{
    double openMs = 0;
    double peakKb = 0; // at the end of the opening
    double burstMs = 0;
    double serverMs = 0; // of the opening, spent inside the server's answers
    double clientMs = 0; // the rest of the opening
};

/// The module's window, from the plug-in's entry point to its first painted tree. The burst changes the database.
Sample measureWindow(const Workload& workload, const QString& databaseFile, bool withBurst);
/// The same tables, read with QSqlQuery into a QStandardItemModel, to its first painted tree.
Sample measureFloor(const Workload& workload, const QString& databaseFile);
