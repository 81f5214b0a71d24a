// The update workers against the tests' own HTTPS host (tests/tools/update_fixture.py,
// started by ctest; ZUMIRA_UPDATE_SERVER names its state folder, whose www folder it
// serves), the hand-over with the program start replaced, and apply mode in-process.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "shell/app_win32.h"
#include "shell/ids.h"
#include "update/update.h"
#include "update/update_win32.h"
#include "tests/win/temp_folder.h"

namespace {

std::wstring server_state() {
    const char* state = std::getenv("ZUMIRA_UPDATE_SERVER");
    std::wstring path = L"Z:";
    for (const char* c = state ? state : ""; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

std::wstring www_path(const std::wstring& name) { return server_state() + L"\\www\\" + name; }

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void write_file(const std::wstring& path, const std::string& data) {
    std::wstring temp = path + L".tmp";
    FILE* f = _wfopen(temp.c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    fwrite(data.data(), 1, data.size(), f);
    fclose(f);
    ASSERT_TRUE(MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
}

std::string read_file(const std::wstring& path) {
    std::string data;
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return data;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof(buffer), f)) > 0) data.append(buffer, got);
    fclose(f);
    return data;
}

// The bytes (i * 7 + 3) mod 256 and their SHA-256 digests, found with sha256sum.
std::string pattern(size_t size) {
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7 + 3) % 256);
    return data;
}
const std::wstring DIGEST_100000 = L"d96bab6a55ee326ba206dd4a85a6e95e14360d7fabbf448f03e689c24382b7d0";
const std::wstring DIGEST_100001 = L"97076b396bb3d9c4e39ed467dba2457b7e8d7dc597f8876f9d3c2c73f5afb480";

std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(c));
    return text;
}

bool wait_for(bool (*condition)(), DWORD timeout_ms) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeout_ms) return false;
        Sleep(20);
    }
    return true;
}

bool server_listening() { return exists(server_state() + L"\\server.ready"); }
bool server_closed() { return !server_listening(); }

// The lines of the server's request log: path, user agent, status.
std::vector<std::vector<std::string>> requests() {
    std::vector<std::vector<std::string>> rows;
    std::string log = read_file(server_state() + L"\\requests.log");
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(at, end - at);
        std::vector<std::string> row;
        size_t from = 0;
        for (;;) {
            size_t tab = line.find('\t', from);
            row.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        if (!line.empty()) rows.push_back(row);
        at = end + 1;
    }
    return rows;
}

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

struct StartCall {
    std::wstring file;
    std::wstring parameters;
};
std::vector<StartCall> start_calls;
bool start_succeeds = true;
bool recording_start(const std::wstring& file, const std::wstring& parameters) {
    start_calls.push_back({file, parameters});
    return start_succeeds;
}

const WPARAM NO_MESSAGE = static_cast<WPARAM>(-1);

class UpdateWin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::getenv("ZUMIRA_UPDATE_SERVER")) << "run by ctest with the update server fixture";
        ASSERT_TRUE(wait_for(server_listening, 10000));
        folder = make_temp_folder(L"zumira-update-");
        app_directory = folder;
        staging = folder + L"\\ZUMIRA-new.exe";
        control_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(control_window, nullptr);
        set_update_state(UpdateState::idle);
        update_info = UpdateInfo{};
        download_verified.store(false);
        start_calls.clear();
        start_succeeds = true;
        update_start_program = recording_start;
        DeleteFileW(www_path(L"version.json").c_str());
        DeleteFileW(www_path(L"ZUMIRA.exe").c_str());
    }
    void TearDown() override {
        update_start_program = shell_start_program;
        if (IsWindow(control_window)) DestroyWindow(control_window);
        control_window = nullptr;
        DeleteFileW(staging.c_str());
        RemoveDirectoryW(folder.c_str());
    }

    // The wParam of the next MSG_UPDATE_DONE posted to the control window.
    WPARAM wait_for_update_done(DWORD timeout_ms = 40000) {
        DWORD start = GetTickCount();
        MSG msg;
        while (GetTickCount() - start < timeout_ms) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == MSG_UPDATE_DONE && msg.hwnd == control_window) {
                    EXPECT_EQ(msg.lParam, 0);
                    return msg.wParam;
                }
                DispatchMessageW(&msg);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return NO_MESSAGE;
    }

    UpdateState check_with_manifest(const std::string& manifest) {
        write_file(www_path(L"version.json"), manifest);
        start_update_check();
        EXPECT_EQ(wait_for_update_done(), 0u);
        return update_state.load();
    }

    // A download of body against the digest that the manifest announced.
    WPARAM download(const std::string& body, const std::wstring& expected_sha256) {
        write_file(www_path(L"ZUMIRA.exe"), body);
        update_info.expected_sha256 = expected_sha256;
        set_update_state(UpdateState::available);
        start_update_download();
        return wait_for_update_done();
    }

    void expect_failed_download() {
        EXPECT_EQ(update_state.load(), UpdateState::failed);
        EXPECT_EQ(update_info.error_text, DOWNLOAD_FAILED_TEXT);
        EXPECT_FALSE(exists(staging));
        EXPECT_FALSE(download_verified.load());
    }

    std::wstring folder;
    std::wstring staging;
};

