#pragma once
// A fresh App for one test: the shell's functions and the hook procedures work on it
// while the guard lives, and on the process's own again afterwards.
#include "input/hooks_win32.h"
#include "shell/app_win32.h"

class TestApp {
public:
    TestApp() : before_(set_app(&app_)) {
        HookTarget target;
        target.typing = &app_.typing;
        hooks_attach(target);
    }
    ~TestApp() {
        hooks_attach(HookTarget{});
        set_app(before_);
    }
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

private:
    App app_;
    App* before_;
};

// One setting changed as the owner changes it: the stored value and the hook's copy.
template <class Value>
void set_setting(Value Settings::*field, Value value) {
    Settings settings = app().settings;
    settings.*field = value;
    apply_settings(settings, false);
}
