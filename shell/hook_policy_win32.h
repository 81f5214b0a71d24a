#pragma once
// The hooks that the moment wants, and the log of the system's refusals: what the
// refresh and the watchdog both need, so that neither calls the other.
#include "context/context.h"
#include "input/hooks_win32.h"

// The policy of the current settings and mode (context/context.h).
HookPolicy current_hook_policy();
// Writes the log's line for a hook that the system refused, once per series of refusals.
void log_hook_install(const HookInstallResult& result);
