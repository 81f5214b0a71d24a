// The update checks and downloads against the tests' own HTTPS host
// (tests/tools/update_fixture.py, started by ctest; ZUMIRA_UPDATE_SERVER names its state
// folder, whose www folder it serves), the hand-over with the program start replaced,
// and apply mode in-process. This test program, started again with --update-helper,
// is the update helper (see main at the end), or one that misbehaves as
// ZUMIRA_TEST_HELPER says.
#include <windows.h>
#include <shellapi.h>
#include <winhttp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/app_win32.h"
#include "base/ids.h"
#include "update/update.h"
#include "update/update_win32.h"
#include "tests/win/temp_folder.h"

namespace {

// Turns the Unix path in the variable into one on drive Z:, so "/tmp/s" becomes "Z:\tmp\s".
// Characters are widened one at a time, which keeps ASCII paths intact. An unset variable gives
// just "Z:"; the UpdateWin fixture asserts that it is set before it waits for the host.
std::wstring server_state() {
    const char* state = std::getenv("ZUMIRA_UPDATE_SERVER");
    std::wstring path = L"Z:";
    for (const char* c = state ? state : ""; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

// What is put here changes what the host answers: the files it serves, and markers such as
// ZUMIRA.exe.cut that make it misbehave.
std::wstring www_path(const std::wstring& name) { return server_state() + L"\\www\\" + name; }

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Writes beside the target and renames over it, because the host is another process and could
// otherwise serve a half-written file. A failed ASSERT here leaves only this helper: the test is
// marked failed, but its caller goes on.
void write_file(const std::wstring& path, const std::string& data) {
    std::wstring temp = path + L".tmp";
    FILE* f = _wfopen(temp.c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    fwrite(data.data(), 1, data.size(), f);
    fclose(f);
    ASSERT_TRUE(MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
}

// A missing file and an empty one both give an empty string, so a test that depends on the content
// has to assert that it is not empty.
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
    // Byte 0 is 3, byte 36 is 255, and byte 37 wraps from 262 to 6. The sequence repeats after 256
    // bytes.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7 + 3) % 256);
    return data;
}
// The two sizes lie on either side of the least size a download may have: 100000 bytes are refused
// even with the right digest, 100001 are accepted.
const std::wstring DIGEST_100000 = L"d96bab6a55ee326ba206dd4a85a6e95e14360d7fabbf448f03e689c24382b7d0";
const std::wstring DIGEST_100001 = L"97076b396bb3d9c4e39ed467dba2457b7e8d7dc597f8876f9d3c2c73f5afb480";

std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(c));
    return text;
}

// Polls every 20 ms and tests the condition before the clock, so one that already holds succeeds
// even with a timeout of 0. The unsigned subtraction survives the tick counter's wrap: from
// 0xFFFFFFF0 to 0x10 is 32 ms.
bool wait_for(bool (*condition)(), DWORD timeout_ms) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeout_ms) return false;
        Sleep(20);
    }
    return true;
}

// The ready file stands for the host's open port. It goes away after a test writes .closed into
// www and comes back once that file is deleted, each with some delay, hence the waits.
bool server_listening() { return exists(server_state() + L"\\server.ready"); }
bool server_closed() { return !server_listening(); }

// The lines of the server's request log: path, user agent, status.
std::vector<std::vector<std::string>> requests() {
    std::vector<std::vector<std::string>> rows;
    std::string log = read_file(server_state() + L"\\requests.log");
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        // A last line without a newline still counts; the step past the end below then finishes
        // the loop.
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(at, end - at);
        std::vector<std::string> row;
        size_t from = 0;
        for (;;) {
            size_t tab = line.find('\t', from);
            // Splits at tabs and keeps empty fields: "a\t\tb" gives "a", "" and "b". Without a tab
            // the rest of the line is the last field.
            row.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        // An empty line would otherwise become a row with one empty field and upset the request
        // counts.
        if (!line.empty()) rows.push_back(row);
        at = end + 1;
    }
    return rows;
}

// Cuts each wide character to one char, so ASCII comes through unchanged and other text does not.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
std::wstring wide(const char* name) { return std::wstring(name, name + std::strlen(name)); }

struct StartCall {
    std::wstring file;
    std::wstring parameters;
};
// Shared by the fixture and the start replacements, which have no other way to reach the running
// test. SetUp clears the calls and sets start_succeeds back to true.
std::vector<StartCall> start_calls;
bool start_succeeds = true;
// Takes the place of shell_start_program so that no program really starts. The call is recorded
// before the answer, so a start made to fail is counted as well.
bool recording_start(const std::wstring& file, const std::wstring& parameters) {
    start_calls.push_back({file, parameters});
    return start_succeeds;
}

// The result of a wait that timed out, distinct from the wParam values 0 and 1 that the tests
// expect from a worker.
const WPARAM NO_MESSAGE = static_cast<WPARAM>(-1);

// Signed manifests made at test time with the test release key (tests/tools/signed_cases.py).
std::string signed_case(const char* name) { return read_file(server_state() + L"\\cases\\" + wide(name)); }

// Has the exact signature of CreateProcessW to fit update_create_process. The last error is set
// because the tests expect to find that very code in the result.
BOOL WINAPI failing_process_start(LPCWSTR, LPWSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID,
                                  LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
}

