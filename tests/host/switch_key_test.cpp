#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "input/switch_key.h"

namespace {

// The keyboard as GetAsyncKeyState reports it to the hook: the state before the event.
std::set<unsigned> keyboard;
struct FakeKeyboard final : KeyHeldProbe {
    bool key_held(unsigned vk) const override { return keyboard.count(vk) != 0; }
};
const FakeKeyboard fake_held;

unsigned vk_named(const std::string& name) {
    if (name == "Ctrl") return 0xA2;
    if (name == "RCtrl") return 0xA3;
    if (name == "Shift") return 0xA0;
    if (name == "RShift") return 0xA1;
    if (name == "Alt") return 0xA4;
    if (name == "RAlt") return 0xA5;
    if (name == "Win") return 0x5B;
    if (name == "Left") return 0x25;
    if (name == "Esc") return 0x1B;
    if (name.size() == 1) return static_cast<unsigned char>(name[0]);
    ADD_FAILURE() << "unknown key " << name;
    return 0;
}

// Runs "Ctrl+ Shift+ T+ T- ..." ('+' key-down, '-' key-up, "Mouse" a button going down,
// a leading '*' an injected event) and returns one mark per event: '.' nothing, 't'
// switched, 'Z' switched with the key swallowed and masked, 's' swallowed only.
std::string run(SwitchKey key, const std::string& events, SwitchState& state) {
    std::string marks;
    std::istringstream in(events);
    std::string token;
    while (in >> token) {
        if (token == "Mouse") {
            switch_on_mouse_button(state);
            marks += '.';
            continue;
        }
        const bool injected = token[0] == '*';
        if (injected) token.erase(0, 1);
        const bool down = token.back() == '+';
        const unsigned vk = vk_named(token.substr(0, token.size() - 1));
        const SwitchVerdict v = switch_on_key(state, key, vk, down, injected, fake_held);
        if (down) {
            keyboard.insert(vk);
        } else {
            keyboard.erase(vk);
        }
        EXPECT_EQ(v.mask, v.toggle && v.swallow) << token;
        marks += v.toggle ? (v.swallow ? 'Z' : 't') : (v.swallow ? 's' : '.');
    }
    return marks;
}

std::string run(SwitchKey key, const std::string& events) {
    SwitchState state;
    keyboard.clear();
    return run(key, events, state);
}

constexpr SwitchKey CTRL_SHIFT = SwitchKey::ctrl_shift;
constexpr SwitchKey ALT_Z = SwitchKey::alt_z;
constexpr SwitchKey NONE = SwitchKey::none;

struct Case {
    SwitchKey key;
    const char* events;
    const char* marks;
};

TEST(SwitchKey, SwitchesOnlyAtTheReleaseOfABareChord) {
    const Case cases[] = {
        // A bare chord in both orders, with either side's keys, at the first release.
        {CTRL_SHIFT, "Ctrl+ Shift+ Shift- Ctrl-", "..t."},
        {CTRL_SHIFT, "Shift+ Ctrl+ Shift- Ctrl-", "..t."},
        {CTRL_SHIFT, "RCtrl+ Shift+ RCtrl- Shift-", "..t."},
        {CTRL_SHIFT, "Ctrl+ RShift+ Ctrl- RShift-", "..t."},
        // Auto-repeat of the held modifiers changes nothing.
        {CTRL_SHIFT, "Ctrl+ Ctrl+ Shift+ Shift+ Shift+ Ctrl- Shift-", ".....t."},
        // Shortcuts never switch, whatever is released first.
        {CTRL_SHIFT, "Ctrl+ Shift+ T+ T- Shift- Ctrl-", "......"},
        {CTRL_SHIFT, "Ctrl+ Shift+ T+ Ctrl- T- Shift-", "......"},
        {CTRL_SHIFT, "Ctrl+ Shift+ Left+ Left+ Left- Shift- Ctrl-", "......."},
        {CTRL_SHIFT, "Ctrl+ Shift+ Esc+ Esc- Ctrl- Shift-", "......"},
        {CTRL_SHIFT, "Ctrl+ Shift+ Alt+ Alt- Ctrl- Shift-", "......"},
        // A key between the two presses: Ctrl+T, then Shift while Ctrl is held.
        {CTRL_SHIFT, "Ctrl+ T+ T- Shift+ Shift- Ctrl-", "......"},
        // Crouch-walk: the chord held while W goes down and repeats; W held before the
        // chord, or pressed after it.
        {CTRL_SHIFT, "Ctrl+ Shift+ W+ W+ W+ W- Shift- Ctrl-", "........"},
        {CTRL_SHIFT, "W+ Ctrl+ Shift+ Shift- Ctrl- W-", "......"},
        // A mouse button pressed meanwhile.
        {CTRL_SHIFT, "Ctrl+ Shift+ Mouse Shift- Ctrl-", "....."},
        // One switch per chord: the key pressed again while the other is held does not
        // switch again; after both are up, the next chord switches.
        {CTRL_SHIFT, "Ctrl+ Shift+ Shift- Shift+ Shift- Ctrl- Ctrl+ Shift+ Ctrl- Shift-", "..t.....t."},
        // A spoiled chord is re-armed only by releasing both keys.
        {CTRL_SHIFT, "Ctrl+ Shift+ T+ T- Shift- Shift+ Shift- Ctrl- Shift+ Ctrl+ Ctrl-", "..........t"},
        // Only Ctrl, only Shift, both Ctrl keys: nothing.
        {CTRL_SHIFT, "Ctrl+ RCtrl+ Ctrl- RCtrl- Shift+ Shift-", "......"},
        // Injected keys are not the user's: they neither spoil nor switch.
        {CTRL_SHIFT, "Ctrl+ Shift+ *T+ *T- Shift- Ctrl-", "....t."},
        {CTRL_SHIFT, "*Ctrl+ *Shift+ *Shift- *Ctrl-", "...."},
        // Alt+Z: the Z's press switches and is swallowed (repeats and release too).
        {ALT_Z, "Alt+ Z+ Z+ Z- Alt-", ".Zss."},
        {ALT_Z, "RAlt+ Z+ Z- RAlt- Z+ Z-", ".Zs..."},
        {ALT_Z, "Ctrl+ Shift+ Shift- Ctrl-", "...."},
        // Z alone, Z held before Alt, Alt with another modifier: the keys pass.
        {ALT_Z, "Z+ Z- Z+ Alt+ Z+ Z- Alt-", "......."},
        {ALT_Z, "Ctrl+ Alt+ Z+ Z- Alt- Ctrl-", "......"},
        {ALT_Z, "Shift+ Alt+ Z+ Z- Alt- Shift-", "......"},
        {ALT_Z, "Win+ Alt+ Z+ Z- Alt- Win-", "......"},
        // With Alt+Z chosen, Ctrl+Shift is a plain chord; with none, nothing switches.
        {CTRL_SHIFT, "Alt+ Z+ Z- Alt-", "...."},
        {NONE, "Ctrl+ Shift+ Shift- Ctrl- Alt+ Z+ Z- Alt-", "........"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.key, c.events), c.marks) << c.events;
}

TEST(SwitchKey, ReleasesTheHookMissedNeitherFireNorBlockTheSwitch) {
    struct MissedCase {
        SwitchKey key;
        const char* before;  // events seen, then the keyboard releases `missed` unseen
        const char* missed;
        const char* after;
        const char* marks;  // of `after`
    };
    const MissedCase cases[] = {
        // Ctrl went up where the hook could not see: a bare Shift tap is not the chord.
        {CTRL_SHIFT, "Ctrl+", "Ctrl", "Shift+ Shift-", ".."},
        // Alt went up unseen (Alt+Tab into a window the hook cannot see): a Z is a Z.
        {ALT_Z, "Alt+", "Alt", "Z+ Z-", ".."},
        // A key left "held" would make every chord look like a shortcut.
        {CTRL_SHIFT, "W+", "W", "Ctrl+ Shift+ Shift- Ctrl-", "..t."},
        {ALT_Z, "Shift+", "Shift", "Alt+ Z+ Z- Alt-", ".Zs."},
        // A spoiled chord whose keys went up unseen starts afresh at the next press.
        {CTRL_SHIFT, "Ctrl+ Shift+ T+ T-", "Ctrl Shift", "Shift+ Ctrl+ Ctrl- Shift-", "..t."},
    };
    for (const MissedCase& c : cases) {
        SwitchState state;
        keyboard.clear();
        run(c.key, c.before, state);
        std::istringstream missed(c.missed);
        std::string name;
        while (missed >> name) keyboard.erase(vk_named(name));
        EXPECT_EQ(run(c.key, c.after, state), c.marks) << c.before << " / " << c.after;
    }
}

TEST(SwitchKey, ChoicesOfConfigIniInOrder) {
    EXPECT_EQ(switch_key_of(0), CTRL_SHIFT);
    EXPECT_EQ(switch_key_of(1), ALT_Z);
    EXPECT_EQ(switch_key_of(2), NONE);
    EXPECT_EQ(switch_key_of(7), CTRL_SHIFT);
    EXPECT_EQ(std::wstring(switch_key_label(ALT_Z)), L"Alt+Z");
    EXPECT_EQ(std::wstring(switch_key_label(NONE)), L"");
    SwitchState state;
    run(CTRL_SHIFT, "Ctrl+ Shift+", state);
    EXPECT_FALSE(switch_at_rest(state));
    run(CTRL_SHIFT, "Shift- Ctrl-", state);
    EXPECT_TRUE(switch_at_rest(state));
}

}  // namespace
