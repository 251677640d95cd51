#pragma once

#include "RecordFields.h"

enum class Verdict { Accepted, Refused, ToBeConfirmed };

/// Whether a field of an archive or group may take the value; `record` holds the other fields' current values.
/// `message` is for the user: the reason of a refusal, the question to confirm, or a warning about an accepted value.
Verdict ValidData(const QByteArray& fieldName, const MDRVar& value, const MDRData* record, QString& message);
