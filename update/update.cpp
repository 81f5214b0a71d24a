#include "update/update.h"

#include "base/decimal.h"

#include <cwctype>

#include "build_config.h"

UpdateState update_state = UpdateState::idle;
UpdateInfo update_info;
const wchar_t CURRENT_VERSION[] = ZUMIRA_VERSION_TEXT;
const wchar_t UPDATE_HOST[] = ZUMIRA_UPDATE_HOST_TEXT;
// Joined by literal concatenation at compile time, so ZUMIRA_VERSION_TEXT has to be a string
// literal, not a variable.
const wchar_t USER_AGENT[] = L"ZUMIRA/" ZUMIRA_VERSION_TEXT;

void set_update_state(UpdateState state) { update_state = state; }

// A plain search, not a JSON parser: escapes are not interpreted, and the value ends at the next
// quotation mark even after a backslash. The quotation marks in the needle keep "version" from
// matching inside a longer key. An empty result stands for a missing field and for an empty one
// alike.
std::wstring json_string_field(const std::string& text, const std::string& key) {
    std::string needle = "\"" + key + "\"";
    std::size_t at = text.find(needle);
    if (at == std::string::npos) return L"";
    std::size_t colon = text.find(':', at);
    if (colon == std::string::npos) return L"";
    std::size_t open = text.find('"', colon + 1);
    if (open == std::string::npos) return L"";
    std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos) return L"";
    std::wstring value;
    // Through unsigned char first, since a plain char may be signed: byte 0xE9 must become 0x00E9,
    // not 0xFFE9. Narrowing the character later gives the same byte back.
    for (std::size_t i = open + 1; i < close; ++i) value += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return value;
}

// The white space of the C locale, which %d skips.
static bool is_scan_space(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

static bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// For example, "0.10-beta" gives {0, 10, 0, 0}: the text after the 10 is no period, so the third
// field ends the reading.
std::array<int, 4> version_fields(const std::wstring& text) {
    std::array<int, 4> fields{0, 0, 0, 0};
    std::size_t i = 0;
    for (int f = 0; f < 4; ++f) {
        if (f > 0) {
            // The period must follow the digits directly; white space is skipped only after it.
            if (i >= text.size() || text[i] != L'.') break;
            ++i;
        }
        while (i < text.size() && is_scan_space(text[i])) ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
            negative = text[i] == L'-';
            ++i;
        }
        if (i >= text.size() || !is_digit(text[i])) break;
        // Unsigned, because overflow of an int would be undefined: "4294967297" wraps to 1.
        std::uint32_t value = 0;
        while (i < text.size() && is_digit(text[i])) {
            value = value * 10u + static_cast<std::uint32_t>(text[i] - L'0');
            ++i;
        }
        // Negation modulo 2^32, so "-1" becomes 0xFFFFFFFF and then -1 as an int.
        if (negative) value = 0u - value;
        fields[f] = static_cast<int>(value);
    }
    return fields;
}

bool is_newer_version(const std::wstring& latest, const std::wstring& current) {
    std::array<int, 4> a = version_fields(latest);
    std::array<int, 4> b = version_fields(current);
    for (int f = 0; f < 4; ++f) {
        if (a[f] != b[f]) return a[f] > b[f];
    }
    return false;
}

UpdateState check_result(const std::wstring& latest_version, const std::wstring& current) {
    // A manifest without a version offers nothing and counts as no update rather than as a
    // failure.
    if (latest_version.empty()) return UpdateState::up_to_date;
    return is_newer_version(latest_version, current) ? UpdateState::available : UpdateState::up_to_date;
}

std::wstring manifest_request_path(std::uint32_t tick) { return MANIFEST_PATH_PREFIX + decimal(tick); }

static std::wstring lowered(const std::wstring& text) {
    std::wstring out = text;
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
    return out;
}

// Case is ignored because digest_hex writes lower case while a manifest may use upper case. Two
// empty strings match, so the caller has to refuse an empty expected digest itself.
bool digests_match(const std::wstring& expected, const std::wstring& computed) {
    return lowered(expected) == lowered(computed);
}

std::wstring digest_hex(const unsigned char* bytes, std::size_t count) {
    static const wchar_t HEX[] = L"0123456789abcdef";
    std::wstring out;
    for (std::size_t i = 0; i < count; ++i) {
        out += HEX[bytes[i] >> 4];
        out += HEX[bytes[i] & 0x0f];
    }
    return out;
}

