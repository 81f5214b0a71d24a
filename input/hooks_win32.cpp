#include "input/hooks_win32.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "input/hook_logic.h"
#include "input/paste.h"
#include "input/paste_win32.h"
#include "input/replacement.h"
#include "input/typing.h"
#include "base/app_win32.h"
#include "base/ids.h"

ScopedHook keyboard_hook;
ScopedHook mouse_hook;
std::atomic<DWORD> keyboard_hook_events{0};
std::atomic<DWORD> mouse_hook_events{0};

// Reused between replacements, so that a key costs no allocation once a word of that
// length has been sent.
static std::vector<KeyRecord> replacement;
static std::vector<INPUT> send_records;

// The characters of the ANSI code page's bytes, read when a table is first wanted.
static AnsiChars ansi_chars;
static bool ansi_chars_read = false;
// What the word showed before the key, for a table's Backspace count, and the table's
// text; both keep their storage.
static wchar_t shown_before[WORD_CAPACITY];
static std::wstring table_text;

static bool key_held(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

// The system's key state as the hook sees it: before the current event.
struct SystemKeys final : ModifierProbe {
    bool command_held() const override {
        return key_held(VK_CONTROL) || key_held(VK_MENU) || key_held(VK_LWIN) || key_held(VK_RWIN);
    }
    bool shift_held() const override { return key_held(VK_SHIFT); }
    bool caps_on() const override { return (GetKeyState(VK_CAPITAL) & 1) != 0; }
    bool key_held(unsigned vk) const override { return ::key_held(static_cast<int>(vk)); }
};
static const SystemKeys system_keys;

static HookTarget target;

// The window in front; its focused control only when asked (a word's first key), so
// that most keys cost one cheap read.
static KeyFront front_at_key(bool with_focus) {
    KeyFront front;
    const HWND window = GetForegroundWindow();
    front.window = reinterpret_cast<uintptr_t>(window);
    if (!with_focus) return front;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(0, &info) && info.hwndActive == window) {
        front.focus = reinterpret_cast<uintptr_t>(info.hwndFocus);
        front.focus_known = true;
    }
    return front;
}

void hooks_attach(const HookTarget& next) {
    target = next;
    if (!target.keys) target.keys = &system_keys;
    if (!target.send_input) target.send_input = SendInput;
}

// send=paste holds Shift and Ctrl back behind the paste sender's items, where the
// system's key state does not see them (nor should it see the sender's own Ctrl of a
// Ctrl+V): the hook's own view of them, the switch's record of the keys seen, stands
// in. The other keys are the system's to tell. (The probe's own key_held hides the
// file's helper of that name: hence ::key_held.)
struct SeenKeys final : ModifierProbe {
    const HookState* latches = nullptr;
    const ModifierProbe* system = nullptr;
    bool seen(unsigned vk) const { return (latches->switching.held[vk >> 5] >> (vk & 31)) & 1u; }
    bool command_held() const override {
        return seen(VK_LCONTROL) || seen(VK_RCONTROL) || ::key_held(VK_MENU) || ::key_held(VK_LWIN) ||
               ::key_held(VK_RWIN);
    }
    bool shift_held() const override { return seen(VK_LSHIFT) || seen(VK_RSHIFT); }
    bool caps_on() const override { return system->caps_on(); }
    bool key_held(unsigned vk) const override {
        return (vk >= VK_LSHIFT && vk <= VK_RCONTROL) || system->key_held(vk);
    }
};

bool send_replacement(const HookVerdict& verdict, Typing& typing, SendInputFunction send_input) {
    // A field that reads an old code table gets no filler: it is no Unicode there, and
    // such a program (an old game) completes nothing.
    replacement_records(verdict, typing.mode.in_game || typing.send.table != CodeTable::unicode, replacement);
    send_records.resize(replacement.size());
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        INPUT& input = send_records[i];
        input = INPUT{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = replacement[i].vk;
        input.ki.wScan = replacement[i].scan;
        input.ki.dwFlags = replacement[i].flags;
    }
    // One call: its events reach the field with no other input between them.
    const UINT sent = send_input(static_cast<UINT>(send_records.size()), send_records.data(),
                                 sizeof(INPUT));
    return replacement_sent(verdict, sent, send_records.size(), typing);
}

// send=paste: a replacement goes to the paste sender; while it has items, so does
// every key that would pass (a modifier aside), so that the field gets all in order.
static bool hand_to_paste_sender(const KeyEvent& event, const HookVerdict& verdict, Typing& typing) {
    bool* went_as_text = typing.paste_keys.went_as_text;
    if (verdict.swallow) {
        if (paste_queue.push_replacement(verdict)) {
            if (verdict.word == WordStep::letter && event.vk < 256) went_as_text[event.vk] = true;
            wake_paste_sender();
            return true;
        }
        return send_replacement(verdict, typing, target.send_input);  // the ring is full: the sender is stuck
    }
    if (!event.down && event.vk < 256 && went_as_text[event.vk]) {
        went_as_text[event.vk] = false;
        return true;
    }
    if (!paste_queue.busy() || paste_passes_key(event.vk)) return false;
    // A letter that types itself goes with the paste; any other key as itself.
    const bool pushed = verdict.word == WordStep::letter && event.down
                            ? paste_queue.push_letter(verdict.letter)
                            : paste_queue.push_key(event.vk, event.scan, event.extended, !event.down);
    if (!pushed) return false;
    if (verdict.word == WordStep::letter && event.down && event.vk < 256) went_as_text[event.vk] = true;
    wake_paste_sender();
    return true;
}