// Drives the real update code through its globals. A test puts files on the host, starts a check
// or a download, and finish() then pumps messages until the worker reports and passes the report
// to handle_update_done, which changes update_state and update_info. Since those globals outlive a
// test, SetUp resets them and TearDown restores the replaced hooks.
class UpdateWin : public AppFolderTest {
protected:
    void SetUp() override {
        // Comes first because it creates the folder that the staging path is built from.
        AppFolderTest::SetUp();
        ASSERT_TRUE(std::getenv("ZUMIRA_UPDATE_SERVER")) << "run by ctest with the update server fixture";
        ASSERT_TRUE(wait_for(server_listening, 10000));
        staging = folder + L"\\ZUMIRA-new.exe";
        // A message-only window of a system class needs no class registration and shows nothing,
        // yet can receive the posted MSG_UPDATE_DONE. It belongs to the test's thread, so that
        // thread has to pump the messages.
        control_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(control_window, nullptr);
        handle_update_done(0);  // an earlier test's result, if one was left
        set_update_state(UpdateState::idle);
        update_info = UpdateInfo{};
        // Saved before the timeout is changed, so TearDown can put the original values back.
        saved_times = update_times;
        update_times.timeout_ms = 10000;
        start_calls.clear();
        start_succeeds = true;
        update_start_program = recording_start;
        // The host's folder is shared by the tests and outlives them. A file or marker left by an
        // earlier test would change the answers this one gets.
        for (const wchar_t* name : {L"version.json", L"ZUMIRA.exe", L"version.json.cut", L"ZUMIRA.exe.cut",
                                    L"ZUMIRA.exe.endless", L"ZUMIRA.exe.slow"}) {
            DeleteFileW(www_path(name).c_str());
        }
    }
    void TearDown() override {
        update_helper_program.clear();
        SetEnvironmentVariableW(L"ZUMIRA_TEST_HELPER", nullptr);
        update_start_program = shell_start_program;
        // Undoes the process start replacement, also when a test stopped on an assertion before
        // undoing it itself.
        update_create_process = saved_create_process;
        update_times = saved_times;
        // A successful hand-over has already destroyed the window, so the handle is tested first.
        if (IsWindow(control_window)) DestroyWindow(control_window);
        control_window = nullptr;
        // Runs last, since it deletes the folder and expects it to be gone.
        AppFolderTest::TearDown();
    }

    // The wParam of the next MSG_UPDATE_DONE posted to the control window.
    WPARAM wait_for_update_done(DWORD timeout_ms = 40000) {
        DWORD start = GetTickCount();
        MSG msg;
        while (GetTickCount() - start < timeout_ms) {
            // Empties the queue before sleeping again. Messages other than the awaited one are
            // dispatched, so the window keeps working meanwhile.
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == MSG_UPDATE_DONE && msg.hwnd == control_window) {
                    EXPECT_EQ(msg.lParam, 0);
                    return msg.wParam;
                }
                DispatchMessageW(&msg);
            }
            // Sleeps until a message arrives but no longer than 50 ms, so a post is handled at
            // once and the overall timeout is still noticed.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return NO_MESSAGE;
    }

    // The next MSG_UPDATE_DONE carried out, as the control window does.
    UpdateDone finish(WPARAM expected_wparam = 0) {
        WPARAM wparam = wait_for_update_done();
        EXPECT_EQ(wparam, expected_wparam);
        // After a timeout there is no message to carry out. The EXPECT above has already failed
        // the test, and the empty result lets the caller go on to its own checks.
        if (wparam == NO_MESSAGE) return UpdateDone{};
        UpdateDone done = handle_update_done(wparam);
        // True here means that the message matched a result of this process's own worker;
        // MessagesOfStrangersStartNothing covers the other case.
        EXPECT_TRUE(done.finished);
        return done;
    }

    // Leaves update_info as the test set it, so a test can plant stale values first and see which
    // of them the check replaces.
    UpdateDone check_with_manifest(const std::string& manifest) {
        write_file(www_path(L"version.json"), manifest);
        start_update_check();
        return finish();
    }

    // A download of body against the digest that the manifest announced.
    UpdateDone download(const std::string& body, const std::wstring& expected_sha256, WPARAM expected_wparam) {
        // An empty body writes nothing, so the host answers with whatever www holds: a 404 if the
        // file is missing, or what a marker makes of it.
        if (!body.empty()) write_file(www_path(L"ZUMIRA.exe"), body);
        update_info.expected_sha256 = expected_sha256;
        // Set by hand to skip the check, because a download starts from no other state. The digest
        // above takes the place of the one a manifest would bring.
        set_update_state(UpdateState::available);
        start_update_download();
        return finish(expected_wparam);
    }

    // The common end of a failed download: the state and text shown to the user, no staging file,
    // and no program started.
    void expect_failed_download(const UpdateDone& done) {
        EXPECT_EQ(update_state, UpdateState::failed);
        EXPECT_EQ(update_info.error_text, DOWNLOAD_FAILED_TEXT);
        EXPECT_EQ(done.result.state, UpdateState::failed);
        EXPECT_EQ(done.result.kind, UpdateResult::Kind::download);
        EXPECT_FALSE(exists(staging));
        EXPECT_TRUE(start_calls.empty());
    }

    std::wstring staging;
    UpdateTimes saved_times{};
    // Initialised when the fixture object is constructed, before SetUp and the test body, so it
    // holds the function that was in place before a test swapped it.
    decltype(&CreateProcessW) saved_create_process = update_create_process;
};

