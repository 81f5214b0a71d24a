#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/app_win32.h"
#include "settings/settings.h"
#include "settings/autostart.h"
#include "settings/autostart_win32.h"
#include "base/scoped_win32.h"
#include "tests/win/temp_folder.h"

// config.ini tests run with AppDirectory in a fresh folder; the flags come back after.
class SettingsFileWin : public AppFolderTest {
protected:
    // The value the test saves and loads.
    Settings mode = default_settings();

    void TearDown() override {
        expect_only({L"config.ini"});
        AppFolderTest::TearDown();
    }

    std::wstring ini() const { return folder + L"\\config.ini"; }
    bool ini_exists() const { return GetFileAttributesW(ini().c_str()) != INVALID_FILE_ATTRIBUTES; }

    // Creates config.ini if it is missing and leaves its other keys as they are. The full path
    // matters, because the profile functions look for a bare file name in the Windows directory. A
    // failed ASSERT here leaves this helper but not the test that called it.
    void write_key(const wchar_t* key, const wchar_t* value) {
        ASSERT_TRUE(WritePrivateProfileStringW(L"zumira", key, value, ini().c_str()));
    }

    // The section as "key=value;" pairs in file order.
    std::wstring section() const {
        wchar_t buffer[1024] = {};
        // The call returns the entries one after another, each ending in a null, with one more
        // null after the last. The loop steps over an entry and its null, so "a=1", null, "b=0",
        // null, null becomes "a=1;b=0;".
        DWORD n = GetPrivateProfileSectionW(L"zumira", buffer, 1024, ini().c_str());
        std::wstring text;
        for (const wchar_t* p = buffer; p < buffer + n && *p; p += wcslen(p) + 1) text += std::wstring(p) + L";";
        return text;
    }
};

static void set_flags(Settings& mode, bool vietnamese, bool chat_in_game, bool typing_vni, bool restore_foreign = true) {
    mode.vietnamese = vietnamese;
    mode.chat_in_game = chat_in_game;
    mode.typing_vni = typing_vni;
    mode.restore_foreign = restore_foreign;
}

TEST_F(SettingsFileWin, MissingFileGivesTheDefaultsAndIsNotCreated) {
    set_flags(mode, false, false, true, false);
    mode.classic_tone = true;
    mode.macros = false;
    mode = load_settings();
    EXPECT_TRUE(mode.vietnamese);
    EXPECT_TRUE(mode.chat_in_game);
    EXPECT_FALSE(mode.typing_vni);
    EXPECT_TRUE(mode.restore_foreign);
    EXPECT_FALSE(mode.classic_tone);
    EXPECT_TRUE(mode.macros);
    EXPECT_FALSE(ini_exists());

    // A file without the section, or with other keys only, reads the same.
    write_key(L"other", L"0");
    set_flags(mode, false, false, true);
    mode = load_settings();
    EXPECT_TRUE(mode.vietnamese);
    EXPECT_TRUE(mode.chat_in_game);
    EXPECT_FALSE(mode.typing_vni);
}

