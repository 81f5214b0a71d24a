#include "update/update_win32.h"

#include <bcrypt.h>
#include <shellapi.h>
#include <winhttp.h>

#include <atomic>
#include <cstring>

#include "base/app_directory.h"
#include "base/app_win32.h"
#include "base/ids.h"
#include "base/scoped_win32.h"

namespace {

// The one result on its way from the worker to the UI thread. The worker leaves it
// here before it posts; the UI thread takes it out. An empty slot on MSG_UPDATE_DONE
// means the message is not one of this instance's workers'.
std::atomic<UpdateResult*> result_slot{nullptr};

}  // namespace

void leave_update_result(std::unique_ptr<UpdateResult> result) {
    // At most one worker runs, so an older result here is one whose message was lost.
    delete result_slot.exchange(result.release());
}

namespace {

std::unique_ptr<UpdateResult> take_result() { return std::unique_ptr<UpdateResult>(result_slot.exchange(nullptr)); }

void deliver(std::unique_ptr<UpdateResult> result) {
    const WPARAM ready = result->kind == UpdateResult::Kind::download && result->state == UpdateState::downloading;
    leave_update_result(std::move(result));
    PostMessageW(control_window, MSG_UPDATE_DONE, ready, 0);
}

std::wstring staging_path() { return app_directory + STAGING_NAME; }

HANDLE create_thread(LPTHREAD_START_ROUTINE procedure, LPVOID parameter) {
    return CreateThread(nullptr, 0, procedure, parameter, 0, nullptr);
}

std::unique_ptr<UpdateResult> failure(UpdateResult::Kind kind, const wchar_t* text, DWORD error, DWORD status = 0) {
    std::unique_ptr<UpdateResult> result(new UpdateResult);
    result->kind = kind;
    result->state = UpdateState::failed;
    result->error_text = text;
    result->error = error;
    result->http_status = status;
    return result;
}

}  // namespace

UpdateTimes update_times = {HTTP_TIMEOUT_MS, CHECK_DEADLINE_MS, DOWNLOAD_DEADLINE_MS};
HANDLE (*update_create_thread)(LPTHREAD_START_ROUTINE, LPVOID) = create_thread;

bool shell_start_program(const std::wstring& file, const std::wstring& parameters) {
    HINSTANCE result = ShellExecuteW(nullptr, L"open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                     nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool (*update_start_program)(const std::wstring& file, const std::wstring& parameters) = shell_start_program;

static HttpAnswer http_failure(DWORD error, DWORD status = 0) {
    HttpAnswer answer;
    answer.error = error;
    answer.status = status;
    return answer;
}

HttpAnswer http_get(const std::wstring& path, std::vector<char>& body, std::size_t max_body, DWORD deadline_ms) {
    const ULONGLONG started = GetTickCount64();
    ScopedInternet session(WinHttpOpen(USER_AGENT, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                       WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return http_failure(GetLastError());
    const int timeout = static_cast<int>(update_times.timeout_ms);
    WinHttpSetTimeouts(session.get(), timeout, timeout, timeout, timeout);
    ScopedInternet connection(WinHttpConnect(session.get(), UPDATE_HOST, INTERNET_DEFAULT_HTTPS_PORT, 0));
    if (!connection) return http_failure(GetLastError());
    ScopedInternet request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                              WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
    if (!request) return http_failure(GetLastError());
    if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.get(), nullptr)) {
        return http_failure(GetLastError());
    }
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
        return http_failure(GetLastError());
    }
    if (status != 200) return http_failure(0, status);

    // A stated length is the whole body: above the bound it is refused before any of
    // it is read, and fewer bytes than stated is a connection cut off.
    bool has_length = false;
    std::uint64_t length = 0;
    wchar_t length_text[32] = {};
    DWORD length_size = sizeof(length_text);
    if (WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, length_text,
                            &length_size, WINHTTP_NO_HEADER_INDEX)) {
        if (!parse_content_length(length_text, &length)) return http_failure(ERROR_WINHTTP_INVALID_SERVER_RESPONSE, status);
        has_length = true;
        if (length > max_body) return http_failure(ERROR_FILE_TOO_LARGE, status);
    }

    std::vector<char> received;
    std::vector<char> chunk(16384);
    for (;;) {
        if (GetTickCount64() - started > deadline_ms) return http_failure(ERROR_WINHTTP_TIMEOUT, status);
        DWORD got = 0;
        if (!WinHttpReadData(request.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got)) {
            return http_failure(GetLastError(), status);
        }
        if (got == 0) break;
        if (received.size() + got > max_body) return http_failure(ERROR_FILE_TOO_LARGE, status);
        received.insert(received.end(), chunk.data(), chunk.data() + got);
    }
    if (has_length && received.size() != length) return http_failure(ERROR_WINHTTP_CONNECTION_ERROR, status);
    body.insert(body.end(), received.begin(), received.end());
    HttpAnswer answer;
    answer.ok = true;
    answer.status = status;
    return answer;
}

