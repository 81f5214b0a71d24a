#include "shell/paste_glue_win32.h"

#include <string>

#include "base/app_win32.h"
#include "base/decimal.h"
#include "context/app_language.h"
#include "context/app_rules.h"
#include "input/hooks_win32.h"
#include "input/paste_win32.h"
#include "input/typing.h"
#include "settings/log_win32.h"
#include "shell/app_win32.h"
#include "shell/hook_thread_win32.h"

namespace {

bool start_failure_logged = false;
// The rule handed to the hook thread last; the panel's "Bảng mã" row reads it here.
SendRule front_rule;

}  // namespace

void follow_send_rule(const ForegroundSample& sample) {
    // The panel in front names our own process: the program behind it keeps its rule.
    if (sample.kind != ForegroundKind::other || sample.name == OWN_EXE_NAME) return;
    SendRule wanted;
    if (const AppRule* rule = front_app_rule(app().apps)) wanted = SendRule{rule->send, rule->table};
    DWORD error = 0;
    const SendRule ready = ready_send_rule(wanted, &error);
    // A copy for the hook thread, as the other state it reads; a refresh that finds the
    // same rule leaves that thread alone.
    if (ready.send != front_rule.send || ready.table != front_rule.table) {
        front_rule = ready;
        on_hook_thread([&] { app().typing.send = ready; });
    }
    if (error != 0 && !start_failure_logged) {
        start_failure_logged = true;
        log_event(L"Không gửi được chữ bằng dán (send=paste): lỗi " + decimal(error) +
                  L"; chữ đi bằng phím Unicode");
    }
}

void on_paste_notice(WPARAM what) {
    if (what == PASTE_NOTICE_CLIPBOARD_BUSY) {
        log_event(L"Bộ nhớ tạm đang bị chương trình khác giữ: chữ đi bằng phím Unicode");
    } else if (what == PASTE_NOTICE_INPUT_REFUSED) {
        // The field may not show what the word holds: the next key starts clean.
        on_hook_thread([] { typing_end_word(app().typing); });
        log_event(L"Windows không nhận hết phím của một lần dán");
    }
}

namespace {

constexpr int HOTKEY_CONVERT = 1;
struct Hotkey {
    UINT modifiers;
    UINT vk;
};
// By the index of CONVERT_KEY_CHOICES (settings/settings.h).
constexpr Hotkey CONVERT_HOTKEYS[] = {
    {0, 0}, {MOD_CONTROL | MOD_SHIFT, VK_F9}, {MOD_CONTROL | MOD_SHIFT, VK_F10},
    {MOD_CONTROL | MOD_ALT, VK_F9}, {MOD_CONTROL | MOD_ALT, VK_F10},
};
unsigned char registered_choice = 0;

}  // namespace

void follow_convert_key(unsigned char choice) {
    if (choice == registered_choice || control_window == nullptr) return;
    if (registered_choice != 0) UnregisterHotKey(control_window, HOTKEY_CONVERT);
    registered_choice = 0;
    if (choice == 0 || choice >= sizeof(CONVERT_HOTKEYS) / sizeof(CONVERT_HOTKEYS[0])) return;
    const Hotkey& key = CONVERT_HOTKEYS[choice];
    if (!RegisterHotKey(control_window, HOTKEY_CONVERT, key.modifiers | MOD_NOREPEAT, key.vk)) {
        log_event(L"Không đăng ký được phím chuyển chữ (convert_key): lỗi " + decimal(GetLastError()));
        return;
    }
    registered_choice = choice;
}

void on_convert_key() {
    DWORD error = 0;
    if (!run_text_tool(&error)) log_event(L"Không chạy được công cụ chuyển chữ: lỗi " + decimal(error));
}

CodeTable front_code_table() { return front_rule.table; }
