#include "update/update_win32.h"

#include <bcrypt.h>
#include <shellapi.h>
#include <winhttp.h>

#include "settings/settings.h"
#include "shell/app_win32.h"
#include "shell/ids.h"

std::atomic<bool> download_verified{false};

bool shell_start_program(const std::wstring& file, const std::wstring& parameters) {
    HINSTANCE result = ShellExecuteW(nullptr, L"open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                     nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool (*update_start_program)(const std::wstring& file, const std::wstring& parameters) = shell_start_program;

static std::wstring staging_path() { return app_directory + STAGING_NAME; }

bool http_get(const std::wstring& path, std::vector<char>& body) {
    HINTERNET session = WinHttpOpen(USER_AGENT, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                    WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session) return false;
    WinHttpSetTimeouts(session, 5000, 5000, 10000, 15000);
    bool ok = false;
    HINTERNET connection = WinHttpConnect(session, UPDATE_HOST, INTERNET_DEFAULT_HTTPS_PORT, 0);
    HINTERNET request = nullptr;
    if (connection) {
        request = WinHttpOpenRequest(connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                     WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE);
    }
    if (request && WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
        WinHttpReceiveResponse(request, nullptr)) {
        DWORD status = 0;
        DWORD size = sizeof(status);
        if (WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) &&
            status == 200) {
            ok = true;
            std::vector<char> chunk(16384);
            for (;;) {
                DWORD got = 0;
                if (!WinHttpReadData(request, chunk.data(), static_cast<DWORD>(chunk.size()), &got) || got == 0) break;
                body.insert(body.end(), chunk.data(), chunk.data() + got);
            }
        }
    }
    if (request) WinHttpCloseHandle(request);
    if (connection) WinHttpCloseHandle(connection);
    WinHttpCloseHandle(session);
    return ok;
}

DWORD WINAPI update_check_worker(LPVOID) {
    std::vector<char> body;
    if (!http_get(manifest_request_path(GetTickCount()), body)) {
        update_info.error_text = CHECK_FAILED_TEXT;
        set_update_state(UpdateState::failed);
    } else {
        std::string text(body.begin(), body.end());
        update_info.latest_version = json_string_field(text, "version");
        update_info.expected_sha256 = json_string_field(text, "sha256");
        set_update_state(check_result(update_info.latest_version, CURRENT_VERSION));
    }
    PostMessageW(control_window, MSG_UPDATE_DONE, 0, 0);
    return 0;
}

void start_update_check() {
    UpdateState state = update_state.load();
    if (state == UpdateState::checking || state == UpdateState::downloading) return;
    set_update_state(UpdateState::checking);
    HANDLE thread = CreateThread(nullptr, 0, update_check_worker, nullptr, 0, nullptr);
    if (thread) CloseHandle(thread);
}

bool sha256_file_hex(const std::wstring& path, std::wstring& hex) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    unsigned char digest[32] = {};
    bool ok = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) >= 0 &&
              BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) >= 0;
    if (ok) {
        std::vector<unsigned char> chunk(32768);
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) || got == 0) break;
            if (BCryptHashData(hash, chunk.data(), got, 0) < 0) {
                ok = false;
                break;
            }
        }
        if (ok) ok = BCryptFinishHash(hash, digest, sizeof(digest), 0) >= 0;
    }
    if (hash) BCryptDestroyHash(hash);
    if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
    CloseHandle(file);
    if (ok) hex = digest_hex(digest, sizeof(digest));
    return ok;
}

static bool write_staging_file(const std::wstring& staging, const std::vector<char>& body) {
    HANDLE file = CreateFileW(staging.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // One WriteFile call holds at most 4 GiB; a larger body counts as a short write.
    bool ok = body.size() <= MAXDWORD &&
              WriteFile(file, body.data(), static_cast<DWORD>(body.size()), &written, nullptr) &&
              written == body.size();
    CloseHandle(file);
    return ok;
}

DWORD WINAPI update_download_worker(LPVOID) {
    std::wstring staging = staging_path();
    std::vector<char> body;
    bool good = http_get(DOWNLOAD_PATH, body) && download_body_accepted(body.size());
    if (good) good = write_staging_file(staging, body);
    if (good) {
        std::wstring expected = update_info.expected_sha256;
        std::wstring actual;
        good = !expected.empty() && sha256_file_hex(staging, actual) && digests_match(expected, actual);
    }
    if (!good) {
        DeleteFileW(staging.c_str());
        update_info.error_text = DOWNLOAD_FAILED_TEXT;
        set_update_state(UpdateState::failed);
        PostMessageW(control_window, MSG_UPDATE_DONE, 0, 0);
    } else {
        download_verified.store(true);
        PostMessageW(control_window, MSG_UPDATE_DONE, 1, 0);
    }
    return 0;
}

void start_update_download() {
    if (update_state.load() != UpdateState::available) return;
    download_verified.store(false);
    set_update_state(UpdateState::downloading);
    HANDLE thread = CreateThread(nullptr, 0, update_download_worker, nullptr, 0, nullptr);
    if (thread) CloseHandle(thread);
}

static void hand_over() {
    std::wstring staging = staging_path();
    if (update_start_program(staging, apply_parameters(own_module_path()))) {
        DestroyWindow(control_window);
        return;
    }
    // Nothing took over: this instance stays, and the user may try again.
    DeleteFileW(staging.c_str());
    update_info.error_text = DOWNLOAD_FAILED_TEXT;
    set_update_state(UpdateState::failed);
}

UpdateDone handle_update_done(WPARAM wparam) {
    UpdateDone done;
    // Only this instance's own verified download may start the staging file.
    if (wparam == 1 && update_state.load() == UpdateState::downloading && download_verified.exchange(false)) {
        hand_over();
        return done;
    }
    if (update_state.load() == UpdateState::available) {
        done.announce = true;
        done.balloon_title = ANNOUNCE_TITLE_PREFIX + update_info.latest_version;
        done.balloon_text = ANNOUNCE_TEXT;
    }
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