TEST_F(SettingsFileWin, SaveWritesTheKeysInOrderAndLoadReadsThemBack) {
    set_flags(mode, true, true, false);
    EXPECT_TRUE(save_settings(mode));
    EXPECT_EQ(section(), L"vietnamese=1;chat_in_game_v2=1;typing_vni=0;restore_foreign=1;classic_tone=0;macros=1;"
                         L"remember_language=0;cjk_pause=1;switch_key=ctrl_shift;indicator=brief;"
                         L"macros_in_english=0;free_marks=0;quick_consonants=0;auto_capital=0;undo_key=none;convert_key=none;");

    for (int bits = 0; bits < 16; ++bits) {
        bool v = bits & 1, c = bits & 2, t = bits & 4, r = bits & 8;
        set_flags(mode, v, c, t, r);
        EXPECT_TRUE(save_settings(mode));
        set_flags(mode, !v, !c, !t, !r);
        mode = load_settings();
        EXPECT_EQ(mode.vietnamese, v) << bits;
        EXPECT_EQ(mode.chat_in_game, c) << bits;
        EXPECT_EQ(mode.typing_vni, t) << bits;
        EXPECT_EQ(mode.restore_foreign, r) << bits;
    }
    for (int bits = 0; bits < 4; ++bits) {
        mode.classic_tone = bits & 1;
        mode.macros = bits & 2;
        EXPECT_TRUE(save_settings(mode));
        mode.classic_tone = !(bits & 1);
        mode.macros = !(bits & 2);
        mode = load_settings();
        EXPECT_EQ(mode.classic_tone, (bits & 1) != 0) << bits;
        EXPECT_EQ(mode.macros, (bits & 2) != 0) << bits;
    }
    set_flags(mode, false, true, true, false);
    mode.classic_tone = true;
    mode.macros = false;
    mode.remember_language = true;
    mode.cjk_pause = false;
    mode.free_marks = true;
    mode.undo_key = 1;
    mode.convert_key = 1;
    EXPECT_TRUE(save_settings(mode));
    EXPECT_EQ(section(), L"vietnamese=0;chat_in_game_v2=1;typing_vni=1;restore_foreign=0;classic_tone=1;macros=0;"
                         L"remember_language=1;cjk_pause=0;switch_key=ctrl_shift;indicator=brief;"
                         L"macros_in_english=0;free_marks=1;quick_consonants=0;auto_capital=0;undo_key=esc;convert_key=ctrl+shift+f9;");
    mode = load_settings();
    EXPECT_TRUE(mode.remember_language);
    EXPECT_FALSE(mode.cjk_pause);
    EXPECT_TRUE(mode.free_marks);
    EXPECT_EQ(mode.undo_key, 1);
    EXPECT_EQ(mode.convert_key, 1);
    // undo_key reads only its own words; anything else is the default, none.
    for (const wchar_t* text : {L"ESC", L"1", L"escape", L""}) {
        write_key(L"undo_key", text);
        EXPECT_EQ(load_settings().undo_key, 0) << text;
    }
}

TEST_F(SettingsFileWin, AFileThatCannotBeWrittenGivesTheSystemsErrorNumber) {
    const std::wstring folder_kept = app_directory;
    app_directory = folder + L"\\missing";
    unsigned long error = 0;
    EXPECT_FALSE(save_settings(mode, &error));
    EXPECT_NE(error, 0u);
    app_directory = folder_kept;
    EXPECT_FALSE(ini_exists());
    EXPECT_TRUE(save_settings(mode));
    EXPECT_TRUE(ini_exists());
}

TEST_F(SettingsFileWin, ZeroTurnsAFlagOffAndAnyOtherNumberOn) {
    struct Case { const wchar_t* value; bool on; };
    const Case cases[] = {{L"0", false}, {L"1", true}, {L"2", true}, {L"-1", true},
                          {L"00", false}, {L"yes", false}};
    const wchar_t* keys[] = {L"vietnamese", L"chat_in_game_v2", L"typing_vni", L"restore_foreign"};
    for (const Case& c : cases) {
        for (const wchar_t* key : keys) write_key(key, c.value);
        set_flags(mode, !c.on, !c.on, !c.on, !c.on);
        mode = load_settings();
        EXPECT_EQ(mode.vietnamese, c.on) << c.value;
        EXPECT_EQ(mode.chat_in_game, c.on) << c.value;
        EXPECT_EQ(mode.typing_vni, c.on) << c.value;
        EXPECT_EQ(mode.restore_foreign, c.on) << c.value;
    }
}

TEST_F(SettingsFileWin, EditsToOneKeyLeaveTheOthersAtTheirDefaults) {
    write_key(L"vietnamese", L"0");
    write_key(L"typing_vni", L"2");
    mode = load_settings();
    EXPECT_FALSE(mode.vietnamese);
    EXPECT_TRUE(mode.chat_in_game);
    EXPECT_TRUE(mode.typing_vni);
}

