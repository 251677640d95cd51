#pragma once

#include "CVrkCliMod.h"

/// For a window whose tables could not be loaded: logs the error, shows it above the window's contents,
/// and disables those and every action.
void showFailedStart(CVrkCliMod* window, const QString& source, const QString& error);
