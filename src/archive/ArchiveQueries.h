#pragma once

// The archive configurator's SQL requests. Unlike the texts of records, theirs are UTF-8.

#include "CVrkCliSes.h"

#include <QHash>

/// How many measurements refer to the group; nothing when the server gave no usable answer.
std::optional<qint64> countMeasurements(CVrkCliSes* session, const QString& groupKey);

/// Each archive's path followed by its file name, by the archive's key; empty when the server did not answer.
QHash<QString, QString> archivePlaces(CVrkCliSes* session);

/// The remote units' names, sorted and each once; empty when the server did not answer.
QStringList GetMapUnit(CVrkCliSes* session);