TEST_F(UpdateWin, CheckComparesTheManifestVersionWithOurOwn) {
    struct Case {
        const char* manifest;
        UpdateState state;
        const wchar_t* latest;
        const wchar_t* sha256;
    } cases[] = {
        {R"({"version": "0.6", "sha256": "AB12"})", UpdateState::available, L"0.6", L"AB12"},
        {R"({"version": "0.5", "sha256": "cd"})", UpdateState::up_to_date, L"0.5", L"cd"},
        {R"({"version": "0.4.9"})", UpdateState::up_to_date, L"0.4.9", L""},
        {R"({"version": "v0.6", "sha256": "ef"})", UpdateState::up_to_date, L"v0.6", L"ef"},
        {R"({"sha256": "01"})", UpdateState::up_to_date, L"", L"01"},
        {"<html>not a manifest</html>", UpdateState::up_to_date, L"", L""},
    };
    ASSERT_EQ(std::wstring(CURRENT_VERSION), L"0.5") << "these cases assume the default version";
    for (const Case& c : cases) {
        update_info.latest_version = L"stale";
        update_info.expected_sha256 = L"stale";
        update_info.error_text = L"earlier";
        EXPECT_EQ(check_with_manifest(c.manifest), c.state) << c.manifest;
        EXPECT_EQ(update_info.latest_version, c.latest) << c.manifest;
        EXPECT_EQ(update_info.expected_sha256, c.sha256) << c.manifest;
        EXPECT_EQ(update_info.error_text, L"earlier") << c.manifest;
    }
}

TEST_F(UpdateWin, CheckAsksForTheManifestWithAFreshQueryAndOurUserAgent) {
    size_t before = requests().size();
    check_with_manifest(R"({"version": "0.5"})");
    Sleep(50);
    check_with_manifest(R"({"version": "0.5"})");
    std::vector<std::vector<std::string>> rows = requests();
    ASSERT_EQ(rows.size(), before + 2);
    for (size_t i = before; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 3u);
        EXPECT_EQ(rows[i][0].rfind("/version.json?x=", 0), 0u) << rows[i][0];
        EXPECT_EQ(rows[i][1], "ZUMIRA/" + narrow(CURRENT_VERSION));
    }
    EXPECT_NE(rows[before][0], rows[before + 1][0]);
}

TEST_F(UpdateWin, ASecondCheckWhileOneRunsDoesNothing) {
    write_file(www_path(L"version.json"), R"({"version": "0.6"})");
    size_t before = requests().size();
    start_update_check();
    start_update_check();
    EXPECT_EQ(wait_for_update_done(), 0u);
    EXPECT_EQ(wait_for_update_done(1000), NO_MESSAGE);
    EXPECT_EQ(requests().size(), before + 1);
}

TEST_F(UpdateWin, MissingManifestFailsAndKeepsTheLastVersionAndDigest) {
    update_info.latest_version = L"0.6";
    update_info.expected_sha256 = L"ab";
    start_update_check();
    EXPECT_EQ(wait_for_update_done(), 0u);
    EXPECT_EQ(update_state.load(), UpdateState::failed);
    EXPECT_EQ(update_info.error_text, CHECK_FAILED_TEXT);
    EXPECT_EQ(update_info.latest_version, L"0.6");
    EXPECT_EQ(update_info.expected_sha256, L"ab");
    std::vector<std::vector<std::string>> rows = requests();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()[2], "404");
}

TEST_F(UpdateWin, NoServerFailsTheCheck) {
    write_file(www_path(L"version.json"), R"({"version": "0.6"})");
    write_file(www_path(L".closed"), "");
    ASSERT_TRUE(wait_for(server_closed, 10000));
    update_info.latest_version = L"0.6";
    start_update_check();
    WPARAM done = wait_for_update_done();
    DeleteFileW(www_path(L".closed").c_str());
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(update_state.load(), UpdateState::failed);
    EXPECT_EQ(update_info.error_text, CHECK_FAILED_TEXT);
    EXPECT_EQ(update_info.latest_version, L"0.6");
    EXPECT_TRUE(wait_for(server_listening, 10000));
}

