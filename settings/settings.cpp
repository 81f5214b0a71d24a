/*
 * Wraps a path in double quotes, which Windows paths cannot contain.
 */
#include "settings/settings.h"

std::wstring autostart_command(const std::wstring& module_path) { return L"\"" + module_path + L"\""; }