// 100000 bytes are refused and 100001 accepted; exactly 67108864 bytes still pass.
bool download_body_accepted(std::size_t size) { return size > SMALLEST_REJECTED_BODY && size <= DOWNLOAD_LIMIT; }

bool parse_content_length(const std::wstring& text, std::uint64_t* length) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    std::size_t end = text.size();
    while (end > i && (text[end - 1] == L' ' || text[end - 1] == L'\t')) --end;
    // Empty or blank text is refused rather than read as a length of 0.
    if (i == end) return false;
    std::uint64_t value = 0;
    for (; i < end; ++i) {
        if (!is_digit(text[i])) return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - L'0');
        // Tested before multiplying, as the product could already wrap. With value
        // 1844674407370955161 a final digit 5 gives exactly UINT64_MAX and passes, while 6 lowers
        // the quotient to 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    *length = value;
    return true;
}

const UpdateKey UPDATE_KEY = {{ZUMIRA_UPDATE_KEY_BYTES}};

// These bytes must equal what the release signed: another prefix, field order or line end makes
// every existing signature fail.
std::string signed_message(const std::wstring& version, const std::wstring& sha256) {
    std::string message = "ZUMIRA update\n";
    for (wchar_t c : version) message += static_cast<char>(c);
    message += '\n';
    // ASCII lower case only: the same bytes on every C library and locale.
    for (wchar_t c : sha256) message += static_cast<char>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c);
    message += '\n';
    return message;
}

// Upper case gives -1 as well, which is how decode_hex refuses it.
static int hex_digit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

bool decode_hex(const std::wstring& hex, unsigned char* out, std::size_t count) {
    if (hex.size() != 2 * count) return false;
    // A pass of its own before anything is written, so a bad last digit leaves out unchanged and
    // no -1 reaches the shift below.
    for (wchar_t c : hex) {
        if (hex_digit(c) < 0) return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // High digit first: "a5" gives 10 << 4 | 5, which is 165.
        out[i] = static_cast<unsigned char>(hex_digit(hex[2 * i]) << 4 | hex_digit(hex[2 * i + 1]));
    }
    return true;
}

// The version and digest stay filled in even when the outcome is refused, so a caller must look at
// refused before keeping them.
ManifestOutcome read_manifest(const std::string& text, const std::wstring& current, const UpdateKey& key,
                              SignatureCheck verify) {
    ManifestOutcome outcome;
    outcome.version = json_string_field(text, "version");
    outcome.sha256 = json_string_field(text, "sha256");
    outcome.state = check_result(outcome.version, current);
    if (outcome.state != UpdateState::available) return outcome;
    Signature signature{};
    // A missing "sig" comes back empty and fails the length test of 128 digits. The order matters:
    // verify runs only on a completely decoded signature.
    if (!decode_hex(json_string_field(text, "sig"), signature.data(), signature.size()) ||
        !verify(key, signed_message(outcome.version, outcome.sha256), signature)) {
        outcome.state = UpdateState::failed;
        outcome.refused = true;
    }
    return outcome;
}

static const char RESULT_HEADER[] = "ZUMIRA update result\n";

// The failure texts by their number in a helper's answer; 0 is none.
static const wchar_t* const RESULT_TEXTS[] = {L"", CHECK_FAILED_TEXT, UNSIGNED_TEXT, DOWNLOAD_FAILED_TEXT};

// The number is the index in RESULT_TEXTS and so part of the answer's format; decode_update_result
// tests for 1, 2 and 3 literally. A text outside the table becomes 0, which the decoder refuses
// for a failed result.
static unsigned text_number(const std::wstring& text) {
    for (unsigned i = 1; i < sizeof(RESULT_TEXTS) / sizeof(RESULT_TEXTS[0]); ++i) {
        if (text == RESULT_TEXTS[i]) return i;
    }
    return 0;
}

