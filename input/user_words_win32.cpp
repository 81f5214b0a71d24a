#include <windows.h>

#include <cstring>
#include <string>

#include "base/app_directory.h"
#include "base/scoped_win32.h"
#include "input/user_words.h"

namespace {

// What the last look saw: the file's time stamp and size, or that it was missing.
bool was_there = false;
FILETIME seen_time = {};
ULONGLONG seen_size = 0;

std::wstring words_path() { return app_directory + L"\\words.txt"; }

void create_if_missing(const std::wstring& path) {
    ScopedHandle created(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                     nullptr));
    if (!created) return;
    DWORD written = 0;
    WriteFile(created.get(), DEFAULT_USER_WORDS_TEXT, static_cast<DWORD>(strlen(DEFAULT_USER_WORDS_TEXT)),
              &written, nullptr);
}

// The whole file, or the system's error number.
unsigned long read_all(const std::wstring& path, std::string& bytes) {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) return GetLastError();
    if (size.QuadPart > (1 << 20)) return ERROR_FILE_TOO_LARGE;  // a word list, not a book
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && !ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        return GetLastError();
    }
    bytes.resize(read);
    return 0;
}

}  // namespace

void forget_user_words_file() {
    was_there = false;
    user_words = UserWords{};
}

std::wstring user_words_file() {
    const std::wstring path = words_path();
    create_if_missing(path);
    return path;
}

unsigned long refresh_user_words() {
    const std::wstring path = words_path();
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        if (was_there) user_words = UserWords{};
        was_there = false;
        return 0;
    }
    const ULONGLONG size = (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    if (was_there && CompareFileTime(&data.ftLastWriteTime, &seen_time) == 0 && size == seen_size) return 0;
    was_there = true;
    seen_time = data.ftLastWriteTime;
    seen_size = size;
    std::string bytes;
    const unsigned long error = read_all(path, bytes);
    if (error != 0) return error;  // the words read before stay in force
    user_words = parse_user_words(bytes);
    return 0;
}
