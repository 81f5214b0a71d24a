#pragma once
// zumira.log in AppDirectory (settings/log.h gives the format and the cap).
#include <string>

std::wstring log_path();  // AppDirectory\zumira.log
// Appends one line with the local time. UI thread only; never from a hook procedure.
// A log that cannot be written is left as it is: there is nowhere to report that.
void log_event(const std::wstring& text);
