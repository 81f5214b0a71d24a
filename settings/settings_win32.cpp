#include <windows.h>
#include <sddl.h>

#include "base/app_directory.h"
#include "base/app_win32.h"
#include "settings/settings.h"
#include "base/scoped_win32.h"
#include "settings/autostart.h"
#include "settings/autostart_win32.h"

static const wchar_t SECTION[] = L"zumira";
static const wchar_t RUN_KEY[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
static const wchar_t RUN_VALUE[] = L"ZUMIRA";

static std::wstring config_path() { return app_directory + L"\\config.ini"; }

Settings load_settings() {
    const std::wstring path = config_path();
    Settings settings = default_settings();
    for (std::size_t i = 0; i < SETTING_COUNT; ++i) {
        const SettingRow& row = SETTING_ROWS[i];
        if (row.flag) {
            // The system's reading of a number, as config.ini has always been read.
            settings.*row.flag = GetPrivateProfileIntW(SECTION, row.key, row.fallback, path.c_str()) != 0;
            continue;
        }
        wchar_t text[64] = {};
        const DWORD length = GetPrivateProfileStringW(SECTION, row.key, L"", text, 64, path.c_str());
        setting_from_text(row, length > 0, std::wstring(text, length), settings);
    }
    return settings;
}

bool save_settings(const Settings& settings, unsigned long* error) {
    const std::wstring path = config_path();
    for (std::size_t i = 0; i < SETTING_COUNT; ++i) {
        const SettingRow& row = SETTING_ROWS[i];
        if (!WritePrivateProfileStringW(SECTION, row.key, setting_text(row, settings).c_str(), path.c_str())) {
            // A refusal with no number still says that the file was not written.
            if (error) *error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
            return false;
        }
    }
    return true;
}

// The Run key, or an empty guard when it cannot be opened with that access (*error
// then holds why, when asked).
static ScopedRegKey open_run_key(REGSAM access, LONG* error = nullptr) {
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, RUN_KEY, 0, access, &key);
    if (error) *error = opened;
    if (opened != ERROR_SUCCESS) return ScopedRegKey();
    return ScopedRegKey(key);
}

static bool run_value_exists() {
    ScopedRegKey key = open_run_key(KEY_READ);
    return key && RegQueryValueExW(key.get(), RUN_VALUE, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool is_autostart() { return run_value_exists() || autostart_task_exists(); }

unsigned long set_autostart(bool on) {
    LONG error = ERROR_SUCCESS;
    ScopedRegKey key = open_run_key(KEY_WRITE, &error);
    // No Run key and nothing to delete: autostart is off, as asked.
    if (!key) return !on && error == ERROR_FILE_NOT_FOUND ? 0 : static_cast<unsigned long>(error);
    if (on) {
        std::wstring data = autostart_command(own_module_path());
        error = RegSetValueExW(key.get(), RUN_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                               DWORD((data.size() + 1) * sizeof(wchar_t)));
    } else {
        error = RegDeleteValueW(key.get(), RUN_VALUE);
        if (error == ERROR_FILE_NOT_FOUND) error = ERROR_SUCCESS;
    }
    return static_cast<unsigned long>(error);
}

decltype(&CreateProcessW) autostart_create_process = CreateProcessW;

unsigned long run_schtasks(const std::wstring& arguments, std::string* output) {
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return GetLastError() ? GetLastError() : ERROR_PATH_NOT_FOUND;
    const std::wstring program = std::wstring(system, length) + L"\\schtasks.exe";
    std::wstring command = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // The output goes into a pipe that holds all of it, so that the program never waits
    // for this reader, which reads only once it ended.
    ScopedHandle read_end, write_end;
    if (output) {
        SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
        if (!CreatePipe(read_end.out(), write_end.out(), &inheritable, SCHTASKS_OUTPUT_MAX) ||
            !SetHandleInformation(read_end.get(), HANDLE_FLAG_INHERIT, 0)) {
            return GetLastError();
        }
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = write_end.get();  // its messages on standard error are not read
    }
    PROCESS_INFORMATION started = {};
    if (!autostart_create_process(program.c_str(), &command[0], nullptr, nullptr, output != nullptr, CREATE_NO_WINDOW,
                                  nullptr, nullptr, &startup, &started)) {
        return GetLastError() ? GetLastError() : ERROR_FILE_NOT_FOUND;
    }
    write_end.reset();  // the program's copy alone keeps the pipe open
    ScopedHandle process(started.hProcess);
    ScopedHandle thread(started.hThread);
    if (WaitForSingleObject(process.get(), SCHTASKS_WAIT_MS) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        return WAIT_TIMEOUT;
    }
    DWORD code = 0;
    if (!GetExitCodeProcess(process.get(), &code)) return GetLastError();
    if (output) {
        DWORD available = 0;
        while (output->size() < SCHTASKS_OUTPUT_MAX &&
               PeekNamedPipe(read_end.get(), nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            char chunk[1024];
            DWORD got = 0;
            if (!ReadFile(read_end.get(), chunk, available < sizeof(chunk) ? available : sizeof(chunk), &got,
                          nullptr) ||
                got == 0) {
                break;
            }
            output->append(chunk, got);
        }
    }
    return code;
}

bool autostart_task_exists() {
    std::string output;
    return run_schtasks(task_query_arguments(), &output) == 0 && task_listed(output);
}

namespace {

// The SID of the user this process runs for, as text ("S-1-5-21-…"); empty when the
// token cannot tell.
std::wstring own_user_sid() {
    ScopedHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.out())) return {};
    alignas(TOKEN_USER) unsigned char buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (!GetTokenInformation(token.get(), TokenUser, buffer, sizeof(buffer), &size)) return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text)) return {};
    ScopedLocal owned(text);
    return text;
}