TEST_F(UpdateWin, HttpGetAppendsTheWholeBodyOnlyForStatus200) {
    std::string body = pattern(300000);
    write_file(www_path(L"ZUMIRA.exe"), body);
    std::vector<char> got = {'x'};
    EXPECT_TRUE(http_get(L"/ZUMIRA.exe", got));
    ASSERT_EQ(got.size(), body.size() + 1);
    EXPECT_EQ(std::string(got.begin() + 1, got.end()), body);
    std::vector<char> none;
    EXPECT_FALSE(http_get(L"/missing.json", none));
}

TEST_F(UpdateWin, Sha256OfFilesAcrossChunks) {
    std::wstring path = folder + L"\\data.bin";
    write_file(path, "abc");
    std::wstring hex = L"unchanged";
    EXPECT_TRUE(sha256_file_hex(path, hex));
    EXPECT_EQ(hex, L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    write_file(path, pattern(100001));
    EXPECT_TRUE(sha256_file_hex(path, hex));
    EXPECT_EQ(hex, DIGEST_100001);
    DeleteFileW(path.c_str());
    hex = L"unchanged";
    EXPECT_FALSE(sha256_file_hex(path, hex));
    EXPECT_EQ(hex, L"unchanged");
}

TEST_F(UpdateWin, DownloadOfOneByteMoreThanTheLimitWithTheRightDigestIsReady) {
    std::string body = pattern(100001);
    EXPECT_EQ(download(body, DIGEST_100001), 1u);
    EXPECT_EQ(update_state.load(), UpdateState::downloading);
    EXPECT_TRUE(download_verified.load());
    EXPECT_EQ(read_file(staging), body);
    std::vector<std::vector<std::string>> rows = requests();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()[0], "/ZUMIRA.exe");
}

TEST_F(UpdateWin, DownloadAcceptsAnUpperCaseDigest) {
    EXPECT_EQ(download(pattern(100001), upper(DIGEST_100001)), 1u);
    EXPECT_EQ(update_state.load(), UpdateState::downloading);
    EXPECT_TRUE(exists(staging));
}

TEST_F(UpdateWin, DownloadReplacesAStagingFileLeftFromBefore) {
    write_file(staging, pattern(200000) + "left over");
    std::string body = pattern(100001);
    EXPECT_EQ(download(body, DIGEST_100001), 1u);
    EXPECT_EQ(read_file(staging), body);
}

TEST_F(UpdateWin, FailedDownloadsDeleteTheStagingFile) {
    struct Case {
        const char* name;
        size_t size;  // 0: no file on the server
        std::wstring sha256;
    } cases[] = {
        {"exactly 100000 bytes", 100000, DIGEST_100000},
        {"wrong digest", 100001, DIGEST_100000},
        {"digest with a space", 100001, DIGEST_100001 + L" "},
        {"no sha256 in the manifest", 100001, L""},
        {"404", 0, DIGEST_100001},
    };
    for (const Case& c : cases) {
        write_file(staging, "left over from before");
        update_info.error_text = L"";
        WPARAM done;
        if (c.size == 0) {
            update_info.expected_sha256 = c.sha256;
            set_update_state(UpdateState::available);
            start_update_download();
            done = wait_for_update_done();
        } else {
            done = download(pattern(c.size), c.sha256);
        }
        EXPECT_EQ(done, 0u) << c.name;
        expect_failed_download();
        DeleteFileW(www_path(L"ZUMIRA.exe").c_str());
    }
}

TEST_F(UpdateWin, DownloadStartsOnlyFromAvailable) {
    set_update_state(UpdateState::failed);
    start_update_download();
    EXPECT_EQ(update_state.load(), UpdateState::failed);
    EXPECT_EQ(wait_for_update_done(500), NO_MESSAGE);
}

TEST_F(UpdateWin, HandOverStartsTheVerifiedStagingFileInApplyModeAndEnds) {
    ASSERT_EQ(download(pattern(100001), DIGEST_100001), 1u);
    handle_update_done(1);
    ASSERT_EQ(start_calls.size(), 1u);
    EXPECT_EQ(start_calls[0].file, staging);
    EXPECT_EQ(start_calls[0].parameters, L"--apply-update \"" + own_module_path() + L"\"");
    EXPECT_FALSE(IsWindow(control_window));
    EXPECT_FALSE(download_verified.load());
}

TEST_F(UpdateWin, ForeignMessageWithWParam1StartsNothing) {
    write_file(staging, pattern(100001));
    // Downloading, but this instance's worker has verified nothing yet.
    set_update_state(UpdateState::downloading);
    handle_update_done(1);
    // A check has found a version; a stranger claims a ready download.
    set_update_state(UpdateState::available);
    update_info.latest_version = L"0.6";
    handle_update_done(1);
    // The mark without the state: a failed download that a stranger follows up.
    download_verified.store(true);
    set_update_state(UpdateState::failed);
    handle_update_done(1);
    EXPECT_TRUE(start_calls.empty());
    EXPECT_TRUE(IsWindow(control_window));
    EXPECT_TRUE(exists(staging));
}

