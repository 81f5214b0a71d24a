#pragma once
// Self-update: the update state the UI thread keeps, what a check or download found,
// the update helper's command line and the result it hands back, and the plain
// decisions of the check, the download and apply mode.
//
// The network and the crypto run in a short-lived helper process of this executable
// (update_win32.h); its result crosses the process boundary as bytes, read back by
// decode_update_result, which trusts nothing it did not check.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class UpdateState : int { idle = 0, checking = 1, up_to_date = 2, available = 3, downloading = 4, failed = 5 };

// Both belong to the UI thread alone; nothing else reads or writes them.
extern UpdateState update_state;
void set_update_state(UpdateState state);

struct UpdateInfo {
    std::wstring latest_version;   // shown only in `available`
    std::wstring expected_sha256;
    std::wstring error_text;       // shown only in `failed`
};
extern UpdateInfo update_info;

extern const wchar_t CURRENT_VERSION[];  // ZUMIRA_VERSION, "0.5" by default
extern const wchar_t UPDATE_HOST[];      // ZUMIRA_UPDATE_HOST
extern const wchar_t USER_AGENT[];       // "ZUMIRA/" + CURRENT_VERSION

constexpr const wchar_t* MANIFEST_PATH_PREFIX = L"/version.json?x=";
constexpr const wchar_t* DOWNLOAD_PATH = L"/ZUMIRA.exe";
constexpr const wchar_t* STAGING_NAME = L"\\ZUMIRA-new.exe";
constexpr const wchar_t* APPLY_SWITCH = L"--apply-update";
constexpr const wchar_t* HELPER_SWITCH = L"--update-helper";
constexpr std::size_t SMALLEST_REJECTED_BODY = 100000;  // a download must be larger
// Bounded answers: a larger body is refused whole and nothing of it is kept.
constexpr std::size_t MANIFEST_LIMIT = 64 * 1024;
constexpr std::size_t DOWNLOAD_LIMIT = 64 * 1024 * 1024;
constexpr unsigned HTTP_TIMEOUT_MS = 30000;          // connect, send and receive each
constexpr unsigned DOWNLOAD_DEADLINE_MS = 600000;    // a download not done by then is abandoned
constexpr unsigned CHECK_DEADLINE_MS = 120000;       // the same for the manifest
// The most a helper may hand back: the manifest's two fields and a line of numbers.
constexpr std::size_t HELPER_RESULT_LIMIT = MANIFEST_LIMIT + 256;
constexpr int APPLY_ATTEMPTS = 100;
constexpr unsigned APPLY_PAUSE_MS = 100;

constexpr const wchar_t* CHECK_FAILED_TEXT = L"Không kết nối được máy chủ cập nhật";
constexpr const wchar_t* DOWNLOAD_FAILED_TEXT = L"Tải bản mới thất bại, thử lại sau nhé";
constexpr const wchar_t* UNSIGNED_TEXT = L"Đã từ chối bản cập nhật không do ZUMIRA ký";
constexpr const wchar_t* ANNOUNCE_TITLE_PREFIX = L"ZUMIRA có bản mới v";
constexpr const wchar_t* ANNOUNCE_TEXT = L"Bấm icon ZUMIRA rồi bấm dòng cập nhật để cài, không cần tải zip nữa.";
constexpr const wchar_t* APPLY_WARNING_TEXT =
    L"Không ghi đè được ZUMIRA cũ. Hãy thoát ZUMIRA rồi chạy lại, hoặc chuyển thư mục ZUMIRA ra khỏi Program Files.";
constexpr const wchar_t* RESTART_WARNING_TEXT =
    L"Đã cập nhật ZUMIRA nhưng không mở lại được. Hãy mở ZUMIRA.exe bằng tay.";
constexpr const wchar_t* WARNING_CAPTION = L"ZUMIRA";

// The manifest's value of "key": the bytes between the first quotation mark after the
// colon that follows the first "key" and the next quotation mark, one byte to one
// character; empty when any of these is missing.
std::wstring json_string_field(const std::string& text, const std::string& key);

// Up to four fields read as swscanf(text, L"%d.%d.%d.%d") does: white space before a
// number is skipped, a sign is accepted, reading stops at the first misfit and the
// remaining fields stay 0. Digits beyond the range of int wrap modulo 2^32, the same
// on every C library.
std::array<int, 4> version_fields(const std::wstring& text);
// True when latest is newer than current: the first differing field decides.
bool is_newer_version(const std::wstring& latest, const std::wstring& current);
// The state a fetched manifest leaves: `available` or `up_to_date`.
UpdateState check_result(const std::wstring& latest_version, const std::wstring& current);

std::wstring manifest_request_path(std::uint32_t tick);  // "/version.json?x=<tick>"

// Lower-cased per character with towlower, then compared as whole strings.
bool digests_match(const std::wstring& expected, const std::wstring& computed);
// 32 bytes as 64 lower-case hexadecimal digits.
std::wstring digest_hex(const unsigned char* bytes, std::size_t count);
// More than SMALLEST_REJECTED_BODY bytes and at most DOWNLOAD_LIMIT.
bool download_body_accepted(std::size_t size);

// A Content-Length value: decimal digits, blanks around them allowed; false for any
// other text or a number beyond 64 bits.
bool parse_content_length(const std::wstring& text, std::uint64_t* length);

// The release key: the uncompressed P-256 point X||Y, and a signature r||s.
using UpdateKey = std::array<unsigned char, 64>;
using Signature = std::array<unsigned char, 64>;
extern const UpdateKey UPDATE_KEY;  // ZUMIRA_UPDATE_KEY, fixed at build time