// None of these manifests carries a signature, and still the check ends as up_to_date: a version
// that is not newer is never offered, so nothing rests on it. A missing version and a body that is
// no JSON count as not newer too.
TEST_F(UpdateWin, CheckOfAVersionThatIsNotNewerKeepsItsFields) {
    struct Case {
        const char* manifest;
        const wchar_t* latest;
        const wchar_t* sha256;
    } cases[] = {
        {R"({"version": "0.5", "sha256": "cd"})", L"0.5", L"cd"},
        {R"({"version": "0.4.9"})", L"0.4.9", L""},
        {R"({"version": "v0.6", "sha256": "ef"})", L"v0.6", L"ef"},
        {R"({"sha256": "01"})", L"", L"01"},
        {"<html>not a manifest</html>", L"", L""},
    };
    ASSERT_EQ(std::wstring(CURRENT_VERSION), L"0.5") << "these cases assume the default version";
    for (const Case& c : cases) {
        // Planted so that a field missing from the manifest is seen to become empty, not to keep
        // its old value, while error_text has to stay as it was.
        update_info.latest_version = L"stale";
        update_info.expected_sha256 = L"stale";
        update_info.error_text = L"earlier";
        UpdateDone done = check_with_manifest(c.manifest);
        EXPECT_EQ(update_state, UpdateState::up_to_date) << c.manifest;
        EXPECT_FALSE(done.announce) << c.manifest;
        EXPECT_EQ(update_info.latest_version, c.latest) << c.manifest;
        EXPECT_EQ(update_info.expected_sha256, c.sha256) << c.manifest;
        EXPECT_EQ(update_info.error_text, L"earlier") << c.manifest;
    }
}

TEST_F(UpdateWin, OnlyAManifestSignedByTheReleaseKeyIsOffered) {
    const std::string good = signed_case("good.json");
    ASSERT_FALSE(good.empty());
    UpdateDone done = check_with_manifest(good);
    EXPECT_EQ(update_state, UpdateState::available);
    EXPECT_EQ(update_info.latest_version, L"0.6");
    EXPECT_EQ(update_info.expected_sha256, DIGEST_100001);
    EXPECT_TRUE(done.announce);
    EXPECT_EQ(done.balloon_title, L"ZUMIRA có bản mới v0.6");

    struct Case {
        const char* file;
        const wchar_t* text;
        DWORD error;
    } refused[] = {
        {"version_edited.json", UNSIGNED_TEXT, static_cast<DWORD>(NTE_BAD_SIGNATURE)},
        {"digest_edited.json", UNSIGNED_TEXT, static_cast<DWORD>(NTE_BAD_SIGNATURE)},
        {"sig_changed.json", UNSIGNED_TEXT, static_cast<DWORD>(NTE_BAD_SIGNATURE)},
        {"unsigned.json", UNSIGNED_TEXT, static_cast<DWORD>(NTE_BAD_SIGNATURE)},
        {"other_key.json", UNSIGNED_TEXT, static_cast<DWORD>(NTE_BAD_SIGNATURE)},
        {"sig_upper.json", UNSIGNED_TEXT, static_cast<DWORD>(NTE_BAD_SIGNATURE)},
        {"padded_64k_1.json", CHECK_FAILED_TEXT, ERROR_FILE_TOO_LARGE},
    };
    size_t before = requests().size();
    for (const Case& c : refused) {
        // A refused manifest must not leave its version or digest behind, so these values have to
        // survive the check.
        update_info.latest_version = L"stale";
        update_info.expected_sha256 = L"stale";
        done = check_with_manifest(signed_case(c.file));
        EXPECT_EQ(update_state, UpdateState::failed) << c.file;
        EXPECT_EQ(update_info.error_text, c.text) << c.file;
        EXPECT_EQ(done.result.error, c.error) << c.file;
        // The fetch itself succeeded; the refusal comes from the size bound or the signature.
        EXPECT_EQ(done.result.http_status, 200u) << c.file;
        EXPECT_FALSE(done.announce) << c.file;
        EXPECT_EQ(update_info.latest_version, L"stale") << c.file;
        EXPECT_EQ(update_info.expected_sha256, L"stale") << c.file;
        // A refused check downloads nothing, and a click on the row checks again.
        start_update_download();
        EXPECT_EQ(update_state, UpdateState::failed) << c.file;
    }
    std::vector<std::vector<std::string>> rows = requests();
    // One request for each refused manifest means that the download calls in between never reached
    // the host.
    ASSERT_EQ(rows.size(), before + std::size(refused));
    // rfind with position 0 can match only at the start, which makes this a test for a prefix.
    // What follows the prefix differs between requests.
    for (size_t i = before; i < rows.size(); ++i) EXPECT_EQ(rows[i][0].rfind("/version.json?x=", 0), 0u);

    // 64 KB exactly is still a manifest.
    check_with_manifest(signed_case("padded_64k.json"));
    EXPECT_EQ(update_state, UpdateState::available);
}

