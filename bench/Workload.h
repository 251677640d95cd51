#pragma once

#include "MDRecord.h"

#include <QVariantMap>

#include <functional>

/// One change by another workstation.
struct Change
{
    ChangeFlag flag;
    QByteArray table;
    QString key;
    QVariantMap values = {};
};

/// What the benchmark needs to know of one window. All of them are in Workload.cpp.
struct Workload
{
    const char* module;
    /// The object name of the view whose first paint ends the opening.
    const char* mainView;
    /// The tables that the window loads, and so the floor too.
    QStringList tables;
    /// The SQL that fills an empty database: 1 for the full size, 10 for a tenth of it.
    std::function<QString(int divisor)> script;
    /// The i-th change of the burst, from 0 to 999, on the full database. Each must give one notification.
    std::function<Change(int i)> change;
    /// The most that the opening may take over the floor's.
    double openRatioLimit = 1.0;
};

const std::vector<Workload>& workloads();