static const wchar_t RUN_KEY[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The autostart tests use the real Run key; the value "ZUMIRA" as it was before the
// test is put back afterwards.
class AutostartWin : public testing::Test {
protected:
    bool had_value = false;
    DWORD saved_type = 0;
    std::vector<BYTE> saved_data;

    void SetUp() override {
        ScopedRegKey key = open_run(KEY_READ | KEY_WRITE);
        ASSERT_TRUE(key);
        DWORD size = 0;
        // With no data buffer the call reports just the type and the size in bytes, which sizes
        // saved_data for the second call.
        had_value = RegQueryValueExW(key.get(), L"ZUMIRA", nullptr, &saved_type, nullptr, &size) == ERROR_SUCCESS;
        if (had_value) {
            saved_data.resize(size);
            RegQueryValueExW(key.get(), L"ZUMIRA", nullptr, &saved_type, saved_data.data(), &size);
            RegDeleteValueW(key.get(), L"ZUMIRA");
        }
    }

    void TearDown() override {
        ScopedRegKey key = open_run(KEY_WRITE);
        ASSERT_TRUE(key);
        if (had_value)
            RegSetValueExW(key.get(), L"ZUMIRA", 0, saved_type, saved_data.data(), (DWORD)saved_data.size());
        else
            RegDeleteValueW(key.get(), L"ZUMIRA");
    }

    // Opens the existing key without creating it. On failure the returned holder is empty, so
    // callers test it before use.
    static ScopedRegKey open_run(REGSAM access) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, RUN_KEY, 0, access, &key) != ERROR_SUCCESS) return ScopedRegKey();
        return ScopedRegKey(key);
    }

    // The value's type and its bytes; type 0 when it is missing.
    static std::vector<BYTE> query(DWORD& type) {
        type = 0;
        std::vector<BYTE> data;
        ScopedRegKey key = open_run(KEY_READ);
        if (!key) return data;
        DWORD size = 0;
        if (RegQueryValueExW(key.get(), L"ZUMIRA", nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            data.resize(size);
            RegQueryValueExW(key.get(), L"ZUMIRA", nullptr, &type, data.data(), &size);
            // The second call stores in size the bytes it really copied, and the vector is cut to
            // that.
            data.resize(size);
        }
        return data;
    }

    static void set_raw(const std::wstring& text) {
        ScopedRegKey key = open_run(KEY_WRITE);
        ASSERT_TRUE(key);
        // The registry counts bytes and a REG_SZ includes its terminator, so three characters are
        // stored as (3 + 1) * 2 = 8 bytes.
        RegSetValueExW(key.get(), L"ZUMIRA", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       DWORD((text.size() + 1) * 2));
    }
};

TEST_F(AutostartWin, TurnsOnWithTheQuotedPathAndOffAgain) {
    EXPECT_FALSE(is_autostart());

    EXPECT_EQ(set_autostart(!is_autostart()), 0u);
    EXPECT_TRUE(is_autostart());
    DWORD type = 0;
    std::vector<BYTE> data = query(type);
    EXPECT_EQ(type, (DWORD)REG_SZ);
    std::wstring expected = L"\"" + own_module_path() + L"\"";
    ASSERT_EQ(data.size(), (expected.size() + 1) * 2);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(data.data()), expected.size() + 1),
              std::wstring(expected.c_str(), expected.size() + 1));

    set_autostart(true);  // again: the same value, still on
    EXPECT_EQ(query(type), data);

    set_autostart(!is_autostart());
    EXPECT_FALSE(is_autostart());
    query(type);
    EXPECT_EQ(type, 0u);

    EXPECT_EQ(set_autostart(false), 0u) << "deleting a missing value is harmless";
    EXPECT_FALSE(is_autostart());
}

// is_autostart looks at the presence of the value, not at the path in it. A toggle therefore
// deletes an entry for another folder and does not rewrite it to this program's path.
TEST_F(AutostartWin, AValueForAnotherCopyCountsAsOnAndTheToggleDeletesIt) {
    set_raw(L"\"D:\\Old Games\\ZUMIRA\\ZUMIRA.exe\"");
    EXPECT_TRUE(is_autostart());
    set_autostart(!is_autostart());
    EXPECT_FALSE(is_autostart());

    // Any value of that name counts, whatever it holds.
    set_raw(L"");
    EXPECT_TRUE(is_autostart());
}