TEST_F(UpdateWin, SignedReleaseIsDownloadedVerifiedAndHandedOver) {
    write_file(www_path(L"ZUMIRA.exe"), signed_case("ZUMIRA.exe"));
    check_with_manifest(signed_case("good.json"));
    ASSERT_EQ(update_state, UpdateState::available);
    start_update_download();
    // The state changes within the call, before the worker has reported anything.
    EXPECT_EQ(update_state, UpdateState::downloading);
    // wParam 1 announces a file that is ready to hand over; checks and failed downloads report 0.
    UpdateDone done = finish(1);
    EXPECT_EQ(done.result.kind, UpdateResult::Kind::download);
    EXPECT_FALSE(done.announce);
    ASSERT_EQ(start_calls.size(), 1u);
    EXPECT_EQ(start_calls[0].file, staging);
    // The new program is told which file to replace, quoted because the path may hold spaces.
    EXPECT_EQ(start_calls[0].parameters, L"--apply-update \"" + own_module_path() + L"\"");
    EXPECT_EQ(read_file(staging), pattern(100001));
    // After the hand-over the old program closes its window, while the state stays downloading, so
    // no other check or download begins on the way out.
    EXPECT_FALSE(IsWindow(control_window));
    EXPECT_EQ(update_state, UpdateState::downloading);
}

TEST_F(UpdateWin, CheckAsksForTheManifestWithAFreshQueryAndOurUserAgent) {
    size_t before = requests().size();
    check_with_manifest(R"({"version": "0.5"})");
    // Puts the two checks at different times; their queries are expected to differ below.
    Sleep(50);
    check_with_manifest(R"({"version": "0.5"})");
    std::vector<std::vector<std::string>> rows = requests();
    ASSERT_EQ(rows.size(), before + 2);
    for (size_t i = before; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 3u);
        EXPECT_EQ(rows[i][0].rfind("/version.json?x=", 0), 0u) << rows[i][0];
        EXPECT_EQ(rows[i][1], "ZUMIRA/" + narrow(CURRENT_VERSION));
    }
    // With different addresses, an answer cached for the first check can't serve the second.
    EXPECT_NE(rows[before][0], rows[before + 1][0]);
}

TEST_F(UpdateWin, ASecondCheckWhileOneRunsDoesNothing) {
    write_file(www_path(L"version.json"), R"({"version": "0.5"})");
    size_t before = requests().size();
    start_update_check();
    // Comes while the first check still runs. One message, then a second of silence, and a single
    // request in the log show that it was ignored.
    start_update_check();
    EXPECT_EQ(update_state, UpdateState::checking);
    finish();
    EXPECT_EQ(wait_for_update_done(1000), NO_MESSAGE);
    EXPECT_EQ(requests().size(), before + 1);
}

TEST_F(UpdateWin, FailedFetchesFailTheCheckAndKeepTheLastVersionAndDigest) {
    struct Case {
        const char* name;
        const wchar_t* marker;  // beside version.json on the host; nullptr: no version.json at all
    } cases[] = {
        {"404", nullptr},
        {"body cut off halfway", L"version.json.cut"},
    };
    for (const Case& c : cases) {
        update_info.latest_version = L"0.6";
        update_info.expected_sha256 = L"ab";
        // The marker makes the host break off the body after a good start, so the result has
        // status 200 together with an error. Without a marker there is no file, and status 404
        // alone tells of the failure.
        if (c.marker) {
            write_file(www_path(L"version.json"), signed_case("good.json"));
            write_file(www_path(c.marker), "");
        }
        start_update_check();
        UpdateDone done = finish();
        EXPECT_EQ(update_state, UpdateState::failed) << c.name;
        EXPECT_EQ(update_info.error_text, CHECK_FAILED_TEXT) << c.name;
        EXPECT_EQ(update_info.latest_version, L"0.6") << c.name;
        EXPECT_EQ(update_info.expected_sha256, L"ab") << c.name;
        if (c.marker) {
            EXPECT_NE(done.result.error, 0u) << c.name;
            EXPECT_EQ(done.result.http_status, 200u) << c.name;
        } else {
            EXPECT_EQ(done.result.http_status, 404u);
        }
        if (c.marker) DeleteFileW(www_path(c.marker).c_str());
        // Cases share the host's folder, and SetUp cleans it only once for the whole test.
        DeleteFileW(www_path(L"version.json").c_str());
    }
}

TEST_F(UpdateWin, NoServerFailsTheCheck) {
    write_file(www_path(L"version.json"), R"({"version": "0.6"})");
    write_file(www_path(L".closed"), "");
    // The host needs a moment to notice the file; a check started earlier could still get through.
    ASSERT_TRUE(wait_for(server_closed, 10000));
    update_info.latest_version = L"0.6";
    start_update_check();
    // Waits directly instead of through finish(), so that .closed is deleted before an assertion
    // can end the test. Left in place, it would keep the host closed for the tests that follow.
    WPARAM wparam = wait_for_update_done();
    DeleteFileW(www_path(L".closed").c_str());
    ASSERT_EQ(wparam, 0u);
    UpdateDone done = handle_update_done(wparam);
    EXPECT_EQ(update_state, UpdateState::failed);
    EXPECT_EQ(update_info.error_text, CHECK_FAILED_TEXT);
    EXPECT_EQ(update_info.latest_version, L"0.6");
    EXPECT_EQ(done.result.error, static_cast<DWORD>(ERROR_WINHTTP_CANNOT_CONNECT));
    EXPECT_EQ(done.result.http_status, 0u);
    EXPECT_TRUE(wait_for(server_listening, 10000));
}

