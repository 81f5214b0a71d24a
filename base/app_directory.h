#pragma once
// The folder of the running executable, where config.ini and the program's other files live.
#include <string>

// Without a trailing separator; "." until start-up has found it.
extern std::wstring app_directory;

// module_path cut before its last '\\' or '/'; "." when it has neither.
std::wstring app_directory_from_module_path(const std::wstring& module_path);