// A check that found version 0.6 with a 64-digit digest after status 200 gives the line "0 3 0 0
// 200 3 64", then the 67 bytes of both fields. Without fetched both sizes are 0 and no fields
// follow.
std::string encode_update_result(const UpdateResult& result) {
    const bool fields = result.fetched;
    std::string out = RESULT_HEADER;
    for (std::uint64_t number :
         {static_cast<std::uint64_t>(result.kind), static_cast<std::uint64_t>(result.state),
          static_cast<std::uint64_t>(text_number(result.error_text)), static_cast<std::uint64_t>(result.error),
          static_cast<std::uint64_t>(result.http_status), static_cast<std::uint64_t>(fields ? result.version.size() : 0),
          static_cast<std::uint64_t>(fields ? result.sha256.size() : 0)}) {
        // Only the first number follows the header's line end and so goes without a blank.
        if (out.back() != '\n') out += ' ';
        out += std::to_string(number);
    }
    out += '\n';
    if (fields) {
        for (wchar_t c : result.version) out += static_cast<char>(c);
        for (wchar_t c : result.sha256) out += static_cast<char>(c);
    }
    return out;
}

// A decimal number of at most 32 bits at bytes[*at], followed by end (a blank or a
// line end); no sign, no leading zero.
static bool read_number(const std::string& bytes, std::size_t* at, char end, std::uint32_t* value) {
    std::size_t i = *at;
    std::uint64_t n = 0;
    const std::size_t first = i;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
        n = n * 10 + static_cast<unsigned>(bytes[i] - '0');
        // Checked after each digit, so n stays small enough that the next multiplication cannot
        // overflow 64 bits.
        if (n > UINT32_MAX) return false;
        ++i;
    }
    // "0" passes, but "007" and an empty number do not: each value has a single spelling.
    if (i == first || (bytes[first] == '0' && i - first > 1)) return false;
    if (i >= bytes.size() || bytes[i] != end) return false;
    *at = i + 1;
    *value = static_cast<std::uint32_t>(n);
    return true;
}

bool decode_update_result(const std::string& bytes, UpdateResult* result) {
    const std::size_t header = sizeof(RESULT_HEADER) - 1;
    // An answer shorter than the header simply compares unequal here.
    if (bytes.compare(0, header, RESULT_HEADER) != 0) return false;
    std::size_t at = header;
    std::uint32_t n[7];
    for (int i = 0; i < 7; ++i) {
        if (!read_number(bytes, &at, i < 6 ? ' ' : '\n', &n[i])) return false;
    }
    const std::uint32_t kind = n[0], state = n[1], text = n[2], version_size = n[5], sha256_size = n[6];
    // The range is checked before the cast, so s is a named state.
    if (kind > 1 || state > static_cast<std::uint32_t>(UpdateState::failed)) return false;
    const bool check = kind == 0;
    const UpdateState s = static_cast<UpdateState>(state);
    const bool failed = s == UpdateState::failed;
    // The states each kind ends in, the text that goes with each, and fields only for
    // a check that read its manifest.
    if (check ? !(s == UpdateState::up_to_date || s == UpdateState::available || failed)
              : !(s == UpdateState::downloading || failed)) {
        return false;
    }
    // This also keeps text at 3 or below, within RESULT_TEXTS where it serves as an index further
    // down.
    if (failed ? (check ? !(text == 1 || text == 2) : text != 3) : text != 0) return false;
    const bool fetched = check && !failed;
    if (!fetched && (version_size != 0 || sha256_size != 0)) return false;
    if (version_size > MANIFEST_LIMIT || sha256_size > MANIFEST_LIMIT) return false;
    // Both sizes are bounded by now, so their sum cannot wrap; at is never past the end, because
    // read_number moves it only over bytes it has seen.
    if (bytes.size() - at != static_cast<std::size_t>(version_size) + sha256_size) return false;
    UpdateResult out;
    out.kind = check ? UpdateResult::Kind::check : UpdateResult::Kind::download;
    out.state = s;
    out.fetched = fetched;
    out.error_text = RESULT_TEXTS[text];
    out.error = n[3];
    out.http_status = n[4];
    for (std::size_t i = 0; i < version_size; ++i) out.version += static_cast<wchar_t>(static_cast<unsigned char>(bytes[at + i]));
    at += version_size;
    for (std::size_t i = 0; i < sha256_size; ++i) out.sha256 += static_cast<wchar_t>(static_cast<unsigned char>(bytes[at + i]));
    *result = out;
    return true;
}

std::wstring quote_argument(const std::wstring& argument) {
    // An empty argument needs its quotation marks, or it would vanish from the command line and
    // shift those after it.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    // Backslashes are literal except before a quotation mark (and the closing one),
    // where each must be doubled.
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quotation mark becomes three: two for the backslash, one to
        // escape the mark. Before any other character the count stays as it was.
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    out += L'"';
    return out;
}