// The bytes a release signs: "ZUMIRA update\n<version>\n<sha256 in lower case>\n",
// each character of the fields taken as one byte (manifest values are bytes widened).
std::string signed_message(const std::wstring& version, const std::wstring& sha256);
// Exactly 2 * count lower-case hexadecimal digits into count bytes; false (and out
// untouched) for any other text. The manifest's form is canonical, so a signature
// written differently is no signature.
bool decode_hex(const std::wstring& hex, unsigned char* out, std::size_t count);

// ECDSA P-256 with SHA-256 over message: true when signature is by key. The product's
// is CNG (update_win32); tests bring their own.
using SignatureCheck = bool (*)(const UpdateKey& key, const std::string& message, const Signature& signature);

// What a fetched manifest leads to. A newer version is `available` only when its "sig"
// verifies against key over its own version and digest; otherwise the check is
// `failed` with UNSIGNED_TEXT and the fields are not to be kept. A version that is not
// newer is `up_to_date` whatever its signature.
struct ManifestOutcome {
    UpdateState state = UpdateState::up_to_date;
    std::wstring version;     // "version", possibly empty
    std::wstring sha256;      // "sha256", possibly empty
    bool refused = false;     // failed for want of a good signature
};
ManifestOutcome read_manifest(const std::string& text, const std::wstring& current, const UpdateKey& key,
                              SignatureCheck verify);

// What one check or download found (or why it could not run).
struct UpdateResult {
    enum class Kind { check, download };
    Kind kind = Kind::check;
    // A check: up_to_date, available or failed. A download: downloading when ready
    // (verified staging file), else failed.
    UpdateState state = UpdateState::failed;
    bool fetched = false;       // a check that keeps the manifest's version and digest
    std::wstring version;       // its "version"
    std::wstring sha256;        // its "sha256"
    std::wstring error_text;    // failed: the text the panel shows
    // failed: the system's number for the failure: GetLastError or a WinHTTP error
    // (12xxx), ERROR_FILE_TOO_LARGE for a body over its bound, ERROR_INVALID_DATA for a
    // download that does not verify or a helper's answer that does not read,
    // NTE_BAD_SIGNATURE for a manifest that is not signed by the release key,
    // ERROR_TIMEOUT for a helper stopped at its time limit, a helper's exit code when
    // it ended without an answer; 0 when the host answered with another status.
    std::uint32_t error = 0;
    std::uint32_t http_status = 0;  // the status of the host's answer; 0 when none came
};

// The helper's answer on its standard output:
//   "ZUMIRA update result\n<kind> <state> <text> <error> <status> <n> <m>\n" then the
//   n bytes of the version and the m bytes of the digest.
// kind and state are the enums' numbers, text 0 (none), 1 (CHECK_FAILED_TEXT), 2
// (UNSIGNED_TEXT) or 3 (DOWNLOAD_FAILED_TEXT). The fields are manifest bytes widened,
// so each character goes as one byte.
std::string encode_update_result(const UpdateResult& result);
// The result an answer describes, or false for any answer that is not exactly one the
// helper can give: unknown numbers, a text or fields that do not go with the state,
// fields over MANIFEST_LIMIT, missing or extra bytes. fetched is set for a check that
// did not fail, error_text from the text number.
bool decode_update_result(const std::string& bytes, UpdateResult* result);

// What the tray process asks of a helper.
struct HelperRequest {
    UpdateResult::Kind kind = UpdateResult::Kind::check;
    std::uint32_t timeout_ms = HTTP_TIMEOUT_MS;
    std::uint32_t deadline_ms = CHECK_DEADLINE_MS;
    std::wstring staging;          // a download: where the verified file goes
    std::wstring expected_sha256;  // a download: the digest the signed manifest announced
};
// The parameters that start a helper:
//   --update-helper check <timeout> <deadline>
//   --update-helper download <timeout> <deadline> <staging> <digest>
// each quoted as CommandLineToArgvW reads it back.
std::wstring helper_parameters(const HelperRequest& request);
// The request when the arguments (the program's path first) are exactly such a line.
bool helper_request(const std::vector<std::wstring>& args, HelperRequest* request);
// One argument quoted so that CommandLineToArgvW gives it back unchanged.
std::wstring quote_argument(const std::wstring& argument);
// How long the tray process lets a helper run before it stops it: the request's
// deadline and one more timeout (a read that starts just before the deadline).
std::uint32_t helper_time_limit_ms(const HelperRequest& request);

// Apply mode: the old executable's path when the arguments (the program's path first)
// ask for it, that is more than two arguments with exactly "--apply-update" second;
// otherwise false.
bool apply_mode_target(const std::vector<std::wstring>& args, std::wstring* target);
// The parameters that start the staging file in apply mode: --apply-update "<own path>".
std::wstring apply_parameters(const std::wstring& own_path);
// The temporary file beside the target into which apply mode copies the new program.
std::wstring apply_temp_path(const std::wstring& target);

// The system calls of apply mode, as seams.
struct ApplySteps {
    bool (*copy_file)(const std::wstring& from, const std::wstring& to);         // overwriting
    bool (*replace_file)(const std::wstring& from, const std::wstring& target);  // atomic rename
    void (*delete_file)(const std::wstring& path);
    void (*pause)(unsigned ms);
    bool (*start_program)(const std::wstring& path);
    void (*warn)(const wchar_t* text);
};
// Copies own beside target once, then up to APPLY_ATTEMPTS times moves that copy over
// target, pausing after each failure; starts target when it is replaced. Returns the
// process's exit code: 0 when replaced and started, 1 after a warning.
int run_apply(const std::wstring& own, const std::wstring& target, const ApplySteps& steps);
