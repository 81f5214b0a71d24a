#pragma once
// The context refresh, carried out: the context decides (refresh_decide, hook_policy),
// and this side resets the word, trims the working set, shows the layout balloon, puts
// the hooks in, and brings the tray icon and a visible panel up to date.

// The application in front sampled and decided on, then every effect of the outcome.
void refresh_context();
// The hooks that the mode flags want, installed or removed (input/hooks_win32.h).
void apply_hook_policy();
