#include <windows.h>

#include "base/watched_file_win32.h"
#include "context/macros.h"

// A shorthand list is a few kilobytes; anything near this is not one.
static constexpr std::size_t MACROS_MAX_BYTES = 1 << 20;

UserFile macros_user_file() { return UserFile{L"macros.txt", DEFAULT_MACROS_TEXT, MACROS_MAX_BYTES, {}}; }