// Makes (or replaces) the log-on task: its definition goes to a file of the temporary
// folder, which schtasks.exe reads and which goes once it has. A program of the user's
// that could change the file in between could as well change ZUMIRA.exe, which the task
// starts elevated from where the user put it.
unsigned long create_autostart_task() {
    const std::wstring definition = task_definition_xml(own_module_path(), own_user_sid());
    if (definition.empty()) return ERROR_BAD_PATHNAME;
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return GetLastError() ? GetLastError() : ERROR_PATH_NOT_FOUND;
    wchar_t path[MAX_PATH] = {};
    if (GetTempFileNameW(folder, L"zum", 0, path) == 0) return GetLastError();
    unsigned long error = 0;
    {
        ScopedHandle file(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr));
        if (!file) {
            error = GetLastError();
        } else {
            // UTF-16 with its byte order mark, as the definition's heading says.
            const std::wstring data = L"\xFEFF" + definition;
            const DWORD bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
            DWORD written = 0;
            if (!WriteFile(file.get(), data.data(), bytes, &written, nullptr) || written != bytes)
                error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        }
    }
    if (error == 0) {
        const std::wstring arguments = task_create_arguments(path);
        error = arguments.empty() ? ERROR_BAD_PATHNAME : run_schtasks(arguments);
    }
    DeleteFileW(path);
    return error;
}

}  // namespace

AutostartChange change_autostart(bool on, bool elevated) {
    const AutostartPlan plan = autostart_plan(on, elevated, autostart_task_exists());
    AutostartChange change;
    change.task_stays = plan.task_stays;
    if (plan.create_task) {
        change.error = create_autostart_task();
        if (change.error) {
            change.failed = WriteTarget::autostart_task_on;
            return change;  // the Run value, if any, keeps autostart as it was
        }
        // Made: the Run value goes, or ZUMIRA would start twice at log-on.
        if (const unsigned long error = set_autostart(false)) {
            change.error = error;
            change.failed = WriteTarget::autostart_off;
        }
        return change;
    }
    if (plan.write_run) {
        change.error = set_autostart(true);
        change.failed = WriteTarget::autostart_on;
        return change;
    }
    if (plan.delete_run) {
        change.error = set_autostart(false);
        change.failed = WriteTarget::autostart_off;
        if (change.error) return change;
    }
    if (plan.delete_task) {
        change.error = run_schtasks(task_delete_arguments());
        change.failed = WriteTarget::autostart_task_off;
    }
    return change;
}
