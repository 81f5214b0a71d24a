#include "input/switch_key.h"

namespace {

struct SwitchLabel {
    SwitchKey key;
    const wchar_t* label;
};
constexpr SwitchLabel SWITCH_LABELS[] = {
    {SwitchKey::ctrl_shift, L"Ctrl+Shift"},
    {SwitchKey::alt_z, L"Alt+Z"},
    {SwitchKey::none, L""},
};

bool is_held(const SwitchState& s, unsigned vk) { return (s.held[vk >> 5] >> (vk & 31)) & 1u; }

void set_held(SwitchState& s, unsigned vk, bool down) {
    const std::uint32_t bit = 1u << (vk & 31);
    if (down) {
        s.held[vk >> 5] |= bit;
    } else {
        s.held[vk >> 5] &= ~bit;
    }
}

bool ctrl_held(const SwitchState& s) { return is_held(s, VKEY_LCONTROL) || is_held(s, VKEY_RCONTROL); }
bool shift_held(const SwitchState& s) { return is_held(s, VKEY_LSHIFT) || is_held(s, VKEY_RSHIFT); }
bool alt_held(const SwitchState& s) { return is_held(s, VKEY_LMENU) || is_held(s, VKEY_RMENU); }
bool win_held(const SwitchState& s) { return is_held(s, VKEY_LWIN) || is_held(s, VKEY_RWIN); }

bool is_chord_key(unsigned vk) { return vk >= VKEY_LSHIFT && vk <= VKEY_RCONTROL; }

bool any_chord_key_held(const SwitchState& s) { return ctrl_held(s) || shift_held(s); }

bool chord_key_held_besides(const SwitchState& s, unsigned vk) {
    for (unsigned k = VKEY_LSHIFT; k <= VKEY_RCONTROL; ++k)
        if (k != vk && is_held(s, k)) return true;
    return false;
}

// Forgets the keys, other than the event's own, that the events say are held but the
// keyboard does not: their release went where the hook could not see it.
void forget_missed_releases(SwitchState& s, unsigned event_vk, const KeyHeldProbe& held) {
    for (unsigned vk = 0; vk < 256; ++vk) {
        if (vk != event_vk && is_held(s, vk) && !held.key_held(vk)) set_held(s, vk, false);
    }
}

// A key-down of a key held already is its auto-repeat, unless the keyboard says it was
// up before this event (its release was missed): then it is a new press.
bool is_repeat(const SwitchState& s, unsigned vk, const KeyHeldProbe& held) {
    return is_held(s, vk) && held.key_held(vk);
}

bool other_key_held(const SwitchState& s) {
    for (unsigned vk = 0; vk < 256; ++vk) {
        if (!is_chord_key(vk) && is_held(s, vk)) return true;
    }
    return false;
}

SwitchVerdict ctrl_shift_step(SwitchState& s, unsigned vk, bool down, const KeyHeldProbe& held) {
    SwitchVerdict verdict;
    if (!is_chord_key(vk)) {
        // Any other key while the chord is held makes it a shortcut, not the switch.
        if (down && any_chord_key_held(s)) {
            s.chord = false;
            s.spent = true;
        }
        set_held(s, vk, down);
        return verdict;
    }
    if (down) {
        const bool repeat = is_repeat(s, vk, held);
        set_held(s, vk, true);
        if (repeat || s.chord) return verdict;
        if (!s.spent && !(ctrl_held(s) && shift_held(s))) return verdict;
        forget_missed_releases(s, vk, held);
        // A spoiled chord whose other keys were in fact released long ago starts afresh.
        if (!chord_key_held_besides(s, vk)) s.spent = false;
        if (s.spent || !(ctrl_held(s) && shift_held(s))) return verdict;
        if (other_key_held(s)) {
            s.spent = true;
        } else {
            s.chord = true;
        }
        return verdict;
    }
    set_held(s, vk, false);
    if (s.chord) {
        verdict.toggle = true;
        s.chord = false;
        s.spent = true;
    }
    if (!any_chord_key_held(s)) s.spent = false;
    return verdict;
}

SwitchVerdict alt_z_step(SwitchState& s, unsigned vk, bool down, const KeyHeldProbe& held) {
    SwitchVerdict verdict;
    if (vk == VKEY_Z) {
        if (s.z_swallowed) {
            verdict.swallow = true;
            if (!down) s.z_swallowed = false;
        } else if (down && alt_held(s) && !is_repeat(s, vk, held)) {
            forget_missed_releases(s, vk, held);
            if (alt_held(s) && !ctrl_held(s) && !shift_held(s) && !win_held(s)) {
                verdict.toggle = true;
                verdict.swallow = true;
                verdict.mask = true;
                s.z_swallowed = true;
            }
        }
    }
    set_held(s, vk, down);
    return verdict;
}

}  // namespace

SwitchKey switch_key_of(std::uint8_t choice) {
    return choice <= static_cast<std::uint8_t>(SwitchKey::none) ? static_cast<SwitchKey>(choice)
                                                                : SwitchKey::ctrl_shift;
}

const wchar_t* switch_key_label(SwitchKey key) {
    for (const SwitchLabel& row : SWITCH_LABELS)
        if (row.key == key) return row.label;
    return L"";
}

bool switch_at_rest(const SwitchState& state) {
    for (std::uint32_t word : state.held)
        if (word != 0) return false;
    return !state.chord && !state.spent && !state.z_swallowed;
}

SwitchVerdict switch_on_key(SwitchState& state, SwitchKey key, unsigned vk, bool down, bool injected,
                            const KeyHeldProbe& held) {
    if (injected || vk > 255) return SwitchVerdict{};
    switch (key) {
    case SwitchKey::ctrl_shift: return ctrl_shift_step(state, vk, down, held);
    case SwitchKey::alt_z: return alt_z_step(state, vk, down, held);
    case SwitchKey::none: break;
    }
    set_held(state, vk, down);
    return SwitchVerdict{};
}

void switch_on_mouse_button(SwitchState& state) {
    if (!any_chord_key_held(state)) return;
    state.chord = false;
    state.spent = true;
}