TEST_F(UpdateWin, AHelperThatDoesNotStartFailsAndALaterCheckRuns) {
    update_create_process = failing_process_start;
    start_update_check();
    UpdateDone done = finish();
    EXPECT_EQ(update_state, UpdateState::failed);
    EXPECT_EQ(update_info.error_text, CHECK_FAILED_TEXT);
    EXPECT_EQ(done.result.error, static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));

    // The failed check offers nothing, so the state for a download has to be set by hand.
    update_info.expected_sha256 = DIGEST_100001;
    set_update_state(UpdateState::available);
    start_update_download();
    done = finish();
    EXPECT_EQ(update_state, UpdateState::failed);
    EXPECT_EQ(update_info.error_text, DOWNLOAD_FAILED_TEXT);
    EXPECT_EQ(done.result.kind, UpdateResult::Kind::download);

    // With the real start back, a check that runs normally proves that the two failures left no
    // worker marked as busy.
    update_create_process = saved_create_process;
    size_t before = requests().size();
    check_with_manifest(R"({"version": "0.5"})");
    EXPECT_EQ(update_state, UpdateState::up_to_date);
    EXPECT_EQ(requests().size(), before + 1);
}

TEST_F(UpdateWin, HttpGetAppendsOnlyAWholeBodyWithinItsBound) {
    std::string body = pattern(300000);
    write_file(www_path(L"ZUMIRA.exe"), body);
    // The byte already in the buffer has to stay in front of the body, which shows that http_get
    // appends and does not overwrite.
    std::vector<char> got = {'x'};
    HttpAnswer answer = http_get(L"/ZUMIRA.exe", got, DOWNLOAD_LIMIT, 60000);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.status, 200u);
    ASSERT_EQ(got.size(), body.size() + 1);
    EXPECT_EQ(std::string(got.begin() + 1, got.end()), body);

    std::vector<char> none = {'x'};
    answer = http_get(L"/missing.json", none, DOWNLOAD_LIMIT, 60000);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.status, 404u);
    // One byte over the bound, by its stated length: refused whole.
    answer = http_get(L"/ZUMIRA.exe", none, body.size() - 1, 60000);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
    // The bound is inclusive: a body of 300000 bytes passes with a bound of 300000 and is refused
    // with 299999.
    EXPECT_TRUE(http_get(L"/ZUMIRA.exe", none, body.size(), 60000).ok);
    // The successful call above filled the buffer, so it starts over for the cut body.
    none = {'x'};
    write_file(www_path(L"ZUMIRA.exe.cut"), "");
    answer = http_get(L"/ZUMIRA.exe", none, DOWNLOAD_LIMIT, 60000);
    EXPECT_FALSE(answer.ok);
    EXPECT_NE(answer.error, 0u);
    EXPECT_EQ(none, std::vector<char>{'x'}) << "nothing of a body cut off";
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
    // A file that can't be opened leaves the output as it was, so a caller has to look at the
    // return value and not at the text.
    EXPECT_FALSE(sha256_file_hex(path, hex));
    EXPECT_EQ(hex, L"unchanged");
}

TEST_F(UpdateWin, DownloadOfOneByteMoreThanTheLimitWithTheRightDigestIsReady) {
    std::string body = pattern(100001);
    // The expected wParam is 1, a ready download. The state stays downloading because the recorded
    // start succeeds.
    UpdateDone done = download(body, DIGEST_100001, 1);
    EXPECT_EQ(update_state, UpdateState::downloading);
    EXPECT_EQ(done.result.state, UpdateState::downloading);
    EXPECT_EQ(start_calls.size(), 1u);
    EXPECT_EQ(read_file(staging), body);
    std::vector<std::vector<std::string>> rows = requests();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()[0], "/ZUMIRA.exe");
}

TEST_F(UpdateWin, DownloadAcceptsAnUpperCaseDigest) {
    download(pattern(100001), upper(DIGEST_100001), 1);
    EXPECT_EQ(update_state, UpdateState::downloading);
    EXPECT_TRUE(exists(staging));
}

TEST_F(UpdateWin, DownloadReplacesAStagingFileLeftFromBefore) {
    // The old file has 200009 bytes and the new body 100001, so writing over it without truncating
    // would leave a tail that the comparison catches.
    write_file(staging, pattern(200000) + "left over");
    std::string body = pattern(100001);
    download(body, DIGEST_100001, 1);
    EXPECT_EQ(read_file(staging), body);
}

TEST_F(UpdateWin, FailedDownloadsLeaveNoStagingFile) {
    struct Case {
        const char* name;
        size_t size;            // 0: no file on the server
        const wchar_t* marker;  // how the host misbehaves, beside ZUMIRA.exe
        std::wstring sha256;
        DWORD error;            // 0: any
    } cases[] = {
        {"exactly 100000 bytes", 100000, nullptr, DIGEST_100000, ERROR_INVALID_DATA},
        {"wrong digest", 100001, nullptr, DIGEST_100000, ERROR_INVALID_DATA},
        {"digest with a space", 100001, nullptr, DIGEST_100001 + L" ", ERROR_INVALID_DATA},
        {"no sha256 in the manifest", 100001, nullptr, L"", ERROR_INVALID_DATA},
        {"404", 0, nullptr, DIGEST_100001, 0},
        {"body cut off halfway", 100001, L"ZUMIRA.exe.cut", DIGEST_100001, 0},
        {"endless body", 0, L"ZUMIRA.exe.endless", DIGEST_100001, ERROR_FILE_TOO_LARGE},
        {"too slow to finish", 100001, L"ZUMIRA.exe.slow", DIGEST_100001, ERROR_WINHTTP_TIMEOUT},
    };
    for (const Case& c : cases) {
        // Put back for each case, so its absence afterwards shows that a failed download also
        // removes a file it found there.
        write_file(staging, "left over from before");
        update_info.error_text = L"";
        if (c.marker) write_file(www_path(c.marker), "");
        // Shortened for the slow case alone, so that the deadline ends it within seconds; the
        // other cases need the normal time.
        if (c.error == ERROR_WINHTTP_TIMEOUT) update_times.download_deadline_ms = 1500;
        UpdateDone done = download(c.size ? pattern(c.size) : std::string(), c.sha256, 0);
        update_times.download_deadline_ms = saved_times.download_deadline_ms;
        expect_failed_download(done);
        if (c.error) {
            EXPECT_EQ(done.result.error, c.error) << c.name;
        } else {
            EXPECT_NE(done.result.error, 0u) << c.name;
        }
        if (c.marker) DeleteFileW(www_path(c.marker).c_str());
        DeleteFileW(www_path(L"ZUMIRA.exe").c_str());
    }
}

