#include "update/update.h"

#include <cwctype>

#include "build_config.h"

std::atomic<UpdateState> update_state{UpdateState::idle};
UpdateInfo update_info;
const wchar_t CURRENT_VERSION[] = ZUMIRA_VERSION_TEXT;
const wchar_t UPDATE_HOST[] = ZUMIRA_UPDATE_HOST_TEXT;
const wchar_t USER_AGENT[] = L"ZUMIRA/" ZUMIRA_VERSION_TEXT;

void set_update_state(UpdateState state) { update_state.exchange(state); }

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
    for (std::size_t i = open + 1; i < close; ++i) value += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return value;
}

// The white space of the C locale, which %d skips.
static bool is_scan_space(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

static bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::array<int, 4> version_fields(const std::wstring& text) {
    std::array<int, 4> fields{0, 0, 0, 0};
    std::size_t i = 0;
    for (int f = 0; f < 4; ++f) {
        if (f > 0) {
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
        std::uint32_t value = 0;
        while (i < text.size() && is_digit(text[i])) {
            value = value * 10u + static_cast<std::uint32_t>(text[i] - L'0');
            ++i;
        }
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
    if (latest_version.empty()) return UpdateState::up_to_date;
    return is_newer_version(latest_version, current) ? UpdateState::available : UpdateState::up_to_date;
}

std::wstring manifest_request_path(std::uint32_t tick) { return MANIFEST_PATH_PREFIX + std::to_wstring(tick); }

static std::wstring lowered(const std::wstring& text) {
    std::wstring out = text;
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
    return out;
}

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

bool download_body_accepted(std::size_t size) { return size > SMALLEST_REJECTED_BODY && size <= DOWNLOAD_LIMIT; }

bool parse_content_length(const std::wstring& text, std::uint64_t* length) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    std::size_t end = text.size();
    while (end > i && (text[end - 1] == L' ' || text[end - 1] == L'\t')) --end;
    if (i == end) return false;
    std::uint64_t value = 0;
    for (; i < end; ++i) {
        if (!is_digit(text[i])) return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - L'0');
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    *length = value;
    return true;
}

const UpdateKey UPDATE_KEY = {{ZUMIRA_UPDATE_KEY_BYTES}};

std::string signed_message(const std::wstring& version, const std::wstring& sha256) {
    std::string message = "ZUMIRA update\n";
    for (wchar_t c : version) message += static_cast<char>(c);
    message += '\n';
    // ASCII lower case only: the same bytes on every C library and locale.
    for (wchar_t c : sha256) message += static_cast<char>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c);
    message += '\n';
    return message;
}

static int hex_digit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

bool decode_hex(const std::wstring& hex, unsigned char* out, std::size_t count) {
    if (hex.size() != 2 * count) return false;
    for (wchar_t c : hex) {
        if (hex_digit(c) < 0) return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<unsigned char>(hex_digit(hex[2 * i]) << 4 | hex_digit(hex[2 * i + 1]));
    }
    return true;
}

ManifestOutcome read_manifest(const std::string& text, const std::wstring& current, const UpdateKey& key,
                              SignatureCheck verify) {
    ManifestOutcome outcome;
    outcome.version = json_string_field(text, "version");
    outcome.sha256 = json_string_field(text, "sha256");
    outcome.state = check_result(outcome.version, current);
    if (outcome.state != UpdateState::available) return outcome;
    Signature signature{};
    if (!decode_hex(json_string_field(text, "sig"), signature.data(), signature.size()) ||
        !verify(key, signed_message(outcome.version, outcome.sha256), signature)) {
        outcome.state = UpdateState::failed;
        outcome.refused = true;
    }
    return outcome;
}

bool apply_mode_target(const std::vector<std::wstring>& args, std::wstring* target) {
    if (args.size() <= 2 || args[1] != APPLY_SWITCH) return false;
    *target = args[2];
    return true;
}

std::wstring apply_parameters(const std::wstring& own_path) {
    return std::wstring(APPLY_SWITCH) + L" \"" + own_path + L"\"";
}

std::wstring apply_temp_path(const std::wstring& target) { return target + L".update-tmp"; }

int run_apply(const std::wstring& own, const std::wstring& target, const ApplySteps& steps) {
    std::wstring temp = apply_temp_path(target);
    // The new program lands beside the target first, so that the target is only ever
    // replaced whole by a rename, never left half written.
    if (!steps.copy_file(own, temp)) {
        steps.delete_file(temp);
        steps.warn(APPLY_WARNING_TEXT);
        return 1;
    }
    for (int attempt = 0; attempt < APPLY_ATTEMPTS; ++attempt) {
        if (steps.replace_file(temp, target)) {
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
