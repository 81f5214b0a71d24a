#include <windows.h>

#include "base/watched_file_win32.h"
#include "input/user_words.h"

static constexpr std::size_t WORDS_MAX_BYTES = 1 << 20;  // a word list, not a book

UserFile user_words_user_file() { return UserFile{L"words.txt", DEFAULT_USER_WORDS_TEXT, WORDS_MAX_BYTES, {}}; }

unsigned long follow_user_words(UserFile& file, UserWords& words, bool* read) {
    if (read) *read = false;
    UserFileLook look = look_at_user_file(file);
    if (!look.changed) return 0;
    if (look.error != 0) return look.error;
    words = look.exists ? parse_user_words(look.bytes) : UserWords{};
    if (read) *read = true;
    return 0;
}