TEST_F(UpdateWin, HandOverThatCannotStartTheStagingFileKeepsRunning) {
    ASSERT_EQ(download(pattern(100001), DIGEST_100001), 1u);
    start_succeeds = false;
    handle_update_done(1);
    EXPECT_EQ(start_calls.size(), 1u);
    EXPECT_TRUE(IsWindow(control_window));
    expect_failed_download();
}

TEST_F(UpdateWin, AnnouncementLeavesTheWindowAndStartsNothing) {
    set_update_state(UpdateState::available);
    update_info.latest_version = L"0.6";
    const UpdateDone announced = handle_update_done(0);
    EXPECT_TRUE(announced.announce);
    EXPECT_EQ(announced.balloon_title, L"ZUMIRA có bản mới v0.6");
    EXPECT_EQ(announced.balloon_text, ANNOUNCE_TEXT);
    set_update_state(UpdateState::failed);
    EXPECT_FALSE(handle_update_done(0).announce);
    EXPECT_TRUE(start_calls.empty());
    EXPECT_TRUE(IsWindow(control_window));
}

// Apply mode in-process: this test program plays the new executable.
struct ApplyRecord {
    std::vector<std::wstring> warnings;
    std::vector<std::wstring> started;
    int pauses = 0;
};
ApplyRecord apply_record;

class ApplyWin : public UpdateWin {
protected:
    void SetUp() override {
        UpdateWin::SetUp();
        saved = apply_steps;
        apply_record = ApplyRecord{};
        apply_steps.warn = [](const wchar_t* text) { apply_record.warnings.push_back(text); };
        apply_steps.pause = [](unsigned) { ++apply_record.pauses; };
        update_start_program = [](const std::wstring& file, const std::wstring& parameters) {
            EXPECT_TRUE(parameters.empty());
            apply_record.started.push_back(file);
            return start_succeeds;
        };
        target = folder + L"\\ZUMIRA.exe";
        write_file(target, "the old program");
    }
    void TearDown() override {
        apply_steps = saved;
        DeleteFileW(target.c_str());
        DeleteFileW(apply_temp_path(target).c_str());
        UpdateWin::TearDown();
    }
    ApplySteps saved;
    std::wstring target;
};

TEST_F(ApplyWin, ReplacesTheTargetWithThisProgramAndStartsIt) {
    EXPECT_EQ(apply_update(target), 0);
    EXPECT_EQ(read_file(target), read_file(own_module_path()));
    EXPECT_FALSE(exists(apply_temp_path(target)));
    EXPECT_EQ(apply_record.started, std::vector<std::wstring>{target});
    EXPECT_TRUE(apply_record.warnings.empty());
}

TEST_F(ApplyWin, TargetHeldWithoutShareDeleteStaysIntactAndWarns) {
    HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int code = apply_update(target);
    CloseHandle(held);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(apply_record.pauses, 100);
    EXPECT_EQ(apply_record.warnings, std::vector<std::wstring>{APPLY_WARNING_TEXT});
    EXPECT_TRUE(apply_record.started.empty());
    EXPECT_EQ(read_file(target), "the old program");
    EXPECT_FALSE(exists(apply_temp_path(target)));
}

TEST_F(ApplyWin, ReplacedButNotRestartedWarnsWithExitCode1) {
    start_succeeds = false;
    EXPECT_EQ(apply_update(target), 1);
    EXPECT_EQ(read_file(target), read_file(own_module_path()));
    EXPECT_EQ(apply_record.warnings, std::vector<std::wstring>{RESTART_WARNING_TEXT});
}

TEST_F(ApplyWin, AnOrdinaryCommandLineIsNoApplyMode) {
    int code = 42;
    EXPECT_FALSE(run_apply_mode_if_asked(&code));
    EXPECT_EQ(code, 42);
}

// The version scan is our own; the Windows C library's swscanf agrees with it.
TEST(UpdateVersionWin, ScanAgreesWithTheWindowsCLibrary) {
    const wchar_t* texts[] = {L"0.5", L"1", L"1.0.2", L"0.5.0.1", L"1.2.3.4.5", L"1.2-beta", L"v0.6", L"",
                              L" 0.6", L"1. 7", L"1 .7", L"+2.-3", L"-", L"1.", L"1..2", L"007.010", L"0x10"};
    for (const wchar_t* text : texts) {
        int f[4] = {0, 0, 0, 0};
        swscanf(text, L"%d.%d.%d.%d", &f[0], &f[1], &f[2], &f[3]);
        EXPECT_EQ(version_fields(text), (std::array<int, 4>{f[0], f[1], f[2], f[3]})) << narrow(text);
    }
}

}  // namespace