namespace {

// schtasks.exe as the tests see it: each start is recorded, and cmd.exe stands in for
// it with the exit code the test chose for that request.
struct FakeSchtasks {
    std::vector<std::wstring> programs;
    std::vector<std::wstring> commands;
    DWORD query_exit = 0;
    bool listed = false;   // the query names the task; without, the answer of Wine's schtasks.exe
    DWORD create_exit = 0;
    DWORD delete_exit = 0;
    bool refuse = false;  // the start itself fails
    std::wstring definition;  // the file that a /Create /XML named, as it was read then
    std::wstring definition_path;
};
FakeSchtasks fake;

// What the file holds, as UTF-16 after its byte order mark; "?" when it is not that.
std::wstring read_definition(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return L"?";
    std::vector<wchar_t> units(32768);
    DWORD got = 0;
    ReadFile(file, units.data(), DWORD(units.size() * sizeof(wchar_t)), &got, nullptr);
    CloseHandle(file);
    if (got < 2 || units[0] != 0xFEFF) return L"?";
    return std::wstring(units.data() + 1, got / sizeof(wchar_t) - 1);
}

BOOL WINAPI fake_schtasks(LPCWSTR program, LPWSTR command, LPSECURITY_ATTRIBUTES process_attributes,
                          LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit, DWORD flags, LPVOID environment,
                          LPCWSTR directory, LPSTARTUPINFOW startup, LPPROCESS_INFORMATION started) {
    fake.programs.push_back(program ? program : L"");
    const std::wstring line = command;
    fake.commands.push_back(line);
    const std::size_t xml = line.find(L" /XML \"");
    if (xml != std::wstring::npos) {
        const std::size_t start = xml + 7;
        fake.definition_path = line.substr(start, line.find(L'"', start) - start);
        fake.definition = read_definition(fake.definition_path);
    }
    if (fake.refuse) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const DWORD code = line.find(L" /Query ") != std::wstring::npos    ? fake.query_exit
                       : line.find(L" /Create ") != std::wstring::npos ? fake.create_exit
                                                                       : fake.delete_exit;
    std::wstring stand_in = L"cmd.exe /c exit " + std::to_wstring(code);
    if (fake.listed && line.find(L" /Query ") != std::wstring::npos)
        stand_in = L"cmd.exe /c echo \"\\ZUMIRA\",\"N/A\",\"Ready\"& exit " + std::to_wstring(code);
    return CreateProcessW(nullptr, &stand_in[0], process_attributes, thread_attributes, inherit, flags, environment,
                          directory, startup, started);
}

std::wstring schtasks_path() {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    return std::wstring(system) + L"\\schtasks.exe";
}

}  // namespace

// The log-on task through the process seam, with the real Run key.
class AutostartTaskWin : public AutostartWin {
protected:
    void SetUp() override {
        AutostartWin::SetUp();
        fake = FakeSchtasks{};
        autostart_create_process = fake_schtasks;
    }
    void TearDown() override {
        autostart_create_process = CreateProcessW;
        AutostartWin::TearDown();
    }
    bool run_value() {
        DWORD type = 0;
        query(type);
        return type != 0;
    }
    // The arguments of each schtasks.exe started, which is always System32's.
    std::vector<std::wstring> requests() {
        std::vector<std::wstring> out;
        for (size_t i = 0; i < fake.commands.size(); ++i) {
            EXPECT_EQ(fake.programs[i], schtasks_path());
            const std::wstring start = L"\"" + schtasks_path() + L"\" ";
            EXPECT_EQ(fake.commands[i].rfind(start, 0), 0u) << "the program named first, quoted";
            out.push_back(fake.commands[i].substr(start.size()));
        }
        return out;
    }
};