bool cng_verify_signature(const UpdateKey& key, const std::string& message, const Signature& signature) {
    ScopedAlgorithm sha;
    ScopedHash hash;
    unsigned char digest[32] = {};
    if (BCryptOpenAlgorithmProvider(sha.out(), BCRYPT_SHA256_ALGORITHM, nullptr, 0) < 0 ||
        BCryptCreateHash(sha.get(), hash.out(), nullptr, 0, nullptr, 0, 0) < 0 ||
        BCryptHashData(hash.get(), reinterpret_cast<PUCHAR>(const_cast<char*>(message.data())),
                       static_cast<ULONG>(message.size()), 0) < 0 ||
        BCryptFinishHash(hash.get(), digest, sizeof(digest), 0) < 0) {
        return false;
    }
    // BCRYPT_ECCPUBLIC_BLOB: the header, then X and Y.
    unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + 64];
    BCRYPT_ECCKEY_BLOB header;
    header.dwMagic = BCRYPT_ECDSA_PUBLIC_P256_MAGIC;
    header.cbKey = 32;
    std::memcpy(blob, &header, sizeof(header));
    std::memcpy(blob + sizeof(header), key.data(), key.size());
    ScopedAlgorithm ecdsa;
    ScopedCryptKey public_key;
    if (BCryptOpenAlgorithmProvider(ecdsa.out(), BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0) < 0 ||
        BCryptImportKeyPair(ecdsa.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, public_key.out(), blob, sizeof(blob), 0) < 0) {
        return false;
    }
    return BCryptVerifySignature(public_key.get(), nullptr, digest, sizeof(digest),
                                 const_cast<PUCHAR>(signature.data()), static_cast<ULONG>(signature.size()), 0) == 0;
}

static DWORD WINAPI update_check_worker(LPVOID) {
    std::vector<char> body;
    HttpAnswer answer = http_get(manifest_request_path(GetTickCount()), body, MANIFEST_LIMIT,
                                 update_times.check_deadline_ms);
    if (!answer.ok) {
        deliver(failure(UpdateResult::Kind::check, CHECK_FAILED_TEXT, answer.error, answer.status));
        return 0;
    }
    ManifestOutcome outcome =
        read_manifest(std::string(body.begin(), body.end()), CURRENT_VERSION, UPDATE_KEY, cng_verify_signature);
    std::unique_ptr<UpdateResult> result(new UpdateResult);
    result->http_status = answer.status;
    result->state = outcome.state;
    if (outcome.refused) {
        result->error_text = UNSIGNED_TEXT;
        result->error = static_cast<DWORD>(NTE_BAD_SIGNATURE);
    } else {
        result->fetched = true;
        result->version = outcome.version;
        result->sha256 = outcome.sha256;
    }
    deliver(std::move(result));
    return 0;
}

// Starts the worker; a thread that does not start is a failure handed on at once,
// since without its message the state would stay busy and refuse every later start.
static bool start_worker(LPTHREAD_START_ROUTINE procedure, LPVOID parameter, UpdateResult::Kind kind,
                         const wchar_t* failed_text) {
    ScopedHandle thread(update_create_thread(procedure, parameter));
    if (thread) return true;
    leave_update_result(failure(kind, failed_text, GetLastError()));
    if (!PostMessageW(control_window, MSG_UPDATE_DONE, 0, 0)) handle_update_done(0);
    return false;
}

void start_update_check() {
    UpdateState state = update_state.load();
    if (state == UpdateState::checking || state == UpdateState::downloading) return;
    set_update_state(UpdateState::checking);
    start_worker(update_check_worker, nullptr, UpdateResult::Kind::check, CHECK_FAILED_TEXT);
}

bool sha256_file_hex(const std::wstring& path, std::wstring& hex) {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    ScopedAlgorithm algorithm;
    ScopedHash hash;
    unsigned char digest[32] = {};
    bool ok = BCryptOpenAlgorithmProvider(algorithm.out(), BCRYPT_SHA256_ALGORITHM, nullptr, 0) >= 0 &&
              BCryptCreateHash(algorithm.get(), hash.out(), nullptr, 0, nullptr, 0, 0) >= 0;
    if (ok) {
        std::vector<unsigned char> chunk(32768);
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) || got == 0) break;
            if (BCryptHashData(hash.get(), chunk.data(), got, 0) < 0) {
                ok = false;
                break;
            }
        }
        if (ok) ok = BCryptFinishHash(hash.get(), digest, sizeof(digest), 0) >= 0;
    }
    if (ok) hex = digest_hex(digest, sizeof(digest));
    return ok;
}