SendRule ready_send_rule(const SendRule& rule, DWORD* paste_error) {
    *paste_error = 0;
    // Read before the first table rule reaches the hook, which only reads it.
    if (rule.table != CodeTable::unicode && !ansi_chars_read) {
        ansi_chars_read = true;
        for (int b = 0x80; b < 0x100; ++b) {
            const char byte = static_cast<char>(b);
            wchar_t ch = 0;
            if (MultiByteToWideChar(CP_ACP, 0, &byte, 1, &ch, 1) == 1) ansi_chars.of_byte[b] = ch;
        }
    }
    // The sender's thread is made the first time a program wants it, never in the hook.
    if (rule.send == SendMode::paste && !start_paste_sender(paste_error)) return SendRule{SendMode::unicode, rule.table};
    return rule;
}

LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && target.typing) {
        const KBDLLHOOKSTRUCT* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        ++keyboard_hook_events;
        KeyEvent event;
        event.code = code;
        event.vk = info->vkCode;
        event.down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
        event.injected = (info->flags & LLKHF_INJECTED) != 0 && !target.typed_injected;
        event.scan = info->scanCode;
        event.extended = (info->flags & LLKHF_EXTENDED) != 0;
        Typing& typing = *target.typing;
        // A key that goes to another window than the word's ends the word first.
        if (event.down && !event.injected &&
            word_key_window(typing.window, word_keys(typing.word).empty(), front_at_key))
            typing_end_word(typing);
        const CodeTable table = typing.send.table;
        std::size_t shown = 0;
        if (table != CodeTable::unicode) {
            const std::wstring_view text = word_text(typing.word);
            shown = std::min(text.size(), static_cast<std::size_t>(WORD_CAPACITY));
            std::copy(text.begin(), text.begin() + shown, shown_before);
        }
        const bool paste = typing.send.send == SendMode::paste && paste_sender_running();
        SeenKeys seen;
        seen.latches = &typing.latches;
        seen.system = target.keys;
        HookVerdict verdict = hook_on_key(event, typing, paste ? static_cast<const ModifierProbe&>(seen) : *target.keys);
        // The stored setting is the control window's to change and save, once the hook
        // has returned.
        if (verdict.toggled) {
            PostMessageW(control_window, MSG_VIETNAMESE_TOGGLED, typing.settings.vietnamese ? 1 : 0, 0);
        }
        if (verdict.post_refresh) PostMessageW(control_window, MSG_REFRESH, 0, 0);
        if (table != CodeTable::unicode) {
            code_table_verdict(std::wstring_view(shown_before, shown), table, ansi_chars, verdict, table_text);
        }
        if (paste && !event.injected) {
            if (hand_to_paste_sender(event, verdict, typing)) return 1;
        } else if (verdict.swallow && send_replacement(verdict, typing, target.send_input)) {
            return 1;
        }
    }
    return CallNextHookEx(keyboard_hook.get(), code, wParam, lParam);
}

LRESULT CALLBACK mouse_hook_proc(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0) ++mouse_hook_events;
    if (mouse_ends_word(code, static_cast<unsigned>(wParam)) && target.typing) {
        typing_end_word(*target.typing);
        switch_on_mouse_button(target.typing->latches.switching);
    }
    return CallNextHookEx(mouse_hook.get(), code, wParam, lParam);
}

// Installs or removes one hook; a hook already in the wanted state is not touched.
// False when the system refused to install it; *error then holds its error number.
static bool set_hook(ScopedHook& hook, bool wanted, int kind, HOOKPROC proc, DWORD* error) {
    if (wanted && !hook) {
        hook.reset(SetWindowsHookExW(kind, proc, app_instance, 0));
        if (!hook) {
            *error = GetLastError();
            return false;
        }
    } else if (!wanted && hook) {
        hook.reset();
    }
    return true;
}

HookInstallResult install_hooks(const HookPolicy& policy) {
    HookInstallResult result;
    // Keys released while the hook was out were never seen: start from released keys.
    if (policy.keyboard && !keyboard_hook && target.typing) target.typing->latches = HookState{};
    result.keyboard_failed =
        !set_hook(keyboard_hook, policy.keyboard, WH_KEYBOARD_LL, keyboard_hook_proc, &result.keyboard_error);
    result.mouse_failed = !set_hook(mouse_hook, policy.mouse, WH_MOUSE_LL, mouse_hook_proc, &result.mouse_error);
    return result;
}

void remove_hooks() { install_hooks(HookPolicy{}); }

HookReinstallResult reinstall_hooks(const HookPolicy& policy, bool keep_word) {
    HookReinstallResult result;
    // The old hooks stay in until the new ones are in, so that a new handle never takes
    // an old one's value; no event comes in between on this thread. The keyboard hook is
    // removed by hand: whether Windows had already removed it is the answer we want.
    ScopedHook old_keyboard = std::move(keyboard_hook);
    ScopedHook old_mouse = std::move(mouse_hook);
    if (target.typing && !keep_word) typing_end_word(*target.typing);
    result.install = install_hooks(policy);
    if (old_keyboard) result.keyboard_was_gone = !UnhookWindowsHookEx(old_keyboard.release());
    return result;
}