TEST_F(AutostartTaskWin, ElevatedOnMakesTheTaskAndTheRunValueGoes) {
    set_raw(L"\"D:\\Old\\ZUMIRA.exe\"");
    const AutostartChange change = change_autostart(true, true);
    EXPECT_EQ(change.error, 0u);
    EXPECT_FALSE(change.task_stays);
    const std::vector<std::wstring> made = requests();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0], task_query_arguments());
    EXPECT_EQ(made[1], task_create_arguments(fake.definition_path));
    EXPECT_NE(fake.definition.find(L"<Command>\"" + own_module_path() + L"\"</Command>"), std::wstring::npos)
        << "the definition was in its file while schtasks.exe ran";
    EXPECT_NE(fake.definition.find(L"<UserId>S-1-5-"), std::wstring::npos) << "the user's SID";
    EXPECT_EQ(GetFileAttributesW(fake.definition_path.c_str()), INVALID_FILE_ATTRIBUTES) << "and then it went";
    EXPECT_FALSE(run_value()) << "one autostart: the task's";
    fake.listed = true;
    EXPECT_TRUE(is_autostart()) << "the task counts";
    fake.listed = false;
    EXPECT_FALSE(is_autostart()) << "an answer of 0 that names no task is none";
    fake.listed = true;
    fake.query_exit = 1;
    EXPECT_FALSE(is_autostart()) << "a query that failed finds none";
    fake.refuse = true;
    EXPECT_FALSE(is_autostart()) << "a query that cannot run finds none";
}

TEST_F(AutostartTaskWin, ATaskThatCannotBeMadeLeavesAutostartAsItWas) {
    set_raw(L"\"D:\\Old\\ZUMIRA.exe\"");
    fake.create_exit = 1;  // schtasks.exe's failure
    AutostartChange change = change_autostart(true, true);
    EXPECT_EQ(change.error, 1u);
    EXPECT_EQ(change.failed, WriteTarget::autostart_task_on);
    EXPECT_TRUE(run_value());

    fake = FakeSchtasks{};
    fake.refuse = true;
    change = change_autostart(true, true);
    EXPECT_EQ(change.error, static_cast<unsigned long>(ERROR_FILE_NOT_FOUND)) << "the system's number";
    EXPECT_EQ(change.failed, WriteTarget::autostart_task_on);
    EXPECT_TRUE(run_value());
    EXPECT_TRUE(is_autostart());
}

TEST_F(AutostartTaskWin, WithoutElevationOnIsTheRunValueUnlessTheTaskIsThere) {
    AutostartChange change = change_autostart(true, false);
    EXPECT_EQ(change.error, 0u);
    EXPECT_TRUE(run_value());
    EXPECT_EQ(requests(), (std::vector<std::wstring>{task_query_arguments()}));
    set_autostart(false);

    fake.listed = true;
    change = change_autostart(true, false);
    EXPECT_EQ(change.error, 0u);
    EXPECT_FALSE(run_value()) << "the task starts ZUMIRA already";
}

TEST_F(AutostartTaskWin, OffRemovesTheTaskOnlyWhileElevated) {
    fake.listed = true;
    set_raw(L"\"D:\\Old\\ZUMIRA.exe\"");
    AutostartChange change = change_autostart(false, false);
    EXPECT_EQ(change.error, 0u);
    EXPECT_TRUE(change.task_stays);
    EXPECT_FALSE(run_value());
    EXPECT_EQ(requests(), (std::vector<std::wstring>{task_query_arguments()})) << "no delete tried";

    fake.commands.clear();
    fake.programs.clear();
    change = change_autostart(false, true);
    EXPECT_EQ(change.error, 0u);
    EXPECT_FALSE(change.task_stays);
    EXPECT_EQ(requests(), (std::vector<std::wstring>{task_query_arguments(), task_delete_arguments()}));

    fake.delete_exit = 1;
    change = change_autostart(false, true);
    EXPECT_EQ(change.error, 1u);
    EXPECT_EQ(change.failed, WriteTarget::autostart_task_off);
}