TEST_F(UpdateWin, DownloadStartsOnlyFromAvailable) {
    set_update_state(UpdateState::failed);
    start_update_download();
    EXPECT_EQ(update_state, UpdateState::failed);
    // Half a second without a message shows that no worker was started.
    EXPECT_EQ(wait_for_update_done(500), NO_MESSAGE);
}

TEST_F(UpdateWin, MessagesOfStrangersStartNothing) {
    // A complete file is in place, so a refusal below can't be put down to a missing one.
    write_file(staging, pattern(100001));
    // Downloading, but this instance's worker has handed over nothing.
    set_update_state(UpdateState::downloading);
    EXPECT_FALSE(handle_update_done(1).finished);
    EXPECT_EQ(update_state, UpdateState::downloading);
    // A check has found a version; a stranger claims a ready download.
    set_update_state(UpdateState::available);
    update_info.latest_version = L"0.6";
    UpdateDone done = handle_update_done(1);
    EXPECT_FALSE(done.finished);
    EXPECT_FALSE(done.announce);
    // After a failed download of our own, a stranger's wParam 1 follows.
    download(pattern(100000), DIGEST_100000, 0);
    // The failed download's result was used up by finish(), so a further message finds nothing to
    // act on.
    EXPECT_FALSE(handle_update_done(1).finished);
    EXPECT_EQ(update_state, UpdateState::failed);
    EXPECT_TRUE(start_calls.empty());
    EXPECT_TRUE(IsWindow(control_window));
}

TEST_F(UpdateWin, HandOverThatCannotStartTheStagingFileKeepsRunning) {
    start_succeeds = false;
    // The worker still reports 1, as the download itself was good. The failure comes afterwards,
    // in handle_update_done, which has to turn it into failed and delete the staging file.
    UpdateDone done = download(pattern(100001), DIGEST_100001, 1);
    EXPECT_EQ(start_calls.size(), 1u);
    EXPECT_TRUE(IsWindow(control_window));
    EXPECT_EQ(update_state, UpdateState::failed);
    EXPECT_EQ(update_info.error_text, DOWNLOAD_FAILED_TEXT);
    EXPECT_EQ(done.result.state, UpdateState::failed);
    EXPECT_NE(done.result.error, 0u);
    EXPECT_FALSE(exists(staging));
}

// The helper is another process: whatever way it fails, the check or download ends in
// `failed` with its text, leaves nothing on disk, and the next one runs.
TEST_F(UpdateWin, AHelperThatDoesNotStartDiesHangsOrAnswersNonsenseFails) {
    struct Case {
        const char* name;
        const wchar_t* behaviour;  // ZUMIRA_TEST_HELPER; nullptr: a program that is not there
        DWORD error;
        bool check_only;  // the answer would be a good one for a download
    } cases[] = {
        {"does not start", nullptr, ERROR_FILE_NOT_FOUND, false},
        {"dies", L"die", 3, false},
        {"hangs", L"hang", ERROR_TIMEOUT, false},
        {"answers nonsense", L"answer:nonsense", ERROR_INVALID_DATA, false},
        {"answers a state with a foreign text", L"answer:ZUMIRA update result\n0 2 3 0 200 0 0\n", ERROR_INVALID_DATA,
         false},
        {"answers a ready download to a check", L"answer:ZUMIRA update result\n1 4 0 0 200 0 0\n", ERROR_INVALID_DATA,
         true},
    };
    // The hang ends at the limit: the deadline and one timeout.
    update_times.timeout_ms = 300;
    update_times.check_deadline_ms = 300;
    update_times.download_deadline_ms = 300;
    for (const Case& c : cases) {
        if (c.behaviour) {
            // Set in this process because the helper inherits its environment; main reads it
            // there.
            SetEnvironmentVariableW(L"ZUMIRA_TEST_HELPER", c.behaviour);
        } else {
            update_helper_program = folder + L"\\missing.exe";
        }
        update_info.latest_version = L"0.6";
        update_info.expected_sha256 = L"ab";
        const DWORD started = GetTickCount();
        start_update_check();
        UpdateDone done = finish();
        EXPECT_LT(GetTickCount() - started, 10000u) << c.name;
        EXPECT_EQ(update_state, UpdateState::failed) << c.name;
        EXPECT_EQ(update_info.error_text, CHECK_FAILED_TEXT) << c.name;
        EXPECT_EQ(done.result.error, c.error) << c.name;
        EXPECT_EQ(update_info.latest_version, L"0.6") << c.name;
        EXPECT_EQ(update_info.expected_sha256, L"ab") << c.name;

        // Skipped where the helper claims a ready download, since that answer is valid when a
        // download was asked for.
        if (!c.check_only) {
            write_file(staging, "left over from before");
            // No body is needed on the host: these helpers fail before they ask for anything.
            done = download(std::string(), DIGEST_100001, 0);
            expect_failed_download(done);
            EXPECT_EQ(done.result.error, c.error) << c.name;
        }

        update_helper_program.clear();
        SetEnvironmentVariableW(L"ZUMIRA_TEST_HELPER", nullptr);
    }
    // Brings back the long deadlines. With the 300 ms ones the closing check could fail for want
    // of time.
    update_times = saved_times;
    update_times.timeout_ms = 10000;
    check_with_manifest(R"({"version": "0.5"})");
    EXPECT_EQ(update_state, UpdateState::up_to_date);
}