static const wchar_t* const HELPER_KINDS[] = {L"check", L"download"};

std::wstring helper_parameters(const HelperRequest& request) {
    const bool download = request.kind == UpdateResult::Kind::download;
    std::wstring out = HELPER_SWITCH;
    out += L' ';
    out += HELPER_KINDS[download];
    for (std::uint32_t ms : {request.timeout_ms, request.deadline_ms}) {
        out += L' ';
        out += decimal(ms);
    }
    if (download) {
        for (const std::wstring* argument : {&request.staging, &request.expected_sha256}) {
            out += L' ';
            out += quote_argument(*argument);
        }
    }
    return out;
}

static bool read_milliseconds(const std::wstring& text, std::uint32_t* value) {
    std::uint64_t n = 0;
    // parse_content_length allows blanks around the digits; the search for them refuses those
    // here.
    if (!parse_content_length(text, &n) || n > UINT32_MAX || text.find_first_of(L" \t") != std::wstring::npos) {
        return false;
    }
    *value = static_cast<std::uint32_t>(n);
    return true;
}

bool helper_request(const std::vector<std::wstring>& args, HelperRequest* request) {
    if (args.size() < 5 || args[1] != HELPER_SWITCH) return false;
    HelperRequest out;
    if (args[2] == HELPER_KINDS[1]) {
        // A download needs a staging path, while an empty digest passes at this point and is left
        // to the download to refuse.
        if (args.size() != 7 || args[5].empty()) return false;
        out.kind = UpdateResult::Kind::download;
        out.staging = args[5];
        out.expected_sha256 = args[6];
    } else if (args[2] != HELPER_KINDS[0] || args.size() != 5) {
        return false;
    }
    if (!read_milliseconds(args[3], &out.timeout_ms) || !read_milliseconds(args[4], &out.deadline_ms)) return false;
    *request = out;
    return true;
}

std::uint32_t helper_time_limit_ms(const HelperRequest& request) {
    // Added in 64 bits so that two large values cannot wrap to a short limit. The default check
    // gets 120000 + 30000 = 150000 ms.
    const std::uint64_t limit = static_cast<std::uint64_t>(request.deadline_ms) + request.timeout_ms;
    return limit > UINT32_MAX - 1 ? UINT32_MAX - 1 : static_cast<std::uint32_t>(limit);  // INFINITE is no limit
}

bool apply_mode_target(const std::vector<std::wstring>& args, std::wstring* target) {
    if (args.size() <= 2 || args[1] != APPLY_SWITCH) return false;
    *target = args[2];
    return true;
}

std::wstring apply_parameters(const std::wstring& own_path) {
    // Plain quotation marks are enough here: a Windows file name holds none, and an executable's
    // path does not end in a backslash.
    return std::wstring(APPLY_SWITCH) + L" \"" + own_path + L"\"";
}

// The same directory means the same volume, which a rename needs to replace the target in one
// step.
std::wstring apply_temp_path(const std::wstring& target) { return target + L".update-tmp"; }

// Runs in the new program: own is its staging file and target the old executable. Replacing is
// retried because Windows refuses it while the old instance still runs from that file.
int run_apply(const std::wstring& own, const std::wstring& target, const ApplySteps& steps) {
    std::wstring temp = apply_temp_path(target);
    // The new program lands beside the target first, so that the target is only ever
    // replaced whole by a rename, never left half written.
    if (!steps.copy_file(own, temp)) {
        // A failed copy may have left part of the file behind.
        steps.delete_file(temp);
        steps.warn(APPLY_WARNING_TEXT);
        return 1;
    }
    // 100 attempts with 100 ms after each failure give the old instance about 10 seconds to end.
    for (int attempt = 0; attempt < APPLY_ATTEMPTS; ++attempt) {
        if (steps.replace_file(temp, target)) {
            // The rename has consumed the temporary file, so nothing is left to delete. A failed
            // start is not retried, and the new program stays in place.
            if (steps.start_program(target)) return 0;
            steps.warn(RESTART_WARNING_TEXT);
            return 1;
        }
        steps.pause(APPLY_PAUSE_MS);
    }
    steps.delete_file(temp);
    steps.warn(APPLY_WARNING_TEXT);
    return 1;
}
