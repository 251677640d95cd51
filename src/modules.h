#pragma once

#include "CVrkCliMod.h"

/// The plug-in's entry point: a new window for a module name in Windows-1251, in any letter case, or null.
/// The host owns the window.
extern "C" Q_DECL_EXPORT CVrkCliMod* CppCliModule(CVrkCliApp* app, const char* name);

/// Names of the server groups, in UTF-8, for the host to read. The windows ask the server instead.
extern "C" Q_DECL_EXPORT const char SrvGroupStr[];