// The longest field a manifest can have comes back through the pipe whole.
TEST_F(UpdateWin, AFieldOfAlmostTheWholeManifestBoundComesBack) {
    // The version is 37 characters shorter than the bound, and the JSON around it adds 31, so the
    // manifest ends up 6 bytes below MANIFEST_LIMIT.
    const std::string version = "0.4" + std::string(MANIFEST_LIMIT - 40, '9');
    check_with_manifest(R"({"version": ")" + version + R"(", "sha256": "cd"})");
    EXPECT_EQ(update_state, UpdateState::up_to_date);
    EXPECT_EQ(update_info.latest_version, std::wstring(version.begin(), version.end()));
    EXPECT_EQ(update_info.expected_sha256, L"cd");
}

// Arguments the helper must get back exactly as the tray process meant them.
TEST(UpdateHelperLine, RequestsComeBackThroughTheCommandLine) {
    // Windows reads backslashes literally except before a quote, where they pair up. A value
    // ending in a backslash, such as a\, therefore has to be written "a\\" or it would swallow the
    // closing quote. The empty string needs quotes to remain an argument at all.
    const wchar_t* awkward[] = {L"", L"ab", L"a b", L"a\"b", L"a\\", L"a\\\\\"", L"\\\"x\\", L"tab\there", L"\"", L"C:\\Program Files\\Z\\"};
    for (const wchar_t* text : awkward) {
        HelperRequest request;
        request.kind = UpdateResult::Kind::download;
        request.timeout_ms = 30000;
        // The largest DWORD, which reading the number as a signed int would spoil.
        request.deadline_ms = 4294967295u;
        request.staging = std::wstring(L"C:\\Z Z\\") + text;
        request.expected_sha256 = text;
        // The program name goes first because CommandLineToArgvW parses the first argument by
        // simpler rules, without backslash escapes.
        const std::wstring line = L"ZUMIRA.exe " + helper_parameters(request);
        int argc = 0;
        LPWSTR* argv = CommandLineToArgvW(line.c_str(), &argc);
        ASSERT_NE(argv, nullptr);
        // Copied before LocalFree, which releases the pointers and the strings together as one
        // block.
        std::vector<std::wstring> args(argv, argv + argc);
        LocalFree(argv);
        HelperRequest read;
        ASSERT_TRUE(helper_request(args, &read)) << narrow(line);
        EXPECT_EQ(read.expected_sha256, request.expected_sha256) << narrow(line);
        EXPECT_EQ(read.staging, request.staging) << narrow(line);
        EXPECT_EQ(read.deadline_ms, request.deadline_ms);
        EXPECT_EQ(read.timeout_ms, request.timeout_ms);
    }
}

// CNG against signatures that openssl made through the release script.
TEST(UpdateSignatureWin, CngVerifiesTheScriptsSignatureAndNoChangedOne) {
    std::string manifest = signed_case("good.json");
    ASSERT_FALSE(manifest.empty());
    Signature sig{};
    ASSERT_TRUE(decode_hex(json_string_field(manifest, "sig"), sig.data(), sig.size()));
    const std::string message = signed_message(json_string_field(manifest, "version"), json_string_field(manifest, "sha256"));
    EXPECT_TRUE(cng_verify_signature(UPDATE_KEY, message, sig));
    // The first and last byte of each 32-byte half. One flipped bit in any of them must make the
    // signature fail.
    for (size_t at : {size_t(0), size_t(31), size_t(32), size_t(63)}) {
        Signature changed = sig;
        changed[at] ^= 0x01;
        EXPECT_FALSE(cng_verify_signature(UPDATE_KEY, message, changed)) << at;
    }
    // Samples every seventh byte, so that changes in different parts of the message are tried, not
    // just at its start.
    for (size_t at = 0; at < message.size(); at += 7) {
        std::string changed = message;
        changed[at] ^= 0x20;
        EXPECT_FALSE(cng_verify_signature(UPDATE_KEY, changed, sig)) << at;
    }
    UpdateKey other = UPDATE_KEY;
    other[63] ^= 0x01;  // no longer a point of the curve: the import fails
    EXPECT_FALSE(cng_verify_signature(other, message, sig));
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
        // Has to run before the hook is set below, because it installs recording_start in the same
        // place.
        UpdateWin::SetUp();
        saved = apply_steps;
        apply_record = ApplyRecord{};
        apply_steps.warn = [](const wchar_t* text) { apply_record.warnings.push_back(text); };
        // Counts without sleeping, so a test that goes through all the retries ends at once.
        apply_steps.pause = [](unsigned) { ++apply_record.pauses; };
        update_start_program = [](const std::wstring& file, const std::wstring& parameters) {
            // The updated program is started as a user would start it, without the apply option.
            EXPECT_TRUE(parameters.empty());
            apply_record.started.push_back(file);
            return start_succeeds;
        };
        target = folder + L"\\ZUMIRA.exe";
        write_file(target, "the old program");
    }
    void TearDown() override {
        apply_steps = saved;
        UpdateWin::TearDown();
    }
    ApplySteps saved;
    std::wstring target;
};

