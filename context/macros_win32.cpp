#include <windows.h>

#include "base/app_directory.h"
#include "base/watched_file_win32.h"
#include "context/macros.h"

namespace {

// A shorthand list is a few kilobytes; anything near this is not one.
constexpr std::size_t MACROS_MAX_BYTES = 1 << 20;

WatchedFile macros_file;

}  // namespace

std::wstring macros_path() { return app_directory + L"\\macros.txt"; }

ShorthandReload reload_shorthand_if_changed() {
    ShorthandReload reload;
    const std::wstring path = macros_path();
    if (!watched_file_changed(path, macros_file)) return reload;
    if (!macros_file.exists) {
        // A new player has the shorthand the tray's item names before the file is made.
        reload.read = true;
        reload.file = parse_shorthand(DEFAULT_MACROS_TEXT);
        return reload;
    }
    std::string bytes;
    reload.error = read_small_file(path, bytes, MACROS_MAX_BYTES);
    if (reload.error != 0) return reload;
    reload.read = true;
    reload.file = parse_shorthand(bytes);
    return reload;
}
