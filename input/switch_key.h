#pragma once
// The language switch as a small state machine of the key events the hook sees. It
// decides whether an event switches Vietnamese typing on or off and whether the event
// is swallowed; the hook carries that out.
//
// ctrl_shift: Ctrl and Shift (either side's keys, in either order) pressed with no other
// key held or pressed meanwhile switch at the release of the first of them. Ctrl+Shift+T,
// Ctrl+Shift+Left, a held chord while other keys go to a game, and a mouse button
// pressed meanwhile never switch; those keys reach the application untouched.
// alt_z: Alt (either) with Z and no other modifier switches at the Z's key-down; that
// one press of Z (its repeats and its release) is swallowed, and an unassigned key is
// typed in its place so that the Alt's release does not open the window's menu bar.
// none: nothing switches.
#include <cstdint>

// Virtual-key codes the hook and the switch look at (the same values as in winuser.h).
constexpr unsigned VKEY_BACK = 0x08;
constexpr unsigned VKEY_RETURN = 0x0D;
constexpr unsigned VKEY_CAPITAL = 0x14;
constexpr unsigned VKEY_ESCAPE = 0x1B;
constexpr unsigned VKEY_Z = 0x5A;
constexpr unsigned VKEY_LWIN = 0x5B;
constexpr unsigned VKEY_RWIN = 0x5C;
constexpr unsigned VKEY_LSHIFT = 0xA0;
constexpr unsigned VKEY_RSHIFT = 0xA1;
constexpr unsigned VKEY_LCONTROL = 0xA2;
constexpr unsigned VKEY_RCONTROL = 0xA3;
constexpr unsigned VKEY_LMENU = 0xA4;
constexpr unsigned VKEY_RMENU = 0xA5;

enum class SwitchKey { ctrl_shift, alt_z, none };

// In the order of the choices of config.ini's `switch_key` (settings/settings.cpp).
SwitchKey switch_key_of(std::uint8_t choice);
// How the texts name the switch ("Ctrl+Shift", "Alt+Z"); empty for none.
const wchar_t* switch_key_label(SwitchKey key);

// An unassigned virtual key (0xE8): typed after a swallowed Z so that the application
// has seen a key between the Alt's press and release.
constexpr unsigned SWITCH_MASK_VK = 0xE8;

// Which keys are held, as the events seen tell, and where the chord stands. UI thread
// only; cleared whenever the hook goes in, since events were missed while it was out.
struct SwitchState {
    std::uint32_t held[8] = {};  // one bit per virtual key
    bool chord = false;          // Ctrl and Shift both down with nothing else yet
    bool spent = false;          // the chord switched or was spoiled: nothing until both are up
    bool z_swallowed = false;    // the press of Z that switched: its repeats and release too
};

struct SwitchVerdict {
    bool toggle = false;   // switch Vietnamese typing now
    bool swallow = false;  // the event reaches no application
    bool mask = false;     // type SWITCH_MASK_VK in the swallowed key's place
};

// Whether a key was held before the current event (GetAsyncKeyState in the hook). Asked
// only at the moment a switch would fire, for the keys the events say are held: a
// release missed while another desktop or an elevated window had the keyboard must
// neither fire nor block the switch.
struct KeyHeldProbe {
    virtual bool key_held(unsigned vk) const = 0;

protected:
    ~KeyHeldProbe() = default;
};

// One key event. Synthetic (injected) events change nothing.
SwitchVerdict switch_on_key(SwitchState& state, SwitchKey key, unsigned vk, bool down, bool injected,
                            const KeyHeldProbe& held);
// Nothing held and no chord under way: the state of a hook that has just gone in.
bool switch_at_rest(const SwitchState& state);
// A mouse button went down: a chord being held no longer switches.
void switch_on_mouse_button(SwitchState& state);