// The error number of a failed write, 0 when the whole body is in the file.
static DWORD write_staging_file(const std::wstring& staging, const std::vector<char>& body) {
    ScopedHandle file(
        CreateFileW(staging.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    DWORD written = 0;
    // One WriteFile call holds at most 4 GiB; the download bound keeps far below.
    if (body.size() > MAXDWORD ||
        !WriteFile(file.get(), body.data(), static_cast<DWORD>(body.size()), &written, nullptr)) {
        return GetLastError();
    }
    return written == body.size() ? 0 : ERROR_HANDLE_DISK_FULL;
}

// The download's error number, 0 when the staging file is written and verified.
static DWORD download_to_staging(const std::wstring& staging, const std::wstring& expected, DWORD* status) {
    std::vector<char> body;
    HttpAnswer answer = http_get(DOWNLOAD_PATH, body, DOWNLOAD_LIMIT, update_times.download_deadline_ms);
    *status = answer.status;
    if (!answer.ok) return answer.error ? answer.error : ERROR_INVALID_DATA;
    if (!download_body_accepted(body.size())) return ERROR_INVALID_DATA;
    if (DWORD error = write_staging_file(staging, body)) return error;
    std::wstring actual;
    if (expected.empty()) return ERROR_INVALID_DATA;
    if (!sha256_file_hex(staging, actual)) return GetLastError() ? GetLastError() : ERROR_INVALID_DATA;
    return digests_match(expected, actual) ? 0 : ERROR_INVALID_DATA;
}

// The parameter: the digest the verified manifest announced, owned by the worker.
static DWORD WINAPI update_download_worker(LPVOID parameter) {
    std::unique_ptr<std::wstring> expected(static_cast<std::wstring*>(parameter));
    const std::wstring staging = staging_path();
    DWORD status = 0;
    const DWORD error = download_to_staging(staging, *expected, &status);
    if (error) {
        DeleteFileW(staging.c_str());
        deliver(failure(UpdateResult::Kind::download, DOWNLOAD_FAILED_TEXT, error, status));
        return 0;
    }
    std::unique_ptr<UpdateResult> result(new UpdateResult);
    result->kind = UpdateResult::Kind::download;
    result->state = UpdateState::downloading;
    result->http_status = status;
    deliver(std::move(result));
    return 0;
}

void start_update_download() {
    if (update_state.load() != UpdateState::available) return;
    set_update_state(UpdateState::downloading);
    std::unique_ptr<std::wstring> expected(new std::wstring(update_info.expected_sha256));
    if (start_worker(update_download_worker, expected.get(), UpdateResult::Kind::download, DOWNLOAD_FAILED_TEXT)) {
        expected.release();  // the worker's now
    }
}

// Starts the verified staging file in apply mode and ends this instance; when it
// cannot start, this instance stays, and the user may try again.
static void hand_over(UpdateResult& result) {
    const std::wstring staging = staging_path();
    if (update_start_program(staging, apply_parameters(own_module_path()))) {
        DestroyWindow(control_window);
        return;
    }
    const DWORD error = GetLastError();
    DeleteFileW(staging.c_str());
    result.state = UpdateState::failed;
    result.error_text = DOWNLOAD_FAILED_TEXT;
    result.error = error ? error : ERROR_FILE_NOT_FOUND;
    update_info.error_text = result.error_text;
    set_update_state(UpdateState::failed);
}

UpdateDone handle_update_done(WPARAM) {
    UpdateDone done;
    std::unique_ptr<UpdateResult> result = take_result();
    if (!result) return done;
    done.finished = true;
    if (result->fetched) {
        update_info.latest_version = result->version;
        update_info.expected_sha256 = result->sha256;
    }
    if (result->state == UpdateState::failed) update_info.error_text = result->error_text;
    // Only this instance's own verified download, while it is the download under way,
    // starts the staging file.
    if (result->kind == UpdateResult::Kind::download && result->state == UpdateState::downloading) {
        if (update_state.load() == UpdateState::downloading) hand_over(*result);
    } else {
        set_update_state(result->state);
    }
    if (update_state.load() == UpdateState::available && result->kind == UpdateResult::Kind::check) {
        done.announce = true;
        done.balloon_title = ANNOUNCE_TITLE_PREFIX + update_info.latest_version;
        done.balloon_text = ANNOUNCE_TEXT;
    }
    done.result = *result;
    return done;
}

ApplySteps apply_steps = {
    [](const std::wstring& from, const std::wstring& to) { return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0; },
    [](const std::wstring& from, const std::wstring& target) {
        return MoveFileExW(from.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    },
    [](const std::wstring& path) { DeleteFileW(path.c_str()); },
    [](unsigned ms) { Sleep(ms); },
    [](const std::wstring& path) { return update_start_program(path, L""); },
    [](const wchar_t* text) { MessageBoxW(nullptr, text, WARNING_CAPTION, MB_ICONWARNING); },
};

int apply_update(const std::wstring& target) { return run_apply(own_module_path(), target, apply_steps); }

bool run_apply_mode_if_asked(int* exit_code) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return false;
    std::vector<std::wstring> args(argv, argv + argc);
    LocalFree(argv);
    std::wstring target;
    if (!apply_mode_target(args, &target)) return false;
    *exit_code = apply_update(target);
    return true;
}
