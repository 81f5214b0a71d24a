// zumira-compose: the composition engine on standard input and output, for trying it
// without Windows and for scripted checks. Lines are UTF-8; inside, text is UTF-16 with
// one code unit per wchar_t, as on Windows.
//
//   zumira-compose [--vni]          each line is the raw keys of one word
//   zumira-compose --type [--vni]   each line is typed key by key into an empty field
//                                   through the keyboard hook's steps (input/key_typing.h),
//                                   capitals with Shift for each; byte 0x08 is Backspace;
//                                   a foreign word gets its keys back at the character
//                                   that ends it, as in the program
//   zumira-compose --type --caps    the same, capitals made with CapsLock
//   zumira-compose --type --no-restore   the same, foreign words left composed
//   zumira-compose --classic ...    the tone of oa, oe, uy without a final on the first
//                                   vowel (hòa, thúy) instead of the second (hoà, thuý)
//   --free-marks, --quick-consonants  the typing options of config.ini of the same names;
//   --auto-capital, --undo-esc        with --type only: auto_capital, undo_key=esc (byte
//                                     0x1B is Esc)
//   --macros FILE, --words FILE       with --type: shorthand and the user's words read
//                                     from FILE as the program reads macros.txt and
//                                     words.txt (a skipped line is said on standard error)
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "context/macros.h"
#include "engine/engine.h"
#include "input/key_typing.h"
#include "input/undo_key.h"
#include "input/user_words.h"
#include "settings/settings.h"
#include "settings/log.h"

namespace {

const char USAGE[] =
    "usage: zumira-compose [--type [--caps] [--no-restore] [--auto-capital] [--undo-esc] [--macros FILE] "
    "[--words FILE]] [--vni] [--classic] [--free-marks] [--quick-consonants]";

// A whole file into bytes; false (errno set) when it cannot be read.
bool read_file(const char* path, std::string& bytes) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    const bool read = !std::ferror(file);
    const int error = errno;
    std::fclose(file);
    errno = error;
    return read;
}

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
bool utf8_to_utf16(const std::string& in, std::wstring& out) {
    out.clear();
    std::size_t i = 0;
    while (i < in.size()) {
        const unsigned char lead = static_cast<unsigned char>(in[i]);
        unsigned long cp;
        std::size_t length;
        unsigned long min;
        if (lead < 0x80) {
            cp = lead; length = 1; min = 0;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            cp = lead & 0x1F; length = 2; min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            cp = lead & 0x0F; length = 3; min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            cp = lead & 0x07; length = 4; min = 0x10000;
        } else {
            return false;
        }
        if (in.size() - i < length) return false;
        for (std::size_t j = 1; j < length; ++j) {
            const unsigned char next = static_cast<unsigned char>(in[i + j]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(cp));
        }
        i += length;
    }
    return true;
}

// Reads one line without its newline; false at the end of the input or on a read error
// (the caller tells them apart with ferror).
bool read_line(std::FILE* in, std::string& line) {
    line.clear();
    int c;
    while ((c = std::getc(in)) != EOF) {
        if (c == '\n') return true;
        line.push_back(static_cast<char>(c));
    }
    return !line.empty() && !std::ferror(in);
}

int fail_on(const char* what, int error) {
    const std::string reason = std::error_code(error, std::generic_category()).message();
    std::fprintf(stderr, "zumira-compose: cannot %s: %s (error %d)\n", what, reason.c_str(), error);
    return 1;
}

// One line to standard output, flushed so that a reader sees it at once; false when
// the output cannot take it (a full disk, a closed pipe).
bool write_line(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fputc('\n', stdout) != EOF &&
           std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool typing = false;
    Settings settings = default_settings();
    ShorthandTable shorthand;
    bool with_shorthand = false;
    UserWords words;
    Capitals capitals = Capitals::shift_each;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--type") == 0) {
            typing = true;
        } else if (std::strcmp(argv[i], "--caps") == 0) {
            capitals = Capitals::caps_lock;
        } else if (std::strcmp(argv[i], "--no-restore") == 0) {
            settings.restore_foreign = false;
        } else if (std::strcmp(argv[i], "--vni") == 0) {
            settings.typing_vni = true;
        } else if (std::strcmp(argv[i], "--classic") == 0) {
            settings.classic_tone = true;
        } else if (std::strcmp(argv[i], "--free-marks") == 0) {
            settings.free_marks = true;
        } else if (std::strcmp(argv[i], "--quick-consonants") == 0) {
            settings.quick_consonants = true;
        } else if (std::strcmp(argv[i], "--auto-capital") == 0) {
            settings.auto_capital = true;
        } else if (std::strcmp(argv[i], "--undo-esc") == 0) {
            settings.undo_key = static_cast<std::uint8_t>(UndoKey::esc);
        } else if ((std::strcmp(argv[i], "--macros") == 0 || std::strcmp(argv[i], "--words") == 0) && i + 1 < argc) {
            const bool macros = argv[i][2] == 'm';
            std::string bytes;
            if (!read_file(argv[++i], bytes)) {
                const std::string what = std::string("read ") + argv[i];
                return fail_on(what.c_str(), errno);
            }
            if (macros) {
                ShorthandFile file = parse_shorthand(bytes);
                if (!file.bad_lines.empty())
                    std::fprintf(stderr, "zumira-compose: %s\n", utf8_from_wide(log_text_macros_skipped(file.bad_lines)).c_str());
                shorthand = std::move(file.table);
                with_shorthand = true;
            } else {
                words = parse_user_words(bytes);
            }
        } else if (std::strcmp(argv[i], "--help") == 0) {
            if (!write_line(USAGE)) return fail_on("write standard output", errno);
            return 0;
        } else {
            std::fprintf(stderr, "zumira-compose: unknown option '%s'; %s\n", argv[i], USAGE);
            return 2;
        }
    }
#ifdef _WIN32
    // Exact bytes in and out; a CR before the newline is dropped below.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif

    std::string line;
    std::wstring keys;
    unsigned long line_number = 0;
    while (read_line(stdin, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!utf8_to_utf16(line, keys)) {
            std::fprintf(stderr, "zumira-compose: line %lu: invalid UTF-8\n", line_number);
            return 1;
        }
        const std::wstring text =
            typing ? type_line(keys, capitals, settings, with_shorthand ? &shorthand : nullptr, &words)
                   : transform_word(keys, settings.typing_vni ? Convention::vni : Convention::telex,
                                    settings.classic_tone ? ToneStyle::classic : ToneStyle::modern,
                                    ComposeOptions{settings.free_marks, settings.quick_consonants});
        if (!write_line(utf8_from_wide(text))) return fail_on("write standard output", errno);
    }
    if (std::ferror(stdin)) return fail_on("read standard input", errno);
    return 0;
}
