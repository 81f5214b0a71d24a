#pragma once
// Text typed key by key through the keyboard hook's own steps (hook_on_key) into a
// simulated text field, the way a person types it on a US layout: zumira-compose --type
// and the host tests go through this one path, so what they show is what the hook does.
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

// How capital letters are made.
enum class Capitals {
    shift_each,  // Shift pressed and released around each capital
    shift_held,  // Shift held down over each run of capitals
    caps_lock,   // CapsLock toggled before the first capital of a run and after it
};

// One key event of real typing, and the character it types when it reaches the field
// (0: none, as for Shift, CapsLock or the Enter that ends a line).
struct KeyStroke {
    unsigned vk = 0;
    bool down = true;
    wchar_t types = 0;
};

// The key events that type line: letters, digits, Space, Tab, the US layout's punctuation
// (with Shift where it needs it), 0x08 as Backspace and 0x1B as Esc; any other character
// is typed by one punctuation key (VK_OEM_8) that stands for it.
constexpr wchar_t ESC_CHARACTER = 0x1B;
std::vector<KeyStroke> key_strokes(std::wstring_view line, Capitals capitals);

// What an empty field shows after the strokes go through hook_on_key with settings
// (outside games), then an Enter that types nothing (it ends the last word as the end
// of a line would). The typing state starts afresh, with no shorthand and no words of
// the user unless given.
struct ShorthandTable;
struct UserWords;
std::wstring type_strokes(const std::vector<KeyStroke>& strokes, const Settings& settings,
                          const ShorthandTable* shorthand = nullptr, const UserWords* words = nullptr);

// key_strokes and type_strokes together.
std::wstring type_line(std::wstring_view line, Capitals capitals, const Settings& settings,
                       const ShorthandTable* shorthand = nullptr, const UserWords* words = nullptr);
