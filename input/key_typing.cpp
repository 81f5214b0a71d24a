#include "input/key_typing.h"

#include "input/hook_logic.h"
#include "input/typing.h"

namespace {

constexpr unsigned VK_TAB_KEY = 0x09, VK_SPACE_KEY = 0x20, VK_OEM_8_KEY = 0xDF;

struct LayoutKey {
    wchar_t plain;
    wchar_t shifted;
    unsigned vk;
};

// The US layout's keys outside the letters.
const LayoutKey LAYOUT[] = {
    {L'1', L'!', '1'}, {L'2', L'@', '2'}, {L'3', L'#', '3'}, {L'4', L'$', '4'}, {L'5', L'%', '5'},
    {L'6', L'^', '6'}, {L'7', L'&', '7'}, {L'8', L'*', '8'}, {L'9', L'(', '9'}, {L'0', L')', '0'},
    {L';', L':', 0xBA}, {L'=', L'+', 0xBB}, {L',', L'<', 0xBC}, {L'-', L'_', 0xBD}, {L'.', L'>', 0xBE},
    {L'/', L'?', 0xBF}, {L'`', L'~', 0xC0}, {L'[', L'{', 0xDB}, {L'\\', L'|', 0xDC}, {L']', L'}', 0xDD},
    {L'\'', L'"', 0xDE}, {L' ', 0, VK_SPACE_KEY}, {L'\t', 0, VK_TAB_KEY}, {L'\b', 0, VKEY_BACK},
};

// The key state of the simulated keyboard: no command key is ever held.
struct SimulatedKeys final : ModifierProbe {
    bool shift = false;
    bool caps = false;
    bool command_held() const override { return false; }
    bool shift_held() const override { return shift; }
    bool caps_on() const override { return caps; }
};

void press(std::vector<KeyStroke>& out, unsigned vk, wchar_t types) {
    out.push_back({vk, true, types});
    out.push_back({vk, false, 0});
}

}  // namespace

std::vector<KeyStroke> key_strokes(std::wstring_view line, Capitals capitals) {
    std::vector<KeyStroke> out;
    bool shift = false, caps = false;
    const auto set_shift = [&](bool down) {
        if (shift == down) return;
        out.push_back({VKEY_LSHIFT, down, 0});
        shift = down;
    };
    for (wchar_t c : line) {
        const bool upper = c >= L'A' && c <= L'Z';
        if (upper || (c >= L'a' && c <= L'z')) {
            const unsigned vk = upper ? static_cast<unsigned>(c) : static_cast<unsigned>(c - 0x20);
            if (capitals == Capitals::caps_lock) {
                if (upper != caps) {
                    press(out, VKEY_CAPITAL, 0);
                    caps = upper;
                }
            } else {
                set_shift(upper);
            }
            press(out, vk, c);
            if (capitals == Capitals::shift_each) set_shift(false);
            continue;
        }
        if (c == ESC_CHARACTER) {  // Esc types nothing
            set_shift(false);
            press(out, VKEY_ESCAPE, 0);
            continue;
        }
        const LayoutKey* key = nullptr;
        bool shifted = false;
        for (const LayoutKey& k : LAYOUT) {
            if (k.plain == c || (k.shifted != 0 && k.shifted == c)) {
                key = &k;
                shifted = k.shifted == c;
                break;
            }
        }
        // The Shift of a symbol is its own, whichever way capitals are made.
        set_shift(shifted);
        press(out, key ? key->vk : VK_OEM_8_KEY, c);
        set_shift(false);
    }
    set_shift(false);
    if (caps) press(out, VKEY_CAPITAL, 0);
    return out;
}

std::wstring type_strokes(const std::vector<KeyStroke>& strokes, const Settings& settings,
                          const ShorthandTable* shorthand, const UserWords* words) {
    Typing typing;
    typing.settings = settings;
    if (shorthand) typing.shorthand = *shorthand;
    if (words) typing.words = *words;
    SimulatedKeys keys;
    std::wstring field;
    const auto erase = [&field](std::size_t count) { field.erase(field.size() - (count < field.size() ? count : field.size())); };
    const auto stroke = [&](const KeyStroke& key) {
        if (key.vk == VKEY_LSHIFT) keys.shift = key.down;
        if (key.vk == VKEY_CAPITAL && key.down) keys.caps = !keys.caps;
        KeyEvent event;
        event.vk = key.vk;
        event.down = key.down;
        const HookVerdict verdict = hook_on_key(event, typing, keys);
        if (verdict.decision.action == KeyAction::replace) {
            erase(static_cast<std::size_t>(verdict.decision.backspaces));
            field += verdict.decision.text;
        }
        // The key reaches the field: itself, or sent again after the replacement.
        if (!key.down || (verdict.swallow && verdict.resend_vk == 0)) return;
        if (key.vk == VKEY_BACK) {
            erase(1);
        } else if (key.types != 0) {
            field.push_back(key.types);
        }
    };
    for (const KeyStroke& key : strokes) stroke(key);
    stroke({VKEY_RETURN, true, 0});
    stroke({VKEY_RETURN, false, 0});
    return field;
}

std::wstring type_line(std::wstring_view line, Capitals capitals, const Settings& settings,
                       const ShorthandTable* shorthand, const UserWords* words) {
    return type_strokes(key_strokes(line, capitals), settings, shorthand, words);
}
