#include "shell/app_win32.h"

#include "context/macros.h"
#include "input/user_words.h"
#include "shell/commands_win32.h"
#include "shell/hook_thread_win32.h"

App::App()
    : games_file(games_user_file()), macros_file(macros_user_file()), words_file(user_words_user_file()) {
    typing.settings = settings;
}

namespace {
App process_app;
App* current = &process_app;
}  // namespace

App& app() { return *current; }

App* set_app(App* replacement) {
    App* before = current;
    current = replacement ? replacement : &process_app;
    return before;
}

void apply_settings(const Settings& settings, bool save) {
    App& a = app();
    a.settings = settings;
    on_hook_thread([&] { a.typing.settings = settings; });  // the hook's own copy
    if (!save) return;
    unsigned long error = 0;
    report_write(WriteTarget::config, save_settings(settings, &error) ? 0 : error);
}