TEST_F(ApplyWin, ReplacesTheTargetWithThisProgramAndStartsIt) {
    EXPECT_EQ(apply_update(target), 0);
    // Apply mode copies the running executable, which here is this test program, so the target
    // must equal it byte for byte.
    EXPECT_EQ(read_file(target), read_file(own_module_path()));
    EXPECT_FALSE(exists(apply_temp_path(target)));
    EXPECT_EQ(apply_record.started, std::vector<std::wstring>{target});
    EXPECT_TRUE(apply_record.warnings.empty());
}

TEST_F(ApplyWin, TargetHeldWithoutShareDeleteStaysIntactAndWarns) {
    // Without FILE_SHARE_DELETE, Windows lets no one replace or delete the file while this handle
    // is open, much like a program that is still running.
    HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int code = apply_update(target);
    // Closed before the checks, because an open handle would also keep TearDown from removing the
    // folder.
    CloseHandle(held);
    EXPECT_EQ(code, 1);
    // The replacement is given up after 100 pauses, with one warning at the end and not one for
    // each attempt.
    EXPECT_EQ(apply_record.pauses, 100);
    EXPECT_EQ(apply_record.warnings, std::vector<std::wstring>{APPLY_WARNING_TEXT});
    EXPECT_TRUE(apply_record.started.empty());
    EXPECT_EQ(read_file(target), "the old program");
    EXPECT_FALSE(exists(apply_temp_path(target)));
}

TEST_F(ApplyWin, ReplacedButNotRestartedWarnsWithExitCode1) {
    start_succeeds = false;
    EXPECT_EQ(apply_update(target), 1);
    // The new program stays in place although it could not be started; only the restart is left to
    // the user, and the warning differs accordingly.
    EXPECT_EQ(read_file(target), read_file(own_module_path()));
    EXPECT_EQ(apply_record.warnings, std::vector<std::wstring>{RESTART_WARNING_TEXT});
}

TEST_F(ApplyWin, AnOrdinaryCommandLineIsNoApplyMode) {
    int code = 42;
    // The tests' own command line doesn't ask for apply mode, so the exit code must be left
    // untouched.
    EXPECT_FALSE(run_apply_mode_if_asked(&code));
    EXPECT_EQ(code, 42);
}

// The version scan is our own; the Windows C library's swscanf agrees with it.
TEST(UpdateVersionWin, ScanAgreesWithTheWindowsCLibrary) {
    const wchar_t* texts[] = {L"0.5", L"1", L"1.0.2", L"0.5.0.1", L"1.2.3.4.5", L"1.2-beta", L"v0.6", L"",
                              L" 0.6", L"1. 7", L"1 .7", L"+2.-3", L"-", L"1.", L"1..2", L"007.010", L"0x10"};
    for (const wchar_t* text : texts) {
        // Fields that the scan doesn't reach stay 0. "1..2" gives 1, 0, 0, 0, and "1 .7" also
        // stops after the 1, while "1. 7" gives 1, 7 because %d skips leading blanks. "007.010" is
        // read as decimal 7 and 10.
        int f[4] = {0, 0, 0, 0};
        swscanf(text, L"%d.%d.%d.%d", &f[0], &f[1], &f[2], &f[3]);
        EXPECT_EQ(version_fields(text), (std::array<int, 4>{f[0], f[1], f[2], f[3]})) << narrow(text);
    }
}

}  // namespace

// Started again as the update helper, this program misbehaves as ZUMIRA_TEST_HELPER
// says ("die", "hang", "answer:<bytes>"), or else is the helper itself.
int main(int argc, char** argv) {
    int code = 0;
    wchar_t behaviour[70000] = {};
    // The option is tested as well as the variable, since the test process sets the variable in
    // its own environment and must not misbehave itself.
    if (std::wcsstr(GetCommandLineW(), L" --update-helper ") &&
        GetEnvironmentVariableW(L"ZUMIRA_TEST_HELPER", behaviour, 70000) > 0) {
        const std::wstring what = behaviour;
        // The test expects this exit code, 3, as the error of the failed check or download.
        if (what == L"die") return 3;
        if (what == L"hang") Sleep(INFINITE);
        // Takes what follows the first colon, newlines included: "answer:nonsense" sends
        // "nonsense" through standard output, where the parent reads the result.
        const std::string answer = narrow(what.substr(what.find(L':') + 1));
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), answer.data(), static_cast<DWORD>(answer.size()), &written, nullptr);
        return 0;
    }
    // Comes before GoogleTest is set up, so that a helper runs no tests and mixes none of their
    // output into its answer.
    if (run_update_helper_if_asked(&code)) return code;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
