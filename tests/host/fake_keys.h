#pragma once
// The key state a test gives the keyboard hook's steps, and how often they asked for it.
#include "input/hook_logic.h"

struct FakeKeys final : ModifierProbe {
    bool command = false;
    bool shift = false;
    bool caps = false;
    mutable int queries = 0;

    bool command_held() const override { ++queries; return command; }
    bool shift_held() const override { ++queries; return shift; }
    bool caps_on() const override { ++queries; return caps; }
};
