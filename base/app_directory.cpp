/*
 * Cuts a module path down to its folder: C:\a\b.exe gives C:\a.
 */
#include "base/app_directory.h"

std::wstring app_directory = L".";

std::wstring app_directory_from_module_path(const std::wstring& module_path) {
    size_t cut = module_path.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return L".";
    return module_path.substr(0, cut);
}
