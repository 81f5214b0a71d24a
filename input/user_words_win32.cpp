#include <windows.h>

#include <cstring>
#include <string>

#include "base/app_directory.h"
#include "base/scoped_win32.h"
#include "base/watched_file_win32.h"
#include "input/user_words.h"

namespace {

WatchedFile words_file;

constexpr std::size_t WORDS_MAX_BYTES = 1 << 20;  // a word list, not a book

std::wstring words_path() { return app_directory + L"\\words.txt"; }

// 0, or why the file could not be made (one that is there already is no failure).
unsigned long create_if_missing(const std::wstring& path) {
    ScopedHandle created(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                     nullptr));
    if (!created) {
        const unsigned long error = GetLastError();
        return error == ERROR_FILE_EXISTS ? 0 : error;
    }
    const DWORD size = static_cast<DWORD>(strlen(DEFAULT_USER_WORDS_TEXT));
    DWORD written = 0;
    if (!WriteFile(created.get(), DEFAULT_USER_WORDS_TEXT, size, &written, nullptr)) return GetLastError();
    return written == size ? 0 : ERROR_WRITE_FAULT;
}

}  // namespace

void forget_user_words_file() {
    words_file = WatchedFile{};
    user_words = UserWords{};
}

std::wstring user_words_file(unsigned long* create_error) {
    const std::wstring path = words_path();
    *create_error = create_if_missing(path);
    return path;
}

unsigned long refresh_user_words() {
    const std::wstring path = words_path();
    if (!watched_file_changed(path, words_file)) return 0;
    if (!words_file.exists) {
        user_words = UserWords{};
        return 0;
    }
    std::string bytes;
    const unsigned long error = read_small_file(path, bytes, WORDS_MAX_BYTES);
    if (error != 0) return error;  // the words read before stay in force
    user_words = parse_user_words(bytes);
    return 0;
}
